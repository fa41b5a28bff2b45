#include "BenchSettings.h"

#include <vector>
#include <string>

#include "vocabulary/Catalogue.h"

namespace hwbench {
namespace {

// The sample set-up's categories, as indexes into each list's pick list in the
// order its rows are made (the zone list is not in pick-list order).
struct ListPattern {
    hw::ListKind scope;
    std::vector<int> categories;
    int firstId;
    int idCount;  // IDs per label in the sample set-up
};

const ListPattern kBoundary{hw::ListKind::Boundary, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                            12, 4};
const ListPattern kInterior{hw::ListKind::Interior, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 9, 3};
const ListPattern kZone{hw::ListKind::Zone, {6, 7, 8, 3, 4, 5, 0, 1, 2, 9, 10, 11}, 2, 4};

const std::string& Label(const ListPattern& p, int k) {
    static const std::vector<std::string> lists[] = {hw::PickList(hw::ListKind::Boundary), hw::PickList(hw::ListKind::Interior),
                                                      hw::PickList(hw::ListKind::Zone)};
    return lists[static_cast<int>(p.scope)][static_cast<size_t>(p.categories[static_cast<size_t>(k)])];
}

// Category as the outer loop, increasing IDs as the inner one, as the sample
// set-up makes its rows; more rows than the sample give each label more IDs.
std::vector<hw::IdRow> MakeRows(const ListPattern& p, int rows) {
    const int labelCount = static_cast<int>(p.categories.size());
    const int idsPerLabel = rows <= 0 ? p.idCount : (rows + labelCount - 1) / labelCount;
    const int count = rows <= 0 ? p.idCount * labelCount : rows;
    std::vector<hw::IdRow> out;
    out.reserve(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        out.push_back({std::to_string(p.firstId + k % idsPerLabel), Label(p, k / idsPerLabel)});
    return out;
}

hw::Selection Pick(const std::vector<std::string>& items, const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return {static_cast<int>(i), items[i]};
    return {0, items.at(0)};
}

}  // namespace

std::vector<hw::IdRow> SampleRows(hw::ListKind list, int rows) {
    switch (list) {
        case hw::ListKind::Boundary: return MakeRows(kBoundary, rows);
        case hw::ListKind::Interior: return MakeRows(kInterior, rows);
        case hw::ListKind::Zone: break;
    }
    return MakeRows(kZone, rows);
}

hw::Settings EveryOptionSettings(int rows) {
    hw::Settings s = hw::StartupSettings();
    s.CB_Energy = s.CB_Mass = s.CB_Speice = true;
    s.CB_Basic = s.CB_Assess = s.CB_Time = true;
    s.CB_Init = s.CB_Demand = s.CB_Execute_at_End = s.CB_Execute_at_Exit = s.CB_Deltat = true;

    const auto types = hw::SourceTargetTypes();
    s.CB_Boundary_Profile = true;
    s.CB_BP_Define_Value = s.CB_BP_Face_Position = s.CB_BP_Weighted = s.CB_BP_Define_ID = true;
    s.Edit_BP_Source = "12";
    s.CB_BP_Type_Source = Pick(types, Label(kBoundary, 11));  // face mean temperature

    s.CB_Adjust = true;
    s.Edit_Adjust_Source = std::string("9");  // a short literal trips a false -Wrestrict in GCC 12
    s.CB_Adjust_Type_Source = Pick(types, Label(kInterior, 5));  // face mean temperature
    s.Edit_Adjust_Target = std::string("2");
    s.CB_Adjust_Type_Target = Pick(types, Label(kZone, 0));  // cell mean temperature

    s.CB_MAA = true;
    s.CB_Coordinate = true;  // start-up selection: cell PMV over all zones

    s.CB_VL_BC = s.CB_VL_Interior = s.CB_VL_Zone = true;
    s.VL_BC = SampleRows(hw::ListKind::Boundary, rows);
    s.VL_Interior = SampleRows(hw::ListKind::Interior, rows);
    s.VL_Zone = SampleRows(hw::ListKind::Zone, rows);
    return s;
}

}  // namespace hwbench
