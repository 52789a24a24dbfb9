// Copies of the canvas's drawing objects, for keeping what an edit changed:
// an exact copy of an object, a test that two objects are alike in every
// field, and the replacement of a run of the canvas's children.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "canvas/canvas.h"

namespace canvas_state {

using ObjectCopy = std::unique_ptr<Button>;

// An object of the same class with every field the same, owning no screen
// block. Null for a class the canvas never holds.
ObjectCopy copy_object(const Button& object);

// True when both are of one class and alike in every field that drawing,
// hit tests, editing or the canvas file reads.
bool same_object(const Button& a, const Button& b);

// Heap bytes an object copy holds, its text included.
size_t object_bytes(const Button& object);

// Replaces the `count` children from index `first` on by copies of `fresh`,
// in that order, deleting the ones replaced. The names are taken from the
// copies as they are, not given anew. False, with the canvas as it was, when
// memory for the copies ran out.
bool replace_objects(CANVAS& canvas, int first, int count, const std::vector<ObjectCopy>& fresh);

}  // namespace canvas_state
