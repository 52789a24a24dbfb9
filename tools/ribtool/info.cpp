/*
 * Describes a loaded picture file on standard output, as lines of text or as one JSON object.
 * print_info has describe gather the facts into a Description, then hands it to one of two
 * printers that only format it, so both forms report the same values. The palette comes from
 * shown_palette, not from the loaded file, so the description must be made while that file's
 * colours are still the ones shown. Objects are listed only when the loaded frame is a CANVAS.
 */
#include "tools/ribtool/info.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/fshapes.h"

namespace {

// The names info gives the kinds of objects, in the order of ObjectKind.
const char* const kObjectKindNames[] = {"unknown", "line",           "rectangle", "bar",
                                        "ellipse", "filled ellipse", "text"};

// The enum value is the index into the names, so Text must stay the last kind for this check to
// cover them all: seven names require Text to be 6.
static_assert(std::size(kObjectKindNames) == static_cast<size_t>(ObjectKind::Text) + 1);

const char* object_kind(const Button* object) {
  return kObjectKindNames[static_cast<int>(kind_of(object))];
}

struct ObjectInfo {
  // Points into kObjectKindNames, so it needs no freeing and stays valid when the struct is
  // copied.
  const char* kind;
  int left, top, right, bottom;
  int colour;
  // Keeps an empty text apart from none: the first prints as "", the second leaves the text out.
  bool has_text;
  std::string text;
};

std::vector<ObjectInfo> objects_of(const CANVAS& canvas) {
  std::vector<ObjectInfo> objects;
  for (int i = 0; i < canvas.counter; ++i) {
    Button* b = canvas.mybuttons[i];
    const char* text = b->value();
    // A Slate's letters have their own colour, so that is the one reported; other objects give
    // frColor.
    auto* slate = dynamic_cast<Slate*>(b);
    objects.push_back({object_kind(b), b->frLeft, b->frTop, b->frRight, b->frBottom,
                       slate ? slate->TextColor : b->frColor, text != nullptr, text ? text : ""});
  }
  return objects;
}

std::string hex_colour(const std::array<uint8_t, 3>& c) {
  // Exactly '#', six digits and the terminator: {255, 0, 10} gives #ff000a.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c[0], c[1], c[2]);
  return buf;
}

// A JSON string: quotes, backslashes and control characters escaped; other
// bytes pass unchanged.
std::string json_string(const std::string& s) {
  std::string out = "\"";
  // Unsigned, because where char is signed, bytes from 0x80 up would be negative and pass the test
  // for control characters.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Text output quotes a text object's text the same way.
const auto quoted = json_string;

// What both forms print, gathered once.
struct Description {
  std::string kind;
  int width, height;
  // The printers read left and top only when this is set.
  bool has_position;
  int left, top;
  Palette16 palette;
  bool is_canvas;
  std::vector<ObjectInfo> objects;
};

Description describe(const LoadedFile& loaded) {
  Description d;
  d.kind = picture_file_kind_name(loaded.kind);
  d.width = frame_width(*loaded.frame);
  d.height = frame_height(*loaded.frame);
  d.has_position = loaded.has_position;
  d.left = loaded.where_left;
  d.top = loaded.where_top;
  d.palette = shown_palette();
  // Null for a plain Frame, which has no object list.
  const auto* canvas = dynamic_cast<const CANVAS*>(loaded.frame.get());
  d.is_canvas = canvas != nullptr;
  if (canvas) d.objects = objects_of(*canvas);
  return d;
}

void print_text(const std::string& path, const Description& d) {
  std::printf("file: %s\nkind: %s\nsize: %d x %d\n", path.c_str(), d.kind.c_str(), d.width,
              d.height);
  if (d.has_position) std::printf("position: %d, %d\n", d.left, d.top);
  std::printf("palette:");
  for (const auto& c : d.palette) std::printf(" %s", hex_colour(c).c_str());
  std::printf("\n");
  // A canvas without objects still prints "objects: 0"; other pictures print no such line.
  if (!d.is_canvas) return;
  std::printf("objects: %zu\n", d.objects.size());
  for (const ObjectInfo& o : d.objects) {
    std::printf("  %s (%d, %d)-(%d, %d) colour %d", o.kind, o.left, o.top, o.right, o.bottom,
                o.colour);
    if (o.has_text) std::printf(" text %s", quoted(o.text).c_str());
    std::printf("\n");
  }
}

void print_json(const std::string& path, const Description& d) {
  std::printf("{\"file\": %s, \"kind\": %s, \"width\": %d, \"height\": %d",
              json_string(path).c_str(), json_string(d.kind).c_str(), d.width, d.height);
  if (d.has_position) std::printf(", \"left\": %d, \"top\": %d", d.left, d.top);
  std::printf(", \"palette\": [");
  for (size_t i = 0; i < d.palette.size(); ++i)
    std::printf("%s\"%s\"", i ? ", " : "", hex_colour(d.palette[i]).c_str());
  std::printf("]");
  if (d.is_canvas) {
    std::printf(", \"objects\": [");
    for (size_t i = 0; i < d.objects.size(); ++i) {
      const ObjectInfo& o = d.objects[i];
      // The kind goes out unescaped because the fixed names hold no quotes, backslashes or control
      // characters.
      std::printf(
          "%s{\"kind\": \"%s\", \"left\": %d, \"top\": %d, \"right\": %d, \"bottom\": %d, "
          "\"colour\": %d",
          i ? ", " : "", o.kind, o.left, o.top, o.right, o.bottom, o.colour);
      if (o.has_text) std::printf(", \"text\": %s", json_string(o.text).c_str());
      std::printf("}");
    }
    std::printf("]");
  }
  std::printf("}\n");
}

}  // namespace

void print_info(const std::string& path, const LoadedFile& loaded, bool json) {
  const Description d = describe(loaded);
  if (json)
    print_json(path, d);
  else
    print_text(path, d);
}
