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

Settings StartupSettings() {
    Settings s;
    for (const SettingsField& f : SettingsFields())
        if (std::holds_alternative<SelectionField>(f.field)) ApplyStart(s, f);
    return s;
}

}  // namespace hw
