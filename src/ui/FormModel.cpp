/*
 * Holds the form's options in one Settings object, plus each control's enabled state by name and,
 * for each ID grid, its pick-list flags and current row. Names are resolved through static maps
 * built from SettingsFields. SetFlag, Choose and UserSelect store the new value first and then run
 * the control's rule; a rule may tick or untick further boxes through SetFlag, so one click can
 * start a chain. The chain ends because SetFlag does nothing for a box that already has the wanted
 * state. PrepareForm has to run before the first event, since the constructor leaves the
 * drop-downs empty.
 */
#include "ui/FormModel.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <variant>

#include "generator/Catalogue.h"
#include "settings/SettingsFields.h"
#include "ui/WindowLayout.h"

namespace hw {
namespace {

// std::less<> lets find and count take a string_view as it is, without building a std::string for
// the lookup.
template <class T>
using NameMap = std::map<std::string, T, std::less<>>;

// The check boxes and edit boxes, from the settings' own list of named fields.
template <class Member>
NameMap<Member> Members() {
    // std::get_if gives null for a field of another kind, so only the fields whose variant holds
    // exactly Member get in.
    NameMap<Member> m;
    for (const auto& [name, field] : SettingsFields())
        if (const auto* member = std::get_if<Member>(&field)) m.emplace(name, *member);
    return m;
}

// Built at the first call and kept until the program ends, so references into it stay valid. The
// other name maps below work the same way.
const NameMap<bool Settings::*>& Flags() {
    static const auto m = Members<bool Settings::*>();
    return m;
}

const NameMap<std::string Settings::*>& Texts() {
    static const auto m = Members<std::string Settings::*>();
    return m;
}

// A drop-down's field is a SelectionField that wraps its member pointer. Members looks for the
// bare pointer and cannot be used here.
const NameMap<Selection Settings::*>& DropDowns() {
    static const NameMap<Selection Settings::*> m = [] {
        NameMap<Selection Settings::*> lists;
        for (const auto& [name, field] : SettingsFields())
            if (const auto* list = std::get_if<SelectionField>(&field)) lists.emplace(name, list->member);
        return lists;
    }();
    return m;
}

// A radio button: reads and sets its group's choice field.
struct Radio {
    // std::function hides the type of the choice field, so that groups with different types fit in
    // one map.
    std::function<bool(const Settings&)> chosen;
    std::function<void(Settings&)> choose;
};

// One entry per button, not per group: each name in a group's value list gets its own pair of
// functions.
const NameMap<Radio>& Radios() {
    static const NameMap<Radio> m = [] {
        NameMap<Radio> radios;
        for (const auto& [group, field] : SettingsFields()) {
            std::visit(
                [&radios](const auto& f) {
                    // Decided at compile time: the alternatives without a values list have nothing
                    // to loop over, and the body would not compile for them.
                    if constexpr (requires { f.values; }) {
                        for (const auto& [name, value] : f.values) {
                            // The lambdas copy the member pointer and the value, so they do not
                            // depend on the loop variables once the map is built.
                            const auto member = f.member;
                            radios.emplace(name, Radio{[member, value](const Settings& s) { return s.*member == value; },
                                                       [member, value](Settings& s) { s.*member = value; }});
                        }
                    }
                },
                field);
        }
        return radios;
    }();
    return m;
}

// Returns a reference into m, so m has to outlive it; the callers pass static maps or the model's
// own. The text in what goes into the message, as in "no check box named CB_X".
template <class Map>
const typename Map::mapped_type& Lookup(const Map& m, std::string_view name, const char* what) {
    auto it = m.find(name);
    if (it == m.end()) throw std::out_of_range(std::string("no ") + what + " named " + std::string(name));
    return it->second;
}

// The names come out in the map's sorted order, not in the order they have on the form.
template <class Map>
std::vector<std::string> Keys(const Map& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}

// Groups of controls that the rules switch together.
struct ListControls {
    const char* flag;
    std::vector<std::string_view> controls;
};

// Indexed by the enum's value, so the entries must stay in the order VL_BC, VL_Interior, VL_Zone.
const ListControls& ListOf(IdGrid g) {
    static const ListControls lists[] = {
        {"CB_VL_BC", {"VL_BC", "Btn_VL_BC_Add", "Btn_VL_BC_Del", "Edit_Output_BC", "Label13"}},
        {"CB_VL_Interior",
         {"VL_Interior", "Btn_VL_Interior_Add", "Btn_VL_Interior_Del", "Edit_Output_Interior", "Label14"}},
        {"CB_VL_Zone", {"VL_Zone", "Btn_VL_Zone_Add", "Btn_VL_Zone_Del", "Edit_Output_Zone", "Label15"}},
    };
    return lists[static_cast<int>(g)];
}

// The names in these lists are checked when a rule uses them, not at start-up: Enable throws on
// one that ControlNames lacks.
const std::vector<std::string_view> kProfileIdControls = {"Edit_BP_Source", "CB_BP_Type_Source", "Label21"};
const std::vector<std::string_view> kProfileOptions = {"CB_BP_Define_Value", "CB_BP_Face_Position",
                                                       "CB_BP_Weighted"};
const std::vector<std::string_view> kAdjustControls = {
    "Label10", "Label12", "Label17", "Label18", "Label19", "Edit_Adjust",
    "Edit_Adjust_Source", "Edit_Adjust_Target", "CB_Adjust_Type_Source", "CB_Adjust_Type_Target"};
const std::vector<std::string_view> kAgeControls = {"RB_MAA_1", "RB_MAA_2", "Label4",
                                                    "Label5", "Edit_MAA_Diffusivity", "Edit_MAA_Source"};
const std::vector<std::string_view> kPmvParameterControls = {
    "Label22", "Label23", "Label24", "Label25", "Label26", "Label27", "Label28", "Label29", "Label30",
    "Label31", "Label32", "Label33", "Edit_Thermal_CLO", "Edit_Thermal_MET", "Edit_Thermal_WME",
    "Edit_Thermal_MRT", "Edit_Thermal_RH", "Edit_Thermal_WVP"};

// The sample set-up: for each list its IDs and, as indexes into the list's
// pick list, its categories in the order they are written.
struct SampleList {
    std::vector<int> ids;
    std::vector<int> categories;
};

// Follows the enum's order too. IDs and categories multiply: 20 categories by 4 IDs make 80 rows
// for VL_BC, 11 by 3 make 33 for VL_Interior and 12 by 4 make 48 for VL_Zone. Each category must
// be a valid index into PickListEntries, as LoadSampleSetup does not check it.
const SampleList& SampleOf(IdGrid g) {
    static const SampleList samples[] = {
        {{12, 13, 14, 15}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {{9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // temperature, pressure, density, then age: not the pick list's order
        {{2, 3, 4, 5}, {6, 7, 8, 3, 4, 5, 0, 1, 2, 9, 10, 11}},
    };
    return samples[static_cast<int>(g)];
}

}  // namespace

// The enabled map is filled from this list, so a control that is not in the window's layout is
// unknown to IsEnabled and Enable.
const std::vector<std::string>& FormModel::ControlNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ControlLayout& c : WindowLayout()) all.emplace_back(Name(c.id));
        return all;
    }();
    return names;
}

FormModel::FormModel() {
    for (const auto& name : ControlNames()) enabled_[name] = true;
    enabled_["Btn_Import"] = false;
    // operator[] creates an empty list for each drop-down, so Items can answer before PrepareForm
    // instead of throwing.
    for (const auto& [name, member] : DropDowns()) items_[name];
    // One flag for the first row. From here on pickList_ has to grow and shrink together with the
    // grid's rows, because both are indexed by row.
    for (auto& p : pickList_) p.assign(1, false);
}

// --- enabled states ----------------------------------------------------------

bool FormModel::IsEnabled(std::string_view control) const { return Lookup(enabled_, control, "control"); }

// Touches the enabled state alone; the option behind a disabled control keeps its value. When a
// name is unknown, the names before it in the list have already been switched.
void FormModel::Enable(std::initializer_list<std::string_view> names, bool on) {
    for (auto n : names) {
        auto it = enabled_.find(n);
        if (it == enabled_.end()) throw std::out_of_range("no control named " + std::string(n));
        it->second = on;
    }
}

// The braces select the initializer_list overload, so this does not call itself.
void FormModel::Enable(const std::vector<std::string_view>& names, bool on) {
    for (auto n : names) Enable({n}, on);
}

// --- check boxes -------------------------------------------------------------

bool FormModel::IsFlag(std::string_view name) { return Flags().count(name) != 0; }

const std::vector<std::string>& FormModel::FlagNames() {
    static const std::vector<std::string> names = Keys(Flags());
    return names;
}

bool FormModel::Flag(std::string_view name) const { return s_.*Lookup(Flags(), name, "check box"); }

void FormModel::SetFlag(std::string_view name, bool ticked) {
    bool& flag = s_.*Lookup(Flags(), name, "check box");
    // This return keeps rule chains finite. Ticking CB_Assess ticks CB_Basic, which ticks
    // CB_Demand; a rule that comes back to a box already in the wanted state stops here.
    if (flag == ticked) return;
    // Stored before the rule runs, because the rules read the box's state from s_.
    flag = ticked;
    ApplyRule(name);
}

// A new box with a rule needs its own line here. Without one it is accepted and does nothing, like
// the boxes named at the end, while a name that is neither a check box nor a radio button throws.
void FormModel::ApplyRule(std::string_view name) {
    if (name == "CB_Init") return CB_InitClick();
    if (name == "CB_Demand") return CB_DemandClick();
    if (name == "CB_Execute_at_End") return CB_Execute_at_EndClick();
    if (name == "CB_Execute_at_Exit") return CB_Execute_at_ExitClick();
    if (name == "CB_Deltat") return CB_DeltatClick();
    if (name == "CB_VL_BC") return CB_VL_Click(IdGrid::VL_BC);
    if (name == "CB_VL_Interior") return CB_VL_Click(IdGrid::VL_Interior);
    if (name == "CB_VL_Zone") return CB_VL_Click(IdGrid::VL_Zone);
    if (name == "CB_Basic") return CB_BasicClick();
    if (name == "CB_Assess") return CB_AssessClick();
    if (name == "CB_Speice") return CB_SpeiceClick();
    if (name == "CB_Boundary_Profile") return CB_Boundary_ProfileClick();
    if (name == "CB_BP_Define_ID") return CB_BP_Define_IDClick();
    // The three options share one rule, which therefore gets the box's state as an argument.
    if (name == "CB_BP_Define_Value") return CB_BP_OptionClick(s_.CB_BP_Define_Value);
    if (name == "CB_BP_Face_Position") return CB_BP_OptionClick(s_.CB_BP_Face_Position);
    if (name == "CB_BP_Weighted") return CB_BP_OptionClick(s_.CB_BP_Weighted);
    if (name == "CB_Adjust") return CB_AdjustClick();
    if (name == "CB_MAA") return CB_MAAClick();
    if (name == "CB_Coordinate") return CB_CoordinateClick();
    if (name == "CB_Coordinate_Type_Source") return CB_Coordinate_Type_SourceChange();
    if (IsRadio(name)) return RunRadioRule(name);
    if (!IsFlag(name)) throw std::out_of_range("no rule for " + std::string(name));
    // CB_Energy, CB_Mass and CB_Time have no rule.
}

// --- radio buttons -----------------------------------------------------------

bool FormModel::IsRadio(std::string_view name) { return Radios().count(name) != 0; }

const std::vector<std::string>& FormModel::RadioNames() {
    static const std::vector<std::string> names = Keys(Radios());
    return names;
}

bool FormModel::IsChosen(std::string_view name) const { return Lookup(Radios(), name, "radio button").chosen(s_); }

void FormModel::Choose(std::string_view name) {
    const Radio& r = Lookup(Radios(), name, "radio button");
    if (r.chosen(s_)) return;
    r.choose(s_);
    RunRadioRule(name);
}

// A button that matches none of these lines, such as RB_2D or RB_CPU_Multi, just has no rule.
void FormModel::RunRadioRule(std::string_view name) {
    if (name == "RB_Steady") return RB_SteadyClick();
    if (name == "RB_Unsteady" || name == "RB_Steady_Unsteady") return RB_UnsteadyClick();
    if (name == "RB_Coordinate_Zone_All") return RB_Coordinate_Zone_AllClick();
    if (name == "RB_Coordinate_Select") return RB_Coordinate_SelectClick();
}

// --- drop-down lists ---------------------------------------------------------

bool FormModel::IsDropDown(std::string_view name) { return DropDowns().count(name) != 0; }

const std::vector<std::string>& FormModel::DropDownNames() {
    static const std::vector<std::string> names = Keys(DropDowns());
    return names;
}

const std::vector<std::string>& FormModel::Items(std::string_view name) const {
    return Lookup(items_, name, "drop-down list");
}

Selection FormModel::Selected(std::string_view name) const { return s_.*Lookup(DropDowns(), name, "drop-down list"); }

// An index outside the list, and so any index while the list is still empty, clears the selection
// instead of throwing. The entry's text is stored beside its index.
void FormModel::Select(std::string_view name, int index) {
    const auto& items = Items(name);
    Selection& sel = s_.*Lookup(DropDowns(), name, "drop-down list");
    if (index < 0 || index >= static_cast<int>(items.size()))
        sel = Selection{};
    else
        sel = Selection{index, items[index]};
}

void FormModel::UserSelect(std::string_view name, int index) {
    Select(name, index);
    // The rule reads the stored selection, so it has to come after Select.
    if (name == "CB_Coordinate_Type_Source") CB_Coordinate_Type_SourceChange();
}

// --- edit boxes --------------------------------------------------------------

bool FormModel::IsText(std::string_view name) { return Texts().count(name) != 0; }

const std::vector<std::string>& FormModel::TextNames() {
    static const std::vector<std::string> names = Keys(Texts());
    return names;
}

bool FormModel::IsNumbersOnly(std::string_view name) {
    return name == "Edit_BP_Source" || name == "Edit_Adjust_Source" || name == "Edit_Adjust_Target" ||
           name == "Edit_Coordinate_Source" || name.starts_with("Edit_Thermal_");
}

const std::string& FormModel::Text(std::string_view name) const { return s_.*Lookup(Texts(), name, "edit box"); }

// Takes the text as given: the digit filter works on keystrokes in the window, not here. No rule
// runs.
void FormModel::SetText(std::string_view name, std::string text) {
    s_.*Lookup(Texts(), name, "edit box") = std::move(text);
}

// --- ID-list grids -----------------------------------------------------------

const char* FormModel::GridName(IdGrid g) {
    switch (g) {
        case IdGrid::VL_BC: return "VL_BC";
        case IdGrid::VL_Interior: return "VL_Interior";
        case IdGrid::VL_Zone: break;
    }
    return "VL_Zone";
}

std::vector<IdRow>& FormModel::RowsRef(IdGrid g) {
    switch (g) {
        case IdGrid::VL_BC: return s_.VL_BC;
        case IdGrid::VL_Interior: return s_.VL_Interior;
        case IdGrid::VL_Zone: break;
    }
    return s_.VL_Zone;
}

// The const_cast lets one switch serve both versions. RowsRef changes nothing, and the result goes
// out as const.
const std::vector<IdRow>& FormModel::Rows(IdGrid g) const { return const_cast<FormModel*>(this)->RowsRef(g); }

// A row outside the list simply has no pick list. The view can ask about a row that the model has
// already dropped while the grid is still being brought in line.
bool FormModel::HasPickList(IdGrid g, int row) const {
    const auto& p = pickList_[Index(g)];
    return row >= 0 && row < static_cast<int>(p.size()) && p[row];
}

std::vector<std::string> FormModel::PickListEntries(IdGrid g) {
    switch (g) {
        case IdGrid::VL_BC: return BoundaryPickList();
        case IdGrid::VL_Interior: return InteriorPickList();
        case IdGrid::VL_Zone: break;
    }
    return ZonePickList();
}

// -1 stands for no current row. The clamp also repairs the index after rows have gone: row 4 of a
// list cut to 4 rows becomes row 3.
void FormModel::SetCurrentRow(IdGrid g, int row) {
    const int n = static_cast<int>(Rows(g).size());
    current_[Index(g)] = std::clamp(row, -1, n - 1);
}

// Throws for a row the model lacks, so grid and model must hold the same number of rows when an
// edit arrives.
void FormModel::SetCell(IdGrid g, int row, int column, std::string text) {
    auto& rows = RowsRef(g);
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column > 1)
        throw std::out_of_range("no such cell");
    (column == 0 ? rows[row].FluentId : rows[row].Category) = std::move(text);
}

// No range check: the callers pass row 0 or the last row.
void FormModel::FillPickList(IdGrid g, int row) { pickList_[Index(g)][row] = true; }

int FormModel::InsertRow(IdGrid g) {
    auto& rows = RowsRef(g);
    const int cur = current_[Index(g)];
    // With an empty current row nothing is added and that row is returned, which need not be the
    // last one.
    if (cur >= 0 && cur < static_cast<int>(rows.size()) && rows[cur] == IdRow{}) return cur;
    rows.push_back(IdRow{});
    pickList_[Index(g)].push_back(false);
    return static_cast<int>(rows.size()) - 1;
}

// Unlike InsertRow, this appends even when the current row is empty.
void FormModel::AppendRowByKey(IdGrid g) {
    RowsRef(g).push_back(IdRow{});
    pickList_[Index(g)].push_back(false);
}

void FormModel::DeleteCurrentRowByKey(IdGrid g) {
    auto& rows = RowsRef(g);
    auto& picks = pickList_[Index(g)];
    const int cur = current_[Index(g)];
    if (cur < 0 || cur >= static_cast<int>(rows.size())) return;
    // A list never loses its last row: the writers size their tables by the row count.
    if (rows.size() == 1) {
        // The texts go, but the row keeps its pick-list flag.
        rows[0] = IdRow{};
        return;
    }
    // Both vectors lose the same index, so that the rows after it keep their own flags.
    rows.erase(rows.begin() + cur);
    picks.erase(picks.begin() + cur);
    // cur now names the row that moved up. When the last row was deleted, the clamp steps back to
    // the new last one.
    SetCurrentRow(g, cur);
}

// --- buttons -----------------------------------------------------------------

void FormModel::AddRowClick(IdGrid g) {
    InsertRow(g);
    // The flag goes to the last row, which is the new one whenever InsertRow appended.
    FillPickList(g, static_cast<int>(Rows(g).size()) - 1);
}

// Removes the last row, whichever row is current, and leaves a single remaining row with its text.
void FormModel::DeleteRowClick(IdGrid g) {
    auto& rows = RowsRef(g);
    if (rows.size() <= 1) return;
    rows.pop_back();
    pickList_[Index(g)].pop_back();
    SetCurrentRow(g, current_[Index(g)]);
}

void FormModel::ClearIdList(IdGrid g) {
    auto& rows = RowsRef(g);
    auto& picks = pickList_[Index(g)];
    // Removing row 2 again and again leaves the same state; one erase keeps a reset linear.
    if (rows.size() > 1) {
        rows.erase(rows.begin() + 1, rows.end());
        picks.erase(picks.begin() + 1, picks.end());
    }
    // The first row stays and keeps its pick-list flag. This needs a list with at least one row,
    // which the delete functions preserve.
    rows[0] = IdRow{};
    SetCurrentRow(g, current_[Index(g)]);
}

void FormModel::PrepareForm() {
    for (IdGrid g : kIdGrids) FillPickList(g, 0);
    const auto types = SourceTargetTypes();
    // The entries go in before Select, which would find an empty list and clear the selection.
    items_["CB_Adjust_Type_Source"] = types;
    Select("CB_Adjust_Type_Source", 0);
    items_["CB_Adjust_Type_Target"] = types;
    Select("CB_Adjust_Type_Target", 0);
    items_["CB_BP_Type_Source"] = types;
    Select("CB_BP_Type_Source", 0);
    items_["CB_Coordinate_Type_Source"] = CoordinateTypes();
    Select("CB_Coordinate_Type_Source", 2);
    CB_Coordinate_Type_SourceChange();
    // The constructor enabled the controls; the rules now bring them in line with the boxes. With
    // CB_Init unticked, for example, Label3 and Edit_Init become disabled.
    for (auto name : {"CB_Init", "CB_Deltat", "CB_Demand", "CB_Adjust", "CB_Execute_at_End", "CB_Execute_at_Exit",
                      "CB_Boundary_Profile", "CB_MAA", "CB_Coordinate"})
        ApplyRule(name);
    Choose("RB_Coordinate_Zone_All");
    s_.Edit_Thermal_CLO = "1";
    s_.Edit_Thermal_MET = "2";
    s_.Edit_Thermal_WME = "0";
    s_.Edit_Thermal_MRT = "25";
    s_.Edit_Thermal_RH = "60";
    s_.Edit_Thermal_WVP = "0";
}

// Untick runs the rule only when the box was ticked. The second call covers a box that was already
// clear, so its dependent controls are set in either case.
void FormModel::MakeClearAndApply(std::string_view name) {
    Untick(name);
    ApplyRule(name);
}

void FormModel::ResetSettings() {
    s_.Edit_Output_File_Name = "udf";
    s_.Edit_Init = "INITIALIZE";
    s_.Edit_Boundary_Profile = "BOUNDARY_PROFILE";
    s_.Edit_Demand = "ON_DEMAND";
    s_.Edit_Adjust = "ADJUST";
    s_.Edit_Adjust_Source.clear();
    s_.Edit_Adjust_Target.clear();
    s_.Edit_Execute_at_End = "EXECUTE_AT_END";
    s_.Edit_Execute_at_Exit = "EXECUTE_AT_EXIT";
    s_.Edit_Deltat = "TIME_STEP";
    s_.Edit_MAA_Diffusivity = "VAR_MEAN_AIR_DIFFUSIVITY";
    s_.Edit_MAA_Source = "VAR_MEAN_AIR_SOURCE";

    Choose("RB_MAA_1");

    s_.Edit_Output_BC = "Output_Boundary_Vars";
    s_.Edit_Output_Interior = "Output_Interior_Vars";
    s_.Edit_Output_Zone = "Output_Zone_Vars";

    for (auto name : {"CB_Adjust_Type_Source", "CB_Adjust_Type_Target", "CB_BP_Type_Source",
                      "CB_Coordinate_Type_Source"})
        Select(name, 0);

    // The modes come before the boxes: the rule of RB_Steady_Unsteady may tick CB_Demand,
    // CB_Execute_at_End and CB_Init, and the loop below clears them again.
    Choose("RB_2D_3D");
    Choose("RB_Steady_Unsteady");
    Choose("RB_CPU_Multi");

    for (auto name : {"CB_Init", "CB_Boundary_Profile", "CB_Adjust", "CB_Demand", "CB_Execute_at_End",
                      "CB_Execute_at_Exit", "CB_Deltat", "CB_MAA", "CB_VL_BC", "CB_VL_Interior", "CB_VL_Zone",
                      "CB_Basic", "CB_Assess"})
        MakeClearAndApply(name);

    Tick("CB_Energy");
    Tick("CB_Mass");
    Untick("CB_Speice");

    for (IdGrid g : kIdGrids) ClearIdList(g);

    // Set directly instead of through Choose, which would skip the rule when this scope is already
    // chosen.
    s_.pmvScope = PmvScope::RB_Coordinate_Zone_All;
    // Ticks CB_Basic again after the loop cleared it, and CB_BasicClick then ticks CB_Demand, so
    // both are ticked when the reset ends.
    RB_Coordinate_Zone_AllClick();

    // Replaces the entry 0 selected further up. Select runs no rule, hence the explicit call after
    // it.
    Select("CB_Coordinate_Type_Source", 2);
    CB_Coordinate_Type_SourceChange();

    MakeClearAndApply("CB_Coordinate");

    s_.Edit_Thermal_CLO = "1";
    s_.Edit_Thermal_MET = "2";
    s_.Edit_Thermal_WME = "0";
    s_.Edit_Thermal_MRT = "25";
    s_.Edit_Thermal_RH = "60";
    s_.Edit_Thermal_WVP = "0";
}

void FormModel::LoadSampleSetup() {
    Tick("CB_Energy");
    Tick("CB_Mass");
    Tick("CB_MAA");
    Tick("CB_VL_BC");
    Tick("CB_VL_Interior");
    Tick("CB_VL_Zone");
    for (IdGrid g : kIdGrids) {
        const auto labels = PickListEntries(g);
        const SampleList& sample = SampleOf(g);
        bool first = true;
        for (int category : sample.categories) {
            for (int id : sample.ids) {
                int row;
                if (first) {
                    // If the current row is empty, as after a reset, the first entry fills it, so
                    // no blank row stays at the top.
                    row = InsertRow(g);
                    first = false;
                } else {
                    // These rows get no pick list; their category is shown as plain text.
                    AppendRowByKey(g);
                    row = static_cast<int>(Rows(g).size()) - 1;
                }
                // In VL_Zone the sample starts with category 6 for IDs 2, 3, 4 and 5, then goes on
                // with category 7 for the same four IDs.
                RowsRef(g)[row] = IdRow{std::to_string(id), labels[category]};
            }
        }
    }
    Tick("CB_Basic");
    Tick("CB_Assess");
}

// --- the rules ---------------------------------------------------------------

void FormModel::UntickListFlags() {
    for (IdGrid g : kIdGrids) Untick(ListOf(g).flag);
    // The rules run again for boxes that were already clear, so the controls of all three lists
    // end up disabled.
    for (IdGrid g : kIdGrids) ApplyRule(ListOf(g).flag);
}

void FormModel::CB_InitClick() {
    Enable({"Label3", "Edit_Init"}, s_.CB_Init);
    // With unsteady output a ticked list needs CB_Init, which CB_VL_Click ticks for it. Clearing
    // CB_Init therefore clears the lists: a ticked CB_VL_BC is unticked, and its own rule disables
    // its five controls.
    if (!s_.CB_Init && s_.UnsteadyOutput()) UntickListFlags();
}

void FormModel::CB_DemandClick() {
    Enable({"Label8", "Edit_Demand"}, s_.CB_Demand);
    // The same dependence for steady output, where the lists need CB_Demand.
    if (!s_.CB_Demand && s_.SteadyOutput()) UntickListFlags();
}

void FormModel::CB_Execute_at_EndClick() {
    Enable({"Label7", "Edit_Execute_at_End"}, s_.CB_Execute_at_End);
    if (!s_.CB_Execute_at_End && s_.UnsteadyOutput()) UntickListFlags();
}

void FormModel::CB_Execute_at_ExitClick() { Enable({"Label16", "Edit_Execute_at_Exit"}, s_.CB_Execute_at_Exit); }

void FormModel::CB_DeltatClick() { Enable({"Label6", "Edit_Deltat"}, s_.CB_Deltat); }

void FormModel::CB_VL_Click(IdGrid g) {
    const ListControls& list = ListOf(g);
    const bool ticked = Flag(list.flag);
    Enable(list.controls, ticked);
    // Unticking a list leaves the function boxes as they are, since they can be wanted without it.
    // It also ends the chain that comes from UntickListFlags.
    if (!ticked) return;
    Tick("CB_Demand");
    if (s_.UnsteadyOutput()) {
        Tick("CB_Execute_at_End");
        Tick("CB_Init");
    }
}

void FormModel::CB_BasicClick() {
    if (!s_.CB_Basic) {
        // Keeps the rule that CB_Assess is ticked only together with CB_Basic; CB_AssessClick
        // holds up the other side.
        Untick("CB_Assess");
        return;
    }
    Tick("CB_Demand");
    if (s_.UnsteadyOutput() && s_.AnyIdList()) {
        Tick("CB_Execute_at_End");
        Tick("CB_Init");
    }
}

void FormModel::CB_AssessClick() {
    if (s_.CB_Assess) Tick("CB_Basic");
}

void FormModel::CB_SpeiceClick() {
    if (s_.CB_Speice) Tick("CB_Basic");
}

void FormModel::CB_Boundary_ProfileClick() {
    const bool on = s_.CB_Boundary_Profile;
    Enable({"Label9", "Edit_Boundary_Profile", "CB_BP_Define_ID"}, on);
    Enable(kProfileOptions, on);
    if (!on)
        Enable(kProfileIdControls, false);
    else if (s_.CB_BP_Define_ID)
        Enable(kProfileIdControls, true);
}

void FormModel::CB_BP_Define_IDClick() {
    if (s_.CB_BP_Define_ID) {
        // Unticking an option runs CB_BP_OptionClick, which enables CB_BP_Define_ID and the ID
        // controls. The Enable calls below settle the final state and must stay after the loop.
        for (auto option : kProfileOptions) Untick(option);
        Enable(kProfileOptions, false);
        Enable(kProfileIdControls, true);
    } else {
        Enable(kProfileOptions, true);
        Enable(kProfileIdControls, false);
    }
}

void FormModel::CB_BP_OptionClick(bool ticked) {
    if (ticked) {
        // May run CB_BP_Define_IDClick, which switches the ID controls too, so the Enable calls
        // follow it.
        Untick("CB_BP_Define_ID");
        Enable({"CB_BP_Define_ID"}, false);
        Enable(kProfileIdControls, false);
    } else {
        Enable({"CB_BP_Define_ID"}, true);
        Enable(kProfileIdControls, true);
    }
}

void FormModel::CB_AdjustClick() { Enable(kAdjustControls, s_.CB_Adjust); }

void FormModel::CB_MAAClick() { Enable(kAgeControls, s_.CB_MAA); }

void FormModel::CB_CoordinateClick() {
    if (!s_.CB_Coordinate) {
        Enable({"Label20", "RB_Coordinate_Zone_All", "RB_Coordinate_Select", "Edit_Coordinate_Source",
                "CB_Coordinate_Type_Source"},
               false);
        return;
    }
    Tick("CB_Basic");
    Enable({"Label20", "RB_Coordinate_Zone_All", "RB_Coordinate_Select"}, true);
    // Enabling the buttons does not say which one is chosen, so the rule of the chosen scope
    // decides about the ID field.
    if (s_.pmvScope == PmvScope::RB_Coordinate_Zone_All)
        RB_Coordinate_Zone_AllClick();
    else
        // Otherwise the ID field would stay disabled although "ID:" is chosen.
        RB_Coordinate_SelectClick();
    Enable({"CB_Coordinate_Type_Source"}, true);
}

void FormModel::RB_Coordinate_Zone_AllClick() {
    Tick("CB_Basic");
    Enable({"Edit_Coordinate_Source"}, false);
}

void FormModel::RB_Coordinate_SelectClick() {
    Tick("CB_Basic");
    Enable({"Edit_Coordinate_Source"}, true);
}

void FormModel::RB_SteadyClick() {
    if (s_.AnyIdList()) Tick("CB_Demand");
}

// Serves RB_Unsteady and RB_Steady_Unsteady. It ticks the same boxes that CB_VL_Click ticks when a
// list is switched on under unsteady output.
void FormModel::RB_UnsteadyClick() {
    if (!s_.AnyIdList()) return;
    Tick("CB_Demand");
    Tick("CB_Execute_at_End");
    Tick("CB_Init");
}

// Looks at the selection in s_, so call it after Select, not before.
void FormModel::CB_Coordinate_Type_SourceChange() { Enable(kPmvParameterControls, s_.PmvTypeSelected()); }

}  // namespace hw
