#include "settings/Settings.h"

#include "generator/Catalogue.h"

namespace hw {

bool Settings::PmvTypeSelected() const {
    const auto& t = CB_Coordinate_Type_Source.text;
    return t == "面PMV" || t == "面PPD" || t == "体PMV" || t == "体PPD";
}

bool Settings::FacePmvSelected() const {
    const auto& t = CB_Coordinate_Type_Source.text;
    return t == "面PMV" || t == "面PPD";
}

Settings FormDefaults() { return Settings{}; }

Settings StartupSettings() {
    Settings s;
    const auto types = SourceTargetTypes();
    s.CB_Adjust_Type_Source = {0, types[0]};
    s.CB_Adjust_Type_Target = {0, types[0]};
    s.CB_BP_Type_Source = {0, types[0]};
    s.CB_Coordinate_Type_Source = {2, CoordinateTypes()[2]};
    // Moved in as strings: GCC 12 at -O3 warns falsely (-Wrestrict) when a
    // one-character literal is assigned.
    s.Edit_Thermal_CLO = std::string("1");
    s.Edit_Thermal_MET = std::string("2");
    s.Edit_Thermal_WME = std::string("0");
    s.Edit_Thermal_MRT = "25";
    s.Edit_Thermal_RH = "60";
    s.Edit_Thermal_WVP = std::string("0");
    return s;
}

const char* Name(Dimension v) {
    switch (v) {
        case Dimension::RB_2D: return "RB_2D";
        case Dimension::RB_3D: return "RB_3D";
        case Dimension::RB_2D_3D: break;
    }
    return "RB_2D_3D";
}

const char* Name(SolutionMode v) {
    switch (v) {
        case SolutionMode::RB_Steady: return "RB_Steady";
        case SolutionMode::RB_Unsteady: return "RB_Unsteady";
        case SolutionMode::RB_Steady_Unsteady: break;
    }
    return "RB_Steady_Unsteady";
}

const char* Name(CpuMode v) {
    switch (v) {
        case CpuMode::RB_CPU_Single: return "RB_CPU_Single";
        case CpuMode::RB_CPU_Multi: return "RB_CPU_Multi";
        case CpuMode::RB_CPU_S_M: break;
    }
    return "RB_CPU_S_M";
}

const char* Name(MaaAlgorithm v) { return v == MaaAlgorithm::RB_MAA_1 ? "RB_MAA_1" : "RB_MAA_2"; }

const char* Name(PmvScope v) {
    return v == PmvScope::RB_Coordinate_Zone_All ? "RB_Coordinate_Zone_All" : "RB_Coordinate_Select";
}

}  // namespace hw
