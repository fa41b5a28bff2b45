#include "settings/SettingsFields.h"

#include "generator/Catalogue.h"

namespace hw {

#define HW_FIELD(name) {#name, &Settings::name}

const std::vector<std::pair<std::string, Field>>& SettingsFields() {
    static const std::vector<std::pair<std::string, Field>> fields = {
        HW_FIELD(Edit_Output_File_Name),
        {"Dimension", ChoiceField<Dimension>{&Settings::dimension,
                                             {{"RB_2D", Dimension::RB_2D},
                                              {"RB_3D", Dimension::RB_3D},
                                              {"RB_2D_3D", Dimension::RB_2D_3D}}}},
        {"SolutionMode", ChoiceField<SolutionMode>{&Settings::solutionMode,
                                                   {{"RB_Steady", SolutionMode::RB_Steady},
                                                    {"RB_Unsteady", SolutionMode::RB_Unsteady},
                                                    {"RB_Steady_Unsteady", SolutionMode::RB_Steady_Unsteady}}}},
        {"CpuMode", ChoiceField<CpuMode>{&Settings::cpuMode,
                                         {{"RB_CPU_Single", CpuMode::RB_CPU_Single},
                                          {"RB_CPU_Multi", CpuMode::RB_CPU_Multi},
                                          {"RB_CPU_S_M", CpuMode::RB_CPU_S_M}}}},
        HW_FIELD(CB_Energy), HW_FIELD(CB_Mass), HW_FIELD(CB_Speice),
        HW_FIELD(CB_Basic), HW_FIELD(CB_Assess), HW_FIELD(CB_Time),
        HW_FIELD(CB_Init), HW_FIELD(Edit_Init),
        HW_FIELD(CB_Demand), HW_FIELD(Edit_Demand),
        HW_FIELD(CB_Execute_at_End), HW_FIELD(Edit_Execute_at_End),
        HW_FIELD(CB_Execute_at_Exit), HW_FIELD(Edit_Execute_at_Exit),
        HW_FIELD(CB_Deltat), HW_FIELD(Edit_Deltat),
        HW_FIELD(CB_Boundary_Profile), HW_FIELD(Edit_Boundary_Profile),
        HW_FIELD(CB_BP_Define_Value), HW_FIELD(CB_BP_Face_Position), HW_FIELD(CB_BP_Weighted),
        HW_FIELD(CB_BP_Define_ID), HW_FIELD(Edit_BP_Source),
        {"CB_BP_Type_Source", SelectionField{&Settings::CB_BP_Type_Source, SourceTargetTypes}},
        HW_FIELD(CB_Adjust), HW_FIELD(Edit_Adjust), HW_FIELD(Edit_Adjust_Source),
        {"CB_Adjust_Type_Source", SelectionField{&Settings::CB_Adjust_Type_Source, SourceTargetTypes}},
        HW_FIELD(Edit_Adjust_Target),
        {"CB_Adjust_Type_Target", SelectionField{&Settings::CB_Adjust_Type_Target, SourceTargetTypes}},
        HW_FIELD(CB_MAA),
        {"MaaAlgorithm", ChoiceField<MaaAlgorithm>{&Settings::maaAlgorithm,
                                                   {{"RB_MAA_1", MaaAlgorithm::RB_MAA_1},
                                                    {"RB_MAA_2", MaaAlgorithm::RB_MAA_2}}}},
        HW_FIELD(Edit_MAA_Diffusivity), HW_FIELD(Edit_MAA_Source),
        HW_FIELD(CB_Coordinate),
        {"CB_Coordinate_Type_Source", SelectionField{&Settings::CB_Coordinate_Type_Source, CoordinateTypes}},
        {"PmvScope", ChoiceField<PmvScope>{&Settings::pmvScope,
                                           {{"RB_Coordinate_Zone_All", PmvScope::RB_Coordinate_Zone_All},
                                            {"RB_Coordinate_Select", PmvScope::RB_Coordinate_Select}}}},
        HW_FIELD(Edit_Coordinate_Source),
        HW_FIELD(Edit_Thermal_CLO), HW_FIELD(Edit_Thermal_MET), HW_FIELD(Edit_Thermal_WME),
        HW_FIELD(Edit_Thermal_MRT), HW_FIELD(Edit_Thermal_RH), HW_FIELD(Edit_Thermal_WVP),
        HW_FIELD(CB_VL_BC), HW_FIELD(Edit_Output_BC), HW_FIELD(VL_BC),
        HW_FIELD(CB_VL_Interior), HW_FIELD(Edit_Output_Interior), HW_FIELD(VL_Interior),
        HW_FIELD(CB_VL_Zone), HW_FIELD(Edit_Output_Zone), HW_FIELD(VL_Zone),
    };
    return fields;
}

#undef HW_FIELD

}  // namespace hw
