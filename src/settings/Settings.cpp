#include "settings/Settings.h"

#include "settings/SettingsFields.h"
#include "vocabulary/Catalogue.h"

namespace hw {

bool Settings::PmvTypeSelected() const { return FindPmvQuantity(CB_Coordinate_Type_Source.text) != nullptr; }

bool Settings::FacePmvSelected() const {
    const PmvQuantity* q = FindPmvQuantity(CB_Coordinate_Type_Source.text);
    return q && q->side == Side::Face;
}

const ListMembers& MembersOf(ListKind list) {
    static const ListMembers members[] = {
        {&Settings::CB_VL_BC, &Settings::VL_BC, &Settings::Edit_Output_BC},
        {&Settings::CB_VL_Interior, &Settings::VL_Interior, &Settings::Edit_Output_Interior},
        {&Settings::CB_VL_Zone, &Settings::VL_Zone, &Settings::Edit_Output_Zone},
    };
    return members[static_cast<int>(list)];
}

bool Settings::Ticked(ListKind list) const { return this->*MembersOf(list).ticked; }
const std::vector<IdRow>& Settings::Rows(ListKind list) const { return this->*MembersOf(list).rows; }
std::vector<IdRow>& Settings::Rows(ListKind list) { return this->*MembersOf(list).rows; }
const std::string& Settings::FilePrefix(ListKind list) const { return this->*MembersOf(list).filePrefix; }

Settings FormDefaults() { return Settings{}; }

Settings StartupSettings() {
    Settings s;
    for (const SettingsField& f : SettingsFields())
        if (std::holds_alternative<SelectionField>(f.field)) ApplyStart(s, f);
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
