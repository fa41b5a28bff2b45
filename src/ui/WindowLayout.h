// The window's layout: every control with its parent group, caption and bounds
// in the parent's client pixels, in creation order. Plain data, so the form
// model takes its control names from here without the window's toolkit.
#pragma once

#include <vector>

namespace hw {

enum class ControlKind { Group, Label, Edit, Check, Radio, DropDown, Button, Grid };

struct Bounds {
    int x, y, width, height;
};

struct ControlLayout {
    ControlKind kind;
    const char* name;
    const char* parent;  // nullptr: the window
    const char* caption;
    Bounds bounds;
};

const std::vector<ControlLayout>& WindowLayout();

}  // namespace hw
