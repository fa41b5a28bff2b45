// Material for showing that a change of the code changes no behaviour: built
// before and after the change, its outputs are compared byte for byte.
//
//   hw_identity files DIR COUNT SEED   random settings files (clicked states and
//                                      random files, with odd texts) into DIR
//   hw_identity clicks COUNT SEED      random click sequences on the form model;
//                                      after every click, every value, enabled
//                                      state, drop-down entry and pick list
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "RandomSettings.h"

namespace {

using sweep::SettingsJson;

// Texts a user may type anywhere: Chinese, spaces, quotes, backslashes, leading
// zeros, numbers that are not whole.
const std::vector<std::string> kOddTexts = {"", "温度 测试", "a b", "名字\"引号", "D:\\结果\\房间", "007", "08",
                                            "1.5", "-3", " 12 ", "x%d", "😀", "PMV_PPD", "ON_DEMAND_PMV_PPD"};

SettingsJson WithOddTexts(SettingsJson s, sweep::Typist& t) {
    for (auto& [key, value] : s.items()) {
        if (value.is_string() && key.starts_with("Edit_") && t.Chance(15)) value = t.Pick(kOddTexts);
        if (value.is_array())
            for (auto& row : value)
                if (t.Chance(10)) row["FluentId"] = t.Pick(kOddTexts);
    }
    return s;
}

int Files(const std::filesystem::path& dir, int count, unsigned seed) {
    std::mt19937 rng(seed);
    sweep::Typist t(rng);
    std::filesystem::create_directories(dir);
    for (int k = 0; k < count; ++k) {
        const sweep::Candidate c = k % 2 ? sweep::RandomFile(rng) : sweep::ClickedState(rng);
        const SettingsJson s = t.Chance(50) ? WithOddTexts(c.settings, t) : c.settings;
        char name[32];
        std::snprintf(name, sizeof name, "s%04d.json", k);
        std::ofstream(dir / name) << s.dump(1) << "\n";
    }
    return 0;
}

void Dump(const hw::FormModel& m, const std::string& how) {
    std::string out = "after:" + how + "\n";
    out += hw::SettingsToJson(m.settings());
    out += "enabled:";
    for (const std::string& name : hw::FormModel::ControlNames()) out += m.IsEnabled(name) ? '1' : '0';
    out += "\n";
    for (const std::string& name : hw::FormModel::DropDownNames()) {
        out += name + ":" + std::to_string(m.Selected(name).index) + ":" + m.Selected(name).text + ":";
        for (const std::string& item : m.Items(name)) out += item + "|";
        out += "\n";
    }
    for (hw::ListKind g : hw::kListKinds) {
        out += std::string(hw::FormModel::GridName(g)) + " current " + std::to_string(m.CurrentRow(g)) + " picks ";
        for (int row = 0; row < static_cast<int>(m.Rows(g).size()); ++row) out += m.HasPickList(g, row) ? '1' : '0';
        out += "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int Clicks(int count, unsigned seed) {
    std::mt19937 rng(seed);
    for (int k = 0; k < count; ++k) {
        std::printf("sequence %d\n", k);
        // Every third sequence starts from an opened file.
        if (k % 3 == 2) {
            const sweep::Candidate file = sweep::RandomFile(rng);
            hw::Settings opened;
            try {
                opened = hw::ParseSettings(file.settings.dump(), "random.json");
            } catch (const std::exception& e) {
                std::printf("refused: %s\n", e.what());
                continue;
            }
            sweep::ClickedState(rng, Dump, &opened);
        } else {
            sweep::ClickedState(rng, Dump);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "files" && argc == 5)
        return Files(argv[2], std::atoi(argv[3]), static_cast<unsigned>(std::atol(argv[4])));
    if (mode == "clicks" && argc == 4) return Clicks(std::atoi(argv[2]), static_cast<unsigned>(std::atol(argv[3])));
    std::fprintf(stderr, "usage: hw_identity files DIR COUNT SEED | hw_identity clicks COUNT SEED\n");
    return 2;
}
