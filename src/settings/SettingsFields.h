// Every value of Settings under the name of the control that holds it (a radio
// group under the group's name), in the settings file's order: the settings
// file and the window's model both read this one list.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "settings/Settings.h"

namespace hw {

// A radio group: each choice under its button's name.
template <class E>
struct ChoiceField {
    E Settings::*member;
    std::vector<std::pair<const char*, E>> values;
};

// A drop-down list: its value is one of the entries.
struct SelectionField {
    Selection Settings::*member;
    std::vector<std::string> (*entries)();
};

using Field = std::variant<bool Settings::*, std::string Settings::*, std::vector<IdRow> Settings::*,
                           ChoiceField<Dimension>, ChoiceField<SolutionMode>, ChoiceField<CpuMode>,
                           ChoiceField<MaaAlgorithm>, ChoiceField<PmvScope>, SelectionField>;

const std::vector<std::pair<std::string, Field>>& SettingsFields();

}  // namespace hw
