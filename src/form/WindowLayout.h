// The window's layout: every control with its parent group, caption and bounds
// in the parent's client pixels, in creation order. Plain data, so the form
// model takes its controls from here without the window's toolkit.
#pragma once

#include <optional>
#include <span>

#include "form/Control.h"

namespace hw {

enum class ControlKind { Group, Label, Edit, Check, Radio, DropDown, Button, Grid };

struct Bounds {
    int x, y, width, height;
};

struct ControlLayout {
    ControlKind kind;
    Control id;                     // its name is Name(id)
    std::optional<Control> parent;  // none: the window
    const char* caption;            // nullptr: none
    Bounds bounds;
};

// Row i is the control with index i, so the rows are in creation order.
std::span<const ControlLayout, kControlCount> WindowLayout();

inline const ControlLayout& LayoutOf(Control c) { return WindowLayout()[ControlIndex(c)]; }

}  // namespace hw
