// Every control of the main window under a typed name, so that a misspelt
// control fails to compile. The spelling is also the control's objectName and,
// for a control that holds a value, its key in the settings file. Listed in
// creation order, group by group; the layout table follows this order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#define HW_WINDOW_CONTROLS(X) \
    X(GroupBox1) X(Label1) X(Edit_Output_File_Name) X(Label2) X(Label11) \
    X(GroupBox2) X(CB_Init) X(Label3) X(Edit_Init) \
    X(GroupBox3) X(CB_Boundary_Profile) X(Label9) X(Edit_Boundary_Profile) X(CB_BP_Define_Value) \
    X(CB_BP_Face_Position) X(CB_BP_Weighted) X(CB_BP_Define_ID) X(Edit_BP_Source) X(Label21) X(CB_BP_Type_Source) \
    X(GroupBox4) X(CB_Adjust) X(Label10) X(Edit_Adjust) X(Label17) X(Edit_Adjust_Source) X(Label18) \
    X(CB_Adjust_Type_Source) X(Label19) X(Edit_Adjust_Target) X(Label12) X(CB_Adjust_Type_Target) \
    X(GroupBox5) X(CB_Demand) X(Label8) X(Edit_Demand) \
    X(GroupBox6) X(CB_Execute_at_End) X(Label7) X(Edit_Execute_at_End) \
    X(GroupBox7) X(CB_Execute_at_Exit) X(Label16) X(Edit_Execute_at_Exit) \
    X(GroupBox8) X(CB_Deltat) X(Label6) X(Edit_Deltat) \
    X(GroupBox9) X(RB_2D) X(RB_3D) X(RB_2D_3D) \
    X(GroupBox10) X(RB_Steady) X(RB_Unsteady) X(RB_Steady_Unsteady) \
    X(GroupBox11) X(RB_CPU_Single) X(RB_CPU_Multi) X(RB_CPU_S_M) \
    X(GroupBox12) X(CB_Energy) X(CB_Mass) X(CB_Speice) \
    X(GroupBox13) X(CB_Basic) X(CB_Assess) X(CB_Time) \
    X(GroupBox14) X(Btn_Init) X(Btn_Import) X(Btn_Generate) X(Btn_Exit) \
    X(GroupBox15) X(CB_Coordinate) X(CB_Coordinate_Type_Source) X(Label20) X(RB_Coordinate_Zone_All) \
    X(RB_Coordinate_Select) X(Edit_Coordinate_Source) \
    X(GroupBox16) X(Label22) X(Edit_Thermal_CLO) X(Label23) X(Label24) X(Edit_Thermal_MRT) X(Label25) X(Label26) \
    X(Edit_Thermal_MET) X(Label27) X(Label28) X(Edit_Thermal_RH) X(Label29) X(Label30) X(Edit_Thermal_WME) \
    X(Label31) X(Label32) X(Edit_Thermal_WVP) X(Label33) \
    X(GroupBox17) X(CB_MAA) X(RB_MAA_1) X(RB_MAA_2) X(Label4) X(Edit_MAA_Diffusivity) X(Label5) X(Edit_MAA_Source) \
    X(GroupBox18) X(CB_VL_BC) X(Edit_Output_BC) X(Label13) X(VL_BC) X(Btn_VL_BC_Add) X(Btn_VL_BC_Del) \
    X(GroupBox19) X(CB_VL_Interior) X(Edit_Output_Interior) X(Label14) X(VL_Interior) X(Btn_VL_Interior_Add) \
    X(Btn_VL_Interior_Del) \
    X(GroupBox20) X(CB_VL_Zone) X(Edit_Output_Zone) X(Label15) X(VL_Zone) X(Btn_VL_Zone_Add) X(Btn_VL_Zone_Del)

namespace hw {

enum class Control : std::uint16_t {
#define HW_CONTROL_ENUMERATOR(name) name,
    HW_WINDOW_CONTROLS(HW_CONTROL_ENUMERATOR)
#undef HW_CONTROL_ENUMERATOR
};

inline constexpr std::size_t kControlCount = 0
#define HW_CONTROL_ONE(name) +1
    HW_WINDOW_CONTROLS(HW_CONTROL_ONE);
#undef HW_CONTROL_ONE

constexpr std::size_t ControlIndex(Control c) { return static_cast<std::size_t>(c); }

// All controls, in creation order.
inline constexpr std::array<Control, kControlCount> kControls = [] {
    std::array<Control, kControlCount> all{};
    for (std::size_t i = 0; i < kControlCount; ++i) all[i] = static_cast<Control>(i);
    return all;
}();

inline constexpr std::array<std::string_view, kControlCount> kControlNames = {
#define HW_CONTROL_NAME(name) #name,
    HW_WINDOW_CONTROLS(HW_CONTROL_NAME)
#undef HW_CONTROL_NAME
};

constexpr std::string_view Name(Control c) { return kControlNames[ControlIndex(c)]; }

// The control of that objectName; none for a name that is no control's.
std::optional<Control> ControlNamed(std::string_view name);

}  // namespace hw
