// The output quantities: what each ID list can log, what the profile and adjust
// functions can move, and what the PMV-PPD option stores. A label's text is the
// key shared by the window's pick lists, the settings file and the generated code;
// everything else about a quantity is read from its record, never from its text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/Lists.h"

namespace hw {

enum class ReductionKind { Average, Maximum, Minimum, MassFlow, VolumeFlow };
// The option without which the solver has no data for the quantity.
enum class RequiredOption { None, Mass, Energy, Maa, Speice };

// The check box of a required option: its settings key and its window caption.
struct OptionControl {
    std::string_view key;      // "CB_Energy"; empty for RequiredOption::None
    std::string_view caption;  // "能量守恒"
};
const OptionControl& ControlOf(RequiredOption option);

struct OutputCategory {
    std::string_view label;
    Side side;
    ReductionKind reduction;
    RequiredOption required;
    std::string_view expression;  // the accessor inside the list's loop
    bool offered;                 // in the row pick list; some boundary labels are recognised only
};

// A quantity the boundary profile or the adjust function reads or writes.
struct RoleCategory {
    std::string_view label;
    Side side;
    bool summed;               // the face mass flow is summed, not averaged by area
    std::string_view prefix;   // e.g. "F_R(f_"
    std::string_view closing;  // e.g. ")" or ", 0)"
    bool offered;              // the face mass-flow entry is known but not offered
};

// What the PMV-PPD computation stores, and in which cells or faces.
struct PmvQuantity {
    std::string_view label;
    Side side;
    bool ppd;  // PPD rather than PMV
};

// The categories of one ID list in pick-list order (unoffered ones last).
std::span<const OutputCategory> Categories(ListKind list);
std::span<const RoleCategory> RoleCategories();
std::span<const PmvQuantity> PmvQuantities();

// Pick lists in window order.
std::vector<std::string> PickList(ListKind list);
std::vector<std::string> SourceTargetTypes();  // the offered role categories
std::vector<std::string> CoordinateTypes();    // the PMV quantities

// The first entry whose label matches ignoring the case of Latin letters, or nullptr.
const OutputCategory* FindCategory(ListKind list, std::string_view label);
// The entry whose label is exactly this text, or nullptr: the data output
// function logs a row only for an exact category.
const OutputCategory* FindExactCategory(ListKind list, std::string_view label);
const RoleCategory* FindRole(std::string_view label);
const PmvQuantity* FindPmvQuantity(std::string_view label);

// The accessor of a role category for "source" or "target"; empty when unknown.
std::string RoleExpression(std::string_view label, std::string_view roleWord);

}  // namespace hw
