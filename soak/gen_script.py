#!/usr/bin/env python3
"""Writes a long random input script for the program's script player.

    gen_script.py SEED STEPS [--junk NAME ...] > soak.script

The same seed always gives the same script. The script moves, presses and drags
over every widget, types keys, runs every menu command except Quit Program,
answers and cancels prompts, and saves and loads files it saved before (and any
junk files named with --junk, which the runner places in the run folder).

The generator keeps a model of the program's state (mode, canvas, tool) to aim
its actions, but never relies on it for safety: every action that might have
opened a prompt the model did not expect is followed by a "flush" (pointer to an
empty corner, Tab, Enter), which cancels any open prompt and does nothing at the
top level. Random presses never touch the menu, so the only way to Quit Program
would be an Escape at the top level, and every such Escape is followed at once
by the flush that cancels "Really Quit?".

Saved file names tell their format: c*.rib canvas files, p*.rib picture files
(saved in icon design), b*.bmp BMP files. The runner checks each one afterwards.
"""
import argparse
import os
import random
import re
import sys

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def screen_layout():
    """The constants and boxes of the program's screen layout header, by name.

    A value is a sum of products of numbers, constants and box fields given
    before it; a box is (top, left, right, bottom) as the header writes it.
    """
    with open(os.path.join(SOURCE, "widgets", "screen_layout.h")) as f:
        source = re.sub(r"//.*", "", f.read())
    values, boxes = {}, {}
    fields = ("top", "left", "right", "bottom")

    def operand(term):
        if term.isdigit():
            return int(term)
        name, _, field = term.partition(".")
        return boxes[name][fields.index(field)] if field else values[name]

    def value(expr):
        total = 0
        for sign, product in re.findall(r"([+-]?)\s*([\w.]+(?:\s*\*\s*[\w.]+)*)", expr):
            n = 1
            for factor in product.split("*"):
                n *= operand(factor.strip())
            total += -n if sign == "-" else n
        return total

    for kind, body in re.findall(r"constexpr (int|Box) (.*?);", source, re.S):
        if kind == "Box":
            name, inside = re.fullmatch(r"(\w+)\{(.*)\}", body.strip(), re.S).groups()
            boxes[name] = tuple(value(e) for e in inside.split(","))
            continue
        for declarator in body.split(","):
            name, expr = declarator.split("=")
            values[name.strip()] = value(expr)
    return values, boxes


LAYOUT, BOXES = screen_layout()


def left_top_right_bottom(box):
    top, left, right, bottom = BOXES[box]
    return left, top, right, bottom


# The working screen (640 x 480), from the program's layout.
MENU_LEFT, MENU_TOP = LAYOUT["kMenuLeft"], LAYOUT["kMenuTop"]
MENU_RIGHT, ENTRY_H = 104, 14  # the menu's width and its entries' height
MENU_AVOID = (0, 0, 112, 182)  # x0, y0, x1, y1: random presses stay out of here
NEUTRAL = (10, 20)  # on no widget
MAIN_CANVAS = left_top_right_bottom("kCanvas")
ICON_CANVAS = left_top_right_bottom("kIconCanvas")


def from_corner(canvas, x0, y0, x1, y1):
    return canvas[0] + x0, canvas[1] + y0, canvas[0] + x1, canvas[1] + y1


# Strictly inside every canvas a load may leave behind: the file may resize
# it, keeping its top-left corner.
MAIN_UNCERTAIN = from_corner(MAIN_CANVAS, 3, 3, 62, 28)
ICON_UNCERTAIN = from_corner(ICON_CANVAS, 2, 2, 28, 28)
TOOLBOX_TOP, PANEL_LEFT = LAYOUT["kToolPanelTop"], LAYOUT["kPanelLeft"]
LINEBOX_TOP = LAYOUT["kLineOptionsTop"]
PALETTE_LEFT = BOXES["kPalette"][1]
PALETTE_Y = (BOXES["kPalette"][0] + BOXES["kPalette"][3]) // 2  # the pots' middle row



def panel_tools(name):
    """The tools of a panel's icon slots, in slot order, from the program's table."""
    tables = os.path.join(SOURCE, "shell", "tables.cpp")
    with open(tables) as f:
        source = f.read()
    body = re.search(r"\b" + name + r"\[\] = \{(.*?)\n\};", source, re.S).group(1)
    return re.findall(r'\{"newicons/[^"]+", (TOOL_\w+)\}', body)


PAINT_TOOLS = panel_tools("kPaintPanel")
DRAFT_TOOLS = panel_tools("kDraftPanel")
# The model's tool when it does not know the tool (a drag over the panels),
# and when there is none (the pointer over the menu).
UNKNOWN_TOOL, NO_TOOL = "unknown", "none"

CMD_NEW, CMD_LOAD_BMP, CMD_LOAD_RIB, CMD_SAVE_BMP, CMD_SAVE_RIB = 1, 2, 3, 4, 5
CMD_DRAW_ICON, CMD_CHANGE_MODE = 7, 8

# At the top level +, -, g, 1 and the arrows zoom, show the grid and pan.
KEYS = ["a", "z", "0", "space", "enter", "tab", "backspace", "delete", "left", "right",
        "up", "down", "home", "end", "1", "200", "127", "8", "+", "-", "g"]


class Gen:
    def __init__(self, seed, junk):
        self.r = random.Random(seed)
        self.out = []
        self.steps = 0
        self.draft = False  # panels of draft mode shown
        self.icon = False  # icon design
        self.canvas = MAIN_CANVAS
        self.uncertain = False  # a load may have resized the canvas
        self.tool = "TOOL_FREEHAND"  # the program starts with freehand
        self.saved = {"c": [], "p": [], "b": []}
        self.counter = 0
        self.junk = junk

    # Script lines and their step counts.
    def emit(self, line, steps=1):
        self.out.append(line)
        self.steps += steps

    def move(self, x, y):
        self.emit(f"move {x} {y}")
        if MENU_LEFT < x < MENU_RIGHT and MENU_TOP < y < MENU_TOP + ENTRY_H:
            self.tool = NO_TOOL  # the pointer over the menu clears the tool

    def key(self, k):
        self.emit(f"key {k}")

    def type(self, text):
        self.emit(f"type {text}", len(text))

    def wait(self, n):
        self.emit(f"wait {n}", n)

    def flush(self):
        self.move(*NEUTRAL)
        self.key("tab")
        self.key("enter")

    # Geometry.
    def canvas_point(self):
        if self.uncertain:
            l, t, r, b = ICON_UNCERTAIN if self.icon else MAIN_UNCERTAIN
            return self.r.randint(l, r), self.r.randint(t, b)
        l, t, r, b = self.canvas
        return self.r.randint(l + 1, r - 1), self.r.randint(t + 1, b - 1)

    def free_point(self):
        """Anywhere on the screen but the menu's corner."""
        while True:
            x, y = self.r.randint(0, 639), self.r.randint(0, 479)
            x0, y0, x1, y1 = MENU_AVOID
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return x, y

    def panel(self):
        return DRAFT_TOOLS if self.draft else PAINT_TOOLS

    # Actions.
    def choose_tool(self):
        i = self.r.randrange(len(self.panel()))
        # One poll inside the panel off every icon releases the old mark, so
        # the click below always chooses.
        self.move(PANEL_LEFT + 33, TOOLBOX_TOP + 20)
        row, col = divmod(i, 2)
        self.move(PANEL_LEFT + 17 + 33 * col, TOOLBOX_TOP + 15 + 34 * row)
        self.emit("down left")
        self.emit("up left")
        self.tool = self.panel()[i]

    def choose_line_option(self):
        if self.draft:
            return
        i = self.r.randrange(4)
        self.move(PANEL_LEFT + 33, LINEBOX_TOP + 15)
        row, col = divmod(i, 2)
        self.move(PANEL_LEFT + 17 + 33 * col, LINEBOX_TOP + 15 + 34 * row)
        self.emit("down left")
        self.emit("up left")
        # A marked option that is clicked again does nothing, so the tool may
        # stay what it was; freehand is the likely result.
        self.tool = "TOOL_FREEHAND" if i != 3 else UNKNOWN_TOOL

    def palette(self):
        pot = self.r.randrange(16)
        centre = PALETTE_LEFT + 18 + 32 * pot
        self.move(centre + self.r.randint(-8, 8), PALETTE_Y + self.r.randint(-10, 10))
        self.emit("down " + self.r.choice(["left", "left", "right"]))
        self.emit("up")
        self.flush_if_prompt_possible()

    def flush_if_prompt_possible(self):
        # The text tool, or a tool the model does not know, on a canvas the
        # model may not know exactly may have opened the text prompt.
        if self.tool in ("TOOL_TEXT", UNKNOWN_TOOL, NO_TOOL) or self.uncertain:
            self.flush()

    def canvas_drag(self):
        x, y = self.canvas_point()
        self.move(x, y)
        button = self.r.choice(["left", "left", "left", "right"])
        self.emit("down " + button)
        if self.tool == "TOOL_TEXT":
            self.emit("up")  # the prompt waits for the release before it listens
            self.answer_text_prompt()
            self.move(*self.canvas_point())  # the release lands inside the canvas
            return
        for _ in range(self.r.randint(0, 25)):
            if self.r.random() < 0.05:
                # Leaves the canvas with the button down; over a tool panel
                # that chooses tools.
                self.move(*self.free_point())
                self.tool = UNKNOWN_TOOL
            else:
                self.move(*self.canvas_point())
        self.emit("up")
        if self.r.random() < 0.3:
            self.move(*self.canvas_point())  # a release seen outside shows here
        self.flush_if_prompt_possible()

    def answer_text_prompt(self):
        self.move(*NEUTRAL)
        if self.r.random() < 0.25:
            self.key("tab")  # CANCEL
        else:
            self.type(self.r.choice(["Hi", "ribpaint", "x", "no", "A longer text here", "a b"]))
        self.key("enter")

    def wild_drag(self):
        """A press and drag across the whole screen, widgets included."""
        self.move(*self.free_point())
        self.emit("down " + self.r.choice(["left", "right"]))
        for _ in range(self.r.randint(1, 15)):
            self.move(*self.free_point())
        self.emit("up")
        self.flush()
        # Dragging over the tool panels with the left button chooses tools.
        self.tool = UNKNOWN_TOOL

    def top_keys(self):
        for _ in range(self.r.randint(1, 4)):
            self.key(self.r.choice(KEYS))

    def escape_cancelled(self):
        self.key("esc")  # "Really Quit?"
        self.flush()

    def menu_peek(self):
        """Opens the menu and leaves it without a choice."""
        self.move(50, MENU_TOP + 7)
        self.emit("down left")
        self.wait(2)
        self.emit("up left")
        self.move(50, MENU_TOP + 7 + ENTRY_H * self.r.randint(1, 8))
        self.move(*NEUTRAL)
        self.tool = NO_TOOL

    def menu(self, cmd):
        # A press held over the title opens the list (twice after a command:
        # the first poll counts as choosing the title), then a press on the entry.
        self.move(50, MENU_TOP + 7)
        self.emit("down left")
        self.wait(2)
        self.emit("up left")
        self.move(50, MENU_TOP + 7 + ENTRY_H * cmd)
        self.emit("down left")
        self.emit("up left")
        self.tool = NO_TOOL

    def file_name(self, kind):
        self.counter += 1
        ext = "bmp" if kind == "b" else "rib"
        return f"{kind}{self.counter}.{ext}"

    def file_prompt(self, name):
        self.move(*NEUTRAL)
        roll = self.r.random()
        if roll < 0.1:
            self.key("tab")  # CANCEL
            self.key("enter")
            return False
        if roll < 0.15:
            self.key("enter")  # an empty name cancels too
            return False
        self.type(name)
        self.key("enter")
        return True

    def save(self, bmp):
        self.menu(CMD_SAVE_BMP if bmp else CMD_SAVE_RIB)
        kind = "b" if bmp else ("p" if self.icon else "c")
        name = self.file_name(kind)
        if self.file_prompt(name):
            self.saved[kind].append(name)
        self.flush()

    def load(self, bmp):
        self.menu(CMD_LOAD_BMP if bmp else CMD_LOAD_RIB)
        pool = self.saved["b"] if bmp else self.saved["c"] + self.saved["p"]
        roll = self.r.random()
        if pool and roll < 0.7:
            name = self.r.choice(pool)
        elif self.junk and roll < 0.9:
            name = self.r.choice(self.junk)
        else:
            name = self.r.choice(["missing.rib", "nofile.bmp", "newicons", "."])
        self.file_prompt(name)
        self.uncertain = True
        self.flush()  # the read-error notice, if any

    def new_canvas(self):
        self.menu(CMD_NEW)
        self.canvas = MAIN_CANVAS
        self.uncertain = False

    def draw_icon(self):
        self.menu(CMD_DRAW_ICON)
        self.canvas = ICON_CANVAS
        self.icon = True
        self.uncertain = False

    def change_mode(self):
        self.menu(CMD_CHANGE_MODE)
        if self.icon:
            # Leaves icon design for the mode of the panels, on a full canvas.
            self.icon = False
            self.canvas = MAIN_CANVAS
            self.uncertain = False
        else:
            self.draft = not self.draft

    def action(self):
        r = self.r.random()
        table = [
            (0.10, lambda: self.move(*self.free_point())),
            (0.10, self.choose_tool),
            (0.04, self.choose_line_option),
            (0.30, self.canvas_drag),
            (0.06, self.palette),
            (0.05, self.wild_drag),
            (0.04, self.top_keys),
            (0.02, self.escape_cancelled),
            (0.02, self.menu_peek),
            (0.05, lambda: self.save(False)),
            (0.04, lambda: self.save(True)),
            (0.04, lambda: self.load(False)),
            (0.03, lambda: self.load(True)),
            (0.02, self.new_canvas),
            (0.02, self.draw_icon),
            (0.03, self.change_mode),
            (0.04, lambda: self.wait(self.r.randint(1, 5))),
        ]
        for weight, act in table:
            if r < weight:
                act()
                return
            r -= weight
        self.move(*self.canvas_point())

    def run(self, target):
        self.key("x")  # dismisses the start-up picture
        while self.steps < target:
            self.action()
        # End on the top level with nothing open, so the script simply runs out.
        self.flush()
        self.wait(3)  # a prompt closes on the poll after its key
        self.emit("shot soak-end.png", 0)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("seed", type=int)
    p.add_argument("steps", type=int)
    p.add_argument("--junk", nargs="*", default=[])
    p.add_argument("--saved-list", help="also write the names of the saved files here")
    a = p.parse_args()
    g = Gen(a.seed, a.junk)
    g.run(a.steps)
    sys.stdout.write(f"# soak script, seed {a.seed}, about {g.steps} steps\n")
    sys.stdout.write("\n".join(g.out) + "\n")
    if a.saved_list:
        with open(a.saved_list, "w") as f:
            for kind in ("c", "p", "b"):
                for name in g.saved[kind]:
                    f.write(name + "\n")


if __name__ == "__main__":
    main()
