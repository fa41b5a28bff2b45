// The main window without the window: every option, every control's enabled
// state and every interlock rule, so that the rules can be driven and checked
// without a display. The Qt window mirrors this model and forwards its events.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Settings.h"

namespace hw {

enum class IdGrid { VL_BC, VL_Interior, VL_Zone };

inline constexpr IdGrid kIdGrids[] = {IdGrid::VL_BC, IdGrid::VL_Interior, IdGrid::VL_Zone};

class FormModel {
public:
    // The form as built: form defaults, empty drop-downs, every control enabled
    // except Btn_Import. Run PrepareForm before use, as the window's creation does.
    FormModel();

    void PrepareForm();

    const Settings& settings() const { return s_; }

    // --- enabled states, by control name ------------------------------------
    static const std::vector<std::string>& ControlNames();
    bool IsEnabled(std::string_view control) const;  // throws std::out_of_range on an unknown name

    // --- check boxes ---------------------------------------------------------
    static bool IsFlag(std::string_view name);
    static const std::vector<std::string>& FlagNames();
    bool Flag(std::string_view name) const;
    // Tick or untick: changes the box and, when its tick changed, runs its rule.
    // A user's click is exactly this.
    void SetFlag(std::string_view name, bool ticked);
    // Runs the box's rule for its present state, whether or not anything changed.
    void ApplyRule(std::string_view name);

    // --- radio buttons -------------------------------------------------------
    static bool IsRadio(std::string_view name);
    static const std::vector<std::string>& RadioNames();
    bool IsChosen(std::string_view name) const;
    // Makes the button the chosen one of its group; its rule runs when it was
    // not chosen before (choosing the chosen button again changes nothing).
    void Choose(std::string_view name);

    // --- drop-down lists -----------------------------------------------------
    static bool IsDropDown(std::string_view name);
    static const std::vector<std::string>& DropDownNames();
    const std::vector<std::string>& Items(std::string_view name) const;
    Selection Selected(std::string_view name) const;
    // The user picked entry index: selects it and runs the list's rule.
    void UserSelect(std::string_view name, int index);

    // --- edit boxes ----------------------------------------------------------
    static bool IsText(std::string_view name);
    static const std::vector<std::string>& TextNames();
    // Edits that take only the digits 0-9 from the keyboard (thread IDs).
    static bool IsNumbersOnly(std::string_view name);
    // Edits that take digits and one decimal point from the keyboard.
    static bool IsDecimal(std::string_view name);
    const std::string& Text(std::string_view name) const;
    void SetText(std::string_view name, std::string text);

    // --- ID-list grids -------------------------------------------------------
    static const char* GridName(IdGrid g);
    const std::vector<IdRow>& Rows(IdGrid g) const;
    bool HasPickList(IdGrid g, int row) const;
    static std::vector<std::string> PickListEntries(IdGrid g);
    int CurrentRow(IdGrid g) const { return current_[Index(g)]; }
    void SetCurrentRow(IdGrid g, int row);
    // column 0 is "Fluent ID", column 1 the category
    void SetCell(IdGrid g, int row, int column, std::string text);
    // The grid's own keys: append an empty row (no pick list), delete the current row.
    void AppendRowByKey(IdGrid g);
    void DeleteCurrentRowByKey(IdGrid g);

    // --- buttons -------------------------------------------------------------
    void AddRowClick(IdGrid g);     // Btn_VL_BC_Add and its twins
    void DeleteRowClick(IdGrid g);  // Btn_VL_BC_Del and its twins
    void ResetSettings();           // Btn_Init
    void LoadSampleSetup();         // Btn_Import (the button stays disabled)
    void ClearIdList(IdGrid g);

private:
    static int Index(IdGrid g) { return static_cast<int>(g); }
    std::vector<IdRow>& RowsRef(IdGrid g);
    void Enable(std::initializer_list<std::string_view> names, bool on);
    void Enable(const std::vector<std::string_view>& names, bool on);
    void Tick(std::string_view name) { SetFlag(name, true); }
    void Untick(std::string_view name) { SetFlag(name, false); }
    void UntickListFlags();
    void MakeClearAndApply(std::string_view name);
    void RunRadioRule(std::string_view name);
    void Select(std::string_view name, int index);  // no rule
    // The grid's insert rule: no row when the current row is an existing empty
    // row; otherwise an empty row after the last. Returns the row to fill.
    int InsertRow(IdGrid g);
    void FillPickList(IdGrid g, int row);

    // The rules, named after their control and event.
    void CB_InitClick();
    void CB_DemandClick();
    void CB_Execute_at_EndClick();
    void CB_Execute_at_ExitClick();
    void CB_DeltatClick();
    void CB_VL_Click(IdGrid g);
    void CB_BasicClick();
    void CB_AssessClick();
    void CB_SpeiceClick();
    void CB_Boundary_ProfileClick();
    void CB_BP_Define_IDClick();
    void CB_BP_OptionClick(bool ticked);
    void CB_AdjustClick();
    void CB_MAAClick();
    void CB_CoordinateClick();
    void RB_Coordinate_Zone_AllClick();
    void RB_Coordinate_SelectClick();
    void RB_SteadyClick();
    void RB_UnsteadyClick();
    void CB_Coordinate_Type_SourceChange();

    Settings s_;
    std::map<std::string, bool, std::less<>> enabled_;
    std::map<std::string, std::vector<std::string>, std::less<>> items_;
    std::vector<bool> pickList_[3];
    int current_[3] = {0, 0, 0};
};

}  // namespace hw
