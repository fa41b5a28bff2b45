// The window's layout: every control with its parent group, caption and bounds
// in the parent's client pixels, in creation order. Plain data, so the form
// model takes its controls from here without the window's toolkit.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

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
    const char* tip = nullptr;      // the tooltip; every control but a group or a label has one
};

// Row i is the control with index i, so the rows are in creation order.
std::span<const ControlLayout, kControlCount> WindowLayout();

inline const ControlLayout& LayoutOf(Control c) { return WindowLayout()[ControlIndex(c)]; }

// What the window calls the option a settings key holds, for messages: a box's
// or button's caption ("能量守恒"), a radio group's caption, or the group and
// the label before an edit, drop-down or grid ("DEFINE_INIT(初始化)函数 → 函数名").
// Empty for a key no control shows (TargetPlatform, CaseFile) or none at all.
std::string CaptionOfKey(std::string_view key);

}  // namespace hw
