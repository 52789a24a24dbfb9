/*
 * Copies, compares and swaps in canvas objects by their exact run-time class. A constant table
 * pairs each class with its copier, its test for fields beyond the shared frame and its size.
 * Copying, comparing and sizing all look the object up there, so a class without a row cannot be
 * copied and equals nothing. Replacing a run makes all the clones first and hands them over in a
 * single splice, so a failed copy leaves the children untouched.
 */
#include "canvas/canvas_state.h"

#include <cstring>
#include <new>
#include <typeinfo>

#include "canvas/fshapes.h"

namespace canvas_state {
namespace {

// The frame fields every object has; frUnder is a screen block that only
// widgets on top of others keep, never a drawing object.
bool same_frame(const Button& a, const Button& b) {
  return a.frTop == b.frTop && a.frLeft == b.frLeft && a.frRight == b.frRight &&
         a.frBottom == b.frBottom && a.frColor == b.frColor && a.tl.h == b.tl.h &&
         a.tl.v == b.tl.v && a.br.h == b.br.h && a.br.v == b.br.v && a.State == b.State &&
         std::strcmp(a.frName, b.frName) == 0;
}

const char* text_of(const Slate& s) { return s.Text.buffer != nullptr ? s.Text.buffer : ""; }

// The casts are unchecked: same_object calls this only after both typeids proved equal and the row
// was Slate's.
bool same_text(const Button& a, const Button& b) {
  const Slate& x = static_cast<const Slate&>(a);
  const Slate& y = static_cast<const Slate&>(b);
  // A null buffer and an empty string differ here, although text_of reads both as "".
  return x.TextColor == y.TextColor && x.padding == y.padding && x.CharSize == y.CharSize &&
         x.current == y.current && x.windowsize == y.windowsize &&
         (x.Text.buffer == nullptr) == (y.Text.buffer == nullptr) &&
         std::strcmp(text_of(x), text_of(y)) == 0;
}

// The shapes add no field to Button, so the frame fields are all there is to
// compare; a field added to one of them must be compared here too.
bool no_more(const Button&, const Button&) { return true; }
static_assert(sizeof(Line) == sizeof(Button) && sizeof(Rectangle) == sizeof(Button) &&
              sizeof(Full_Rectangle) == sizeof(Button) && sizeof(Ellipse) == sizeof(Button) &&
              sizeof(Full_Ellipse) == sizeof(Button));

// T must be the object's exact class, which the table lookup ensures; a failed allocation gives
// null.
template <class T>
ObjectCopy copy_as(const Button& object) {
  return ObjectCopy(new (std::nothrow) T(static_cast<const T&>(object)));
}

struct Kind {
  const std::type_info& type;
  ObjectCopy (*copy)(const Button&);
  bool (*same_rest)(const Button&, const Button&);
  size_t size;
};

// Every class the canvas holds as a child.
const Kind kKinds[] = {
    {typeid(Line), copy_as<Line>, no_more, sizeof(Line)},
    {typeid(Rectangle), copy_as<Rectangle>, no_more, sizeof(Rectangle)},
    {typeid(Full_Rectangle), copy_as<Full_Rectangle>, no_more, sizeof(Full_Rectangle)},
    {typeid(Ellipse), copy_as<Ellipse>, no_more, sizeof(Ellipse)},
    {typeid(Full_Ellipse), copy_as<Full_Ellipse>, no_more, sizeof(Full_Ellipse)},
    {typeid(Slate), copy_as<Slate>, same_text, sizeof(Slate)},
};

const Kind* kind_of(const Button& object) {
  // typeid matches the exact class, so an object derived from a listed one finds no row.
  for (const Kind& k : kKinds)
    if (typeid(object) == k.type) return &k;
  return nullptr;
}

}  // namespace

ObjectCopy copy_object(const Button& object) {
  const Kind* k = kind_of(object);
  return k != nullptr ? k->copy(object) : nullptr;
}

bool same_object(const Button& a, const Button& b) {
  if (typeid(a) != typeid(b)) return false;
  const Kind* k = kind_of(a);
  return k != nullptr && same_frame(a, b) && k->same_rest(a, b);
}

size_t object_bytes(const Button& object) {
  const Kind* k = kind_of(object);
  size_t bytes = k != nullptr ? k->size : sizeof(Button);
  // The extra byte is the terminator: "abc" adds 4.
  if (const Slate* s = dynamic_cast<const Slate*>(&object)) bytes += std::strlen(text_of(*s)) + 1;
  return bytes;
}

bool replace_objects(CANVAS& canvas, int first, int count, const std::vector<ObjectCopy>& fresh) {
  std::vector<Button*> made;
  bool whole = true;
  try {
    // Reserving now keeps push_back from throwing after release(), when no owner would be left to
    // free the copy.
    made.reserve(fresh.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (const ObjectCopy& f : fresh) {
    ObjectCopy c = f != nullptr ? copy_object(*f) : nullptr;
    // A null entry is merely skipped; a real object that yields no copy fails the whole
    // replacement.
    if (f != nullptr && c == nullptr) whole = false;
    if (c != nullptr) made.push_back(c.release());
  }
  if (whole && canvas.splice(first, count, made.data(), static_cast<int>(made.size())) != 0)
    return true;
  // Without a successful splice the copies still belong to this function.
  for (Button* b : made) delete b;
  return false;
}

}  // namespace canvas_state
