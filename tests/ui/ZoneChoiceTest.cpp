// Zones of a read case sorted to the ID lists, filtered and named, and IDs
// added to the form model's lists from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "RecordingNotifier.h"
#include "generator/Driver.h"
#include "settings/SettingsFields.h"
#include "settings/SettingsFile.h"
#include "form/FormModel.h"
#include "form/ZoneChoice.h"

namespace {

using hw::FormModel;
using hw::IdRow;
using hw::ListKind;
using hw::Zone;

hw::CaseZones Office() { return hw::ReadZones(HW_ZONE_FIXTURES "/office-text.cas"); }

std::vector<int> Ids(const std::vector<const Zone*>& zones) {
    std::vector<int> ids;
    for (const Zone* z : zones) ids.push_back(z->id);
    return ids;
}

std::vector<std::string> IdsOf(const std::vector<IdRow>& rows) {
    std::vector<std::string> ids;
    for (const IdRow& r : rows) ids.push_back(r.FluentId);
    return ids;
}

TEST(ZoneChoice, EachZoneFitsOneListByItsKind) {
    const hw::CaseZones office = Office();
    EXPECT_EQ(Ids(hw::ZonesFor(office, ListKind::Zone)), (std::vector<int>{2, 3}));
    EXPECT_EQ(Ids(hw::ZonesFor(office, ListKind::Interior)), (std::vector<int>{4, 5}));
    EXPECT_EQ(Ids(hw::ZonesFor(office, ListKind::Boundary)), (std::vector<int>{6, 7, 8, 11}));
    // The type decides between the face lists, whatever the name says.
    EXPECT_EQ(hw::ListFor(Zone{9, "interior-like", "wall", false, 1}), ListKind::Boundary);
    EXPECT_EQ(hw::ListFor(Zone{9, "", "interior", false, 1}), ListKind::Interior);
    EXPECT_EQ(hw::ListFor(Zone{9, "", "interior", true, 1}), ListKind::Zone);
}

TEST(ZoneChoice, LabelsAndFilter) {
    EXPECT_EQ(hw::ZoneLabel(Zone{12, "inlet", "velocity-inlet", false, 1}), "12  inlet (velocity-inlet)");
    EXPECT_EQ(hw::ZoneLabel(Zone{12, "", "wall", false, 1}), "12  (wall)");
    EXPECT_EQ(hw::ZoneLabel(Zone{12, "inlet", "", false, 1}), "12  inlet");
    EXPECT_EQ(hw::ZoneLabel(Zone{12, "", "", false, 1}), "12");

    const Zone supply{6, "Supply", "velocity-inlet", false, 1};
    const struct {
        const char* filter;
        bool matches;
    } cases[] = {{"", true}, {"  ", true}, {"6", true}, {"sup", true}, {"SUPPLY", true}, {"Inlet", true},
                 {" ply ", true}, {"7", false}, {"outlet", false}, {"supply-x", false}};
    for (const auto& c : cases) EXPECT_EQ(hw::ZoneMatches(supply, c.filter), c.matches) << c.filter;
}

TEST(ZoneChoice, FindZonePrefersTheListsKind) {
    hw::CaseZones zones;
    zones.zones = {{4, "room", "fluid", true, 10}, {4, "room-faces", "interior", false, 5},
                   {6, "supply", "velocity-inlet", false, 1}};
    EXPECT_EQ(hw::FindZone(zones, "4", ListKind::Zone)->name, "room");
    EXPECT_EQ(hw::FindZone(zones, " 4 ", ListKind::Interior)->name, "room-faces");
    // A zone of another kind is still found, so its kind can be shown.
    EXPECT_EQ(hw::FindZone(zones, "6", ListKind::Zone)->name, "supply");
    // Only a plain decimal names a zone, as C reads the ID in the generated file.
    for (const char* text : {"", "5", "06", "6a", "-6", "x", "99999999999", "+6", "0x6", "6.0", "6e0"})
        EXPECT_EQ(hw::FindZone(zones, text, ListKind::Boundary), nullptr) << text;
}

TEST(ZoneChoice, AddIdsFillsTheEmptyRowThenAppendsWithoutDuplicates) {
    FormModel m;
    m.PrepareForm();
    EXPECT_EQ(m.AddIds(ListKind::Boundary, {"6", "7"}), 2);
    EXPECT_EQ(IdsOf(m.Rows(ListKind::Boundary)), (std::vector<std::string>{"6", "7"}));
    for (int r = 0; r < 2; ++r) EXPECT_TRUE(m.HasPickList(ListKind::Boundary, r)) << r;
    EXPECT_EQ(m.CurrentRow(ListKind::Boundary), 1);

    // IDs already there, in any row, are skipped; so are empty ones.
    EXPECT_EQ(m.AddIds(ListKind::Boundary, {"7", "", "8", "6", "8"}), 1);
    EXPECT_EQ(IdsOf(m.Rows(ListKind::Boundary)), (std::vector<std::string>{"6", "7", "8"}));
    EXPECT_EQ(m.CurrentRow(ListKind::Boundary), 2);

    // The current row is filled only when it is empty, as 添加行 does.
    m.SetCell(ListKind::Boundary, 2, 1, "面平均温度(K)");
    m.AddRowClick(ListKind::Boundary);
    m.SetCurrentRow(ListKind::Boundary, 3);
    EXPECT_EQ(m.AddIds(ListKind::Boundary, {"11"}), 1);
    EXPECT_EQ(m.Rows(ListKind::Boundary).size(), 4u);
    EXPECT_EQ(m.Rows(ListKind::Boundary)[3], (IdRow{"11", ""}));
    EXPECT_EQ(m.Rows(ListKind::Boundary)[2], (IdRow{"8", "面平均温度(K)"}));

    // Other lists are untouched, and nothing added leaves the list as it was.
    EXPECT_EQ(m.Rows(ListKind::Zone), (std::vector<IdRow>{IdRow{}}));
    EXPECT_EQ(m.AddIds(ListKind::Zone, {}), 0);
    EXPECT_EQ(m.Rows(ListKind::Zone), (std::vector<IdRow>{IdRow{}}));
    EXPECT_EQ(m.CurrentRow(ListKind::Zone), 0);
}

// The read case's path is a settings key no control holds: it is saved and
// read back, and the generated file does not change by a byte with it.
TEST(ZoneChoice, CaseFileIsSavedAndGeneratesNothing) {
    for (std::string_view name : FormModel::NonControlFields()) {
        EXPECT_NO_THROW(hw::FieldOf(name)) << name;
        EXPECT_EQ(hw::ControlNamed(name), std::nullopt) << name;
    }
    FormModel m;
    m.PrepareForm();
    m.LoadSampleSetup();
    hw::Settings without = m.settings();
    m.SetCaseFile("/cases/办公室 \"A\".cas");
    const hw::Settings with = m.settings();
    EXPECT_EQ(hw::ParseSettings(hw::SettingsToJson(with), "x.json"), with);
    EXPECT_EQ(hw::ParseSettings(hw::SettingsToJson(without), "x.json").CaseFile, "");

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hw_casefile_test_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    hw::RecordingNotifier notes;
    hw::GenerateTo(without, notes, (dir / "without.c").string());
    hw::GenerateTo(with, notes, (dir / "with.c").string());
    const auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string a = read(dir / "without.c");
    EXPECT_GT(a.size(), 1000u);
    EXPECT_EQ(a, read(dir / "with.c"));
    std::filesystem::remove_all(dir);
}

}  // namespace
