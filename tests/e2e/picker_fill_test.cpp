// The colour picker and the two fills through the real program: a middle
// click on the canvas does exactly what a click on the pot of the pixel's
// colour does, at 1x, zoomed and in icon design, and is no undo step; the
// left button's fill goes up to black, the right button's keeps to the
// clicked colour and is one undo step; in draft mode the right button
// recolours as the left does.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/layout.h"
#include "tests/e2e/program_run.h"
#include "tests/support/support.h"

using namespace e2e;

namespace {

struct Outcome {
  ribtest::PngImage picked, undone;
  std::string file;
};

// Runs `body`, then takes a screenshot, saves the canvas, undoes once and
// takes another.
Outcome run_body(const std::string& body) {
  ribtest::RunDir dir("picker");
  const std::string script = std::string(kStart) + body + "move 300 20\nwait 1\nshot picked.png\n" +
                             save_rib("out.rib") + "key ctrl+z\nwait 2\nshot undone.png\n" + kQuit;
  ribtest::RunResult r = ribtest::run_ribpaint(dir.path(), {}, script);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  Outcome out;
  std::string error;
  EXPECT_TRUE(ribtest::read_png(dir.file("picked.png"), &out.picked, &error)) << error;
  EXPECT_TRUE(ribtest::read_png(dir.file("undone.png"), &out.undone, &error)) << error;
  out.file = ribtest::read_file(dir.file("out.rib"));
  return out;
}

// A red bar and a green disc, drawn at 1x, then blue chosen.
std::string two_colours() {
  return colour(4) + tool(3) + drag(150, 100, 250, 180) + colour(2) + tool(5) +
         drag(300, 200, 400, 300) + colour(1);
}

TEST(ColourPicker, AMiddleClickDoesWhatAClickOnThePotDoes) {
  struct Case {
    const char* name;
    std::string before;  // drawing and zooming
    std::string pick;    // the picker's click
    std::string pot;     // the click on the pot it stands for
    std::string after;   // drawing with the colour taken
  } cases[] = {
      {"the bar at 1x", two_colours(), "click 200 140 middle\n", colour(4),
       tool(2) + drag(420, 320, 500, 400)},
      {"the disc at 1x", two_colours(), "click 350 250 middle\n", colour(2),
       tool(2) + drag(420, 320, 500, 400)},
      // At 8x from the viewport's top-left pixel (105, 41), view (250, 150)
      // shows screen pixel (123, 54): the white canvas.
      {"the canvas at 8x", two_colours() + "move 105 41\nkey +\nkey +\nkey +\nkey +\nkey +\n",
       "click 250 150 middle\n", colour(15), "key 1\n" + tool(3) + drag(420, 320, 500, 400)},
      // At 2x, view (200, 200) shows screen pixel (152, 120): the bar.
      {"the bar at 2x", two_colours() + "move 105 41\nkey +\n", "click 200 200 middle\n", colour(4),
       "key 1\n" + tool(2) + drag(420, 320, 500, 400)},
      // On the palette it takes nothing.
      {"a pot", two_colours(), "click 70 452 middle\n", "", tool(2) + drag(420, 320, 500, 400)},
      // Icon design at 12x: view (300, 200) is the icon canvas's screen
      // pixel (229, 102), yellow after the bar.
      {"the icon canvas at 12x",
       menu(kDrawIcon) + colour(14) + tool(3) + "move 240 104\ndown\nmove 372 236\nup\nwait 1\n" +
           colour(9),
       "click 300 200 middle\n", colour(14), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome picked = run_body(c.before + c.pick + c.after);
    const Outcome clicked = run_body(c.before + c.pot + c.after);
    EXPECT_TRUE(picked.picked.indices == clicked.picked.indices) << "the screens differ";
    EXPECT_TRUE(picked.file == clicked.file) << "the canvas files differ";
    // The undo takes back the drawing before the pick, not the pick.
    EXPECT_TRUE(picked.undone.indices == clicked.undone.indices) << "the undo differs";
  }
}

TEST(ColourPicker, ThePotIsMarkedAndNothingIsDrawn) {
  const Outcome before = run_body(two_colours());
  const Outcome picked = run_body(two_colours() + "click 200 140 middle\n");
  // Only the palette's marks and the indicator differ.
  const ribtest::PngImage& a = before.picked;
  const ribtest::PngImage& b = picked.picked;
  for (int y = 0; y < layout::kPalette.top; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
  EXPECT_TRUE(before.file == picked.file);
  EXPECT_EQ(b.at(kIndicatorLeft + 14, kH - 28), 4);  // the indicator shows red
  EXPECT_EQ(b.at(pot_x(4), kPotTop), 15);            // pot 4 marked white
  EXPECT_EQ(b.at(pot_x(1), kPotTop), 1);             // blue no longer marked
  EXPECT_EQ(a.at(pot_x(1), kPotTop), 15);
}

class Fills : public ProgramRun {};

// A black outline with a red bar inside it.
std::string boxed_bar() {
  return colour(0) + tool(2) + drag(150, 100, 350, 300) + colour(4) + tool(3) +
         drag(280, 150, 330, 250);
}

TEST_F(Fills, TheLeftFillGoesUpToBlackTheRightKeepsToTheClickedColour) {
  run(boxed_bar() + colour(10) + tool(9) + "click 200 200\nwait 1\nshot left.png\nkey ctrl+z\n" +
      "wait 2\nshot before.png\nclick 200 200 right\nwait 1\nshot right.png\nkey ctrl+z\n" +
      "wait 2\nshot undone.png\nclick 300 200 right\nwait 1\nshot bar.png\n");
  const ribtest::PngImage left = shot("left.png"), right = shot("right.png");
  const ribtest::PngImage before = shot("before.png"), bar = shot("bar.png");
  // Left: the red bar inside the outline is green too; the outline stays
  // black and the canvas outside it white.
  EXPECT_EQ(left.at(200, 200), 10);
  EXPECT_EQ(left.at(300, 200), 10);
  EXPECT_EQ(left.at(150, 200), 0);
  EXPECT_EQ(left.at(500, 200), 15);
  // Right: only the white inside the outline.
  EXPECT_EQ(right.at(200, 200), 10);
  EXPECT_EQ(right.at(300, 200), 4);
  EXPECT_EQ(right.at(150, 200), 0);
  EXPECT_EQ(right.at(500, 200), 15);
  // Each fill is one undo step.
  EXPECT_EQ(before.at(200, 200), 15);
  EXPECT_TRUE(shot("undone.png").indices == before.indices);
  // A right click on the bar: the bar alone.
  EXPECT_EQ(bar.at(300, 200), 10);
  EXPECT_EQ(bar.at(280, 150), 10);
  EXPECT_EQ(bar.at(200, 200), 15);
}

TEST_F(Fills, InDraftModeTheRightButtonRecoloursAsTheLeft) {
  const std::string draft =
      menu(kChangeMode) + colour(4) + tool(3) + drag(150, 100, 250, 180) + colour(9) + tool(9);
  run(draft + "click 200 140 right\nwait 1\n" + save_rib("right.rib"));
  run(draft + "click 200 140\nwait 1\n" + save_rib("left.rib"));
  const std::string right = file("right.rib"), left = file("left.rib");
  ASSERT_FALSE(right.empty());
  EXPECT_TRUE(right == left);
}

}  // namespace
