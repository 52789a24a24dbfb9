// Drawing inside a rectangle for the length of a scope. The guard makes the
// rectangle the viewport, with clipping on, and gives the previous viewport's
// rectangle back when the scope ends. How clipping is left afterwards is named
// where the guard is made, since callers rely on different rules:
//   ClipAfter::Off       clipping off, as every clipped drawing of a widget
//                        leaves it;
//   ClipAfter::On        clipping on;
//   ClipAfter::AsBefore  exactly the earlier viewport.
// Without a rectangle the viewport is left alone, then and at the end.
#pragma once
#include "platform/graphics.h"
#include "widgets/frames1.h"

enum class ClipAfter { Off, On, AsBefore };

class ViewportScope {
 public:
  ViewportScope(const rect* area, ClipAfter after) : active_(area != nullptr), after_(after) {
    getviewsettings(&before_);
    if (!active_) return;
    setviewport(area->left, area->top, area->right, area->bottom, 1);
    offh = area->left - before_.left;
    offv = area->top - before_.top;
  }
  ViewportScope(const rect& area, ClipAfter after) : ViewportScope(&area, after) {}
  ~ViewportScope() {
    if (!active_) return;
    const int clip = after_ == ClipAfter::AsBefore ? before_.clip : after_ == ClipAfter::On ? 1 : 0;
    setviewport(before_.left, before_.top, before_.right, before_.bottom, clip);
  }
  ViewportScope(const ViewportScope&) = delete;
  ViewportScope& operator=(const ViewportScope&) = delete;

  // How far coordinates of the earlier viewport move to land at the same
  // place in the new one: subtract these. Zero without a rectangle.
  int offh = 0;
  int offv = 0;

 private:
  bool active_;
  ClipAfter after_;
  viewporttype before_;
};
