// Random settings always compile. Two sources of settings: random click
// sequences on the form model (states a user can reach in the window) and
// random settings files (any combination the reader accepts). Each is generated
// by the headless generator and compiled against the UDF mock in every build
// flavour its dimension and CPU choices serve. Fixed seeds and counts, so a run
// is repeatable; HW_SWEEP_SETTINGS and HW_SWEEP_SEED change them for a longer
// run by hand.
//
// Left out by design, as the user completes or the case checks report them:
//  - the boundary profile frame ends in "F_PROFILE(f, t, i) = " for the user to
//    complete; the sweep completes it as a user would (kUserCompletes);
//  - typed text that is not C (names with spaces, IDs that are not numbers):
//    the texts typed here are C identifiers and digit strings only.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <string_view>
#include <sys/wait.h>
#include <variant>

#include "MatrixCases.h"
#include "vocabulary/Catalogue.h"
#include "settings/SettingsFields.h"
#include "settings/SettingsFile.h"
#include "form/FormModel.h"

namespace {

using namespace udf;
using hw::FormModel;
using hw::ListKind;
using hw::Settings;

// What the design leaves to the user, completed as a user would.
const std::pair<const char*, const char*> kUserCompletes[] = {
    {"F_PROFILE(f, t, i) = \r\n", "F_PROFILE(f, t, i) = 0.;\r\n"},
};

std::string CompleteForUser(std::string text, Target target) {
    for (const auto& [open, done] : kUserCompletes) {
        std::string from = open, to = done;
        if (target == Target::Linux) {  // LF line ends
            from.erase(from.size() - 2, 1);
            to.erase(to.size() - 2, 1);
        }
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// --- what a user types ---------------------------------------------------------

class Typist {
public:
    explicit Typist(std::mt19937& rng) : rng_(rng) {}

    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[Below(v.size())]; }

    std::string Id() { return Pick(std::vector<std::string>{"", "2", "3", "7", "9", "11", "12"}); }

    // An edit box's text: digits in the number-only boxes, otherwise an
    // identifier of its own (start-up name, a variant, or empty for the default).
    std::string Text(const std::string& field) {
        if (field.starts_with("Edit_Thermal_")) return Pick(std::vector<std::string>{"", "0", "1", "25", "60"});
        if (FormModel::IsNumbersOnly(field)) return Id();
        const std::string startup = hw::StartupSettings().*TextMember(field);
        if (startup.empty()) return Pick(std::vector<std::string>{"", "Case_B"});
        return Pick(std::vector<std::string>{startup, startup + "_B", ""});
    }

    // A category typed or picked: a label of any list, or nothing.
    std::string Category() {
        static const std::vector<std::string> all = [] {
            std::vector<std::string> v{""};
            for (ListKind g : hw::kListKinds)
                for (const auto& e : FormModel::PickListEntries(g)) v.push_back(e);
            return v;
        }();
        return Pick(all);
    }

private:
    static std::string Settings::*TextMember(const std::string& field) {
        for (const hw::SettingsField& f : hw::SettingsFields())
            if (f.name == field) return std::get<std::string Settings::*>(f.field);
        throw std::out_of_range(field);
    }
    std::mt19937& rng_;
};

// --- settings from clicks on the form model -------------------------------------

struct Candidate {
    Json settings;  // as the settings file holds them
    std::string how;  // the clicks, for the failure report
};

std::vector<std::string> EnabledOf(const FormModel& m, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names)
        if (m.IsEnabled(n)) out.push_back(n);
    return out;
}

Candidate ClickedState(std::mt19937& rng) {
    Typist t(rng);
    FormModel m;
    m.PrepareForm();
    std::string how;
    const int clicks = 4 + static_cast<int>(t.Below(40));
    for (int k = 0; k < clicks; ++k) {
        const size_t kind = t.Below(100);
        if (kind < 40) {
            const auto flags = EnabledOf(m, FormModel::FlagNames());
            if (flags.empty()) continue;
            const std::string& f = t.Pick(flags);
            m.SetFlag(f, !m.Flag(f));
            how += (m.Flag(f) ? " tick " : " untick ") + f;
        } else if (kind < 55) {
            const auto radios = EnabledOf(m, FormModel::RadioNames());
            if (radios.empty()) continue;
            const std::string& r = t.Pick(radios);
            m.Choose(r);
            how += " choose " + r;
        } else if (kind < 65) {
            const auto lists = EnabledOf(m, FormModel::DropDownNames());
            if (lists.empty()) continue;
            const std::string& l = t.Pick(lists);
            if (m.Items(l).empty()) continue;
            const int index = static_cast<int>(t.Below(m.Items(l).size()));
            m.UserSelect(l, index);
            how += " select " + l + "[" + std::to_string(index) + "]";
        } else if (kind < 75) {
            const auto edits = EnabledOf(m, FormModel::TextNames());
            if (edits.empty()) continue;
            const std::string& e = t.Pick(edits);
            std::string text = t.Text(e);
            how += " type " + e + "=\"" + text + "\"";
            m.SetText(e, std::move(text));
        } else if (kind < 99) {
            const ListKind g = hw::kListKinds[t.Below(3)];
            const std::string grid(FormModel::GridName(g));
            if (!m.IsEnabled(grid)) continue;
            const int rows = static_cast<int>(m.Rows(g).size());
            switch (t.Below(6)) {
                case 0:
                    m.AddRowClick(g);
                    how += " add " + grid;
                    break;
                case 1:
                    m.DeleteRowClick(g);
                    how += " del " + grid;
                    break;
                case 2:
                    m.AppendRowByKey(g);
                    how += " down-key " + grid;
                    break;
                case 3: {
                    m.SetCurrentRow(g, static_cast<int>(t.Below(rows)));
                    m.DeleteCurrentRowByKey(g);
                    how += " delete-key " + grid;
                    break;
                }
                default: {
                    const int row = static_cast<int>(t.Below(rows));
                    m.SetCurrentRow(g, row);
                    if (t.Chance(50)) {
                        m.SetCell(g, row, 0, t.Id());
                    } else if (m.HasPickList(g, row)) {
                        m.SetCell(g, row, 1, t.Pick(FormModel::PickListEntries(g)));
                    } else {
                        m.SetCell(g, row, 1, t.Category());
                    }
                    how += " cell " + grid + "[" + std::to_string(row) + "]";
                }
            }
        } else {
            m.ResetSettings();
            how += " reset";
        }
    }
    return {Json::parse(hw::SettingsToJson(m.settings())), how.substr(1)};
}

// --- random settings files --------------------------------------------------------

Candidate RandomFile(std::mt19937& rng) {
    Typist t(rng);
    Json s = Json::object();
    for (const hw::SettingsField& entry : hw::SettingsFields()) {
        if (!t.Chance(60)) continue;  // an absent key keeps the start-up value
        std::visit(
            [&, key = entry.name](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, bool Settings::*>) {
                    s[key] = t.Chance(50);
                } else if constexpr (std::is_same_v<F, std::string Settings::*>) {
                    s[key] = t.Text(key);
                } else if constexpr (std::is_same_v<F, std::vector<hw::IdRow> Settings::*>) {
                    Json rows = Json::array();
                    for (size_t k = 1 + t.Below(4); k > 0; --k)
                        rows.push_back(Json{{"FluentId", t.Id()}, {"Category", t.Category()}});
                    s[key] = rows;
                } else if constexpr (std::is_same_v<F, hw::SelectionField>) {
                    s[key] = t.Pick(f.entries());
                } else {
                    s[key] = f.values[t.Below(f.values.size())].first;
                }
            },
            entry.field);
    }
    return {s, "file"};
}

// --- the sweep --------------------------------------------------------------------------

struct Tally {
    int settings = 0, refused = 0, compiles = 0;
    std::vector<std::string> failures;
};

int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

void Check(const Candidate& c, bool mayBeRefused, const fs::path& dir, Tally& tally,
           std::set<std::pair<size_t, std::string>>& done) {
    const std::string stem = "s" + std::to_string(tally.settings++);
    const std::string shown = c.settings.dump() + (c.how == "file" ? "" : "\n  after:" + c.how);
    const CommandResult gen = Generate(c.settings, dir, stem);
    const int status = ExitStatus(gen.status);
    if (status == 2 && mayBeRefused && gen.output.find(stem + ".json") != std::string::npos) {
        ++tally.refused;
        return;
    }
    if (status != 0) {
        tally.failures.push_back("generator exit status " + std::to_string(status) + ": " + Head(gen.output, 5) +
                                 "  settings: " + shown);
        return;
    }
    const Settings s = hw::ParseSettings(c.settings.dump(), stem);
    const fs::path source = dir / (stem + ".c");
    const Target target = TargetOf(c.settings);
    const std::string text = CompleteForUser(ReadFile(source), target);
    WriteFile(source, text);
    const size_t hash = std::hash<std::string>{}(text);
    for (const Flavour& f : FlavoursFor(c.settings.value("Dimension", "RB_2D_3D"),
                                        c.settings.value("CpuMode", "RB_CPU_Multi"))) {
        if (!done.insert({hash, Name(f)}).second) continue;
        ++tally.compiles;
        const CommandResult r = CompileOnly(source, f, target);
        if (r.status == 0) continue;
        tally.failures.push_back("[" + Name(f) + (target == Target::Linux ? " linux" : "") + "] " +
                                 Head(r.output, 8) + "  settings: " + shown);
    }
    std::error_code ec;
    fs::remove(source, ec);
    fs::remove(dir / (stem + ".json"), ec);
}

void Sweep(const char* what, unsigned seed, int count, bool mayBeRefused,
           const std::function<Candidate(std::mt19937&)>& next) {
    seed = static_cast<unsigned>(EnvInt("HW_SWEEP_SEED", static_cast<int>(seed)));
    count = EnvInt("HW_SWEEP_SETTINGS", count);
    WorkDir dir(std::string("sweep-") + what);
    std::mt19937 rng(seed);
    Tally tally;
    std::set<std::pair<size_t, std::string>> done;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < count; ++k) Check(next(rng), mayBeRefused, dir.path(), tally, done);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("sweep %s (seed %u): %d settings, %d refused, %d compiles in %.1f s; %zu failures\n", what, seed,
                tally.settings, tally.refused, tally.compiles, seconds, tally.failures.size());
    std::string report;
    for (size_t k = 0; k < tally.failures.size() && k < 10; ++k) report += tally.failures[k] + "\n\n";
    if (tally.failures.size() > 10) report += "... and " + std::to_string(tally.failures.size() - 10) + " more\n";
    EXPECT_TRUE(tally.failures.empty()) << report;
}

// Counts fit a few minutes on two cores in the sanitizer build, both sweeps in
// parallel; each settings costs one generator run and up to six compiles.
TEST(Sweep, ClickedStatesCompile) {
    // The target is chosen from the menu, not on the form: every other state is
    // written for Linux.
    int k = 0;
    Sweep("clicks", 20261215u, 400, false, [&k](std::mt19937& rng) {
        Candidate c = ClickedState(rng);
        if (k++ % 2) c.settings["TargetPlatform"] = "Linux";
        return c;
    });
}

// A file may hold what the window never shows; the reader may refuse it, naming
// the file, and otherwise it compiles. TargetPlatform is one of the keys drawn,
// so both targets are built.
TEST(Sweep, RandomSettingsFilesCompileOrAreRefused) {
    Sweep("files", 4242u, 400, true, RandomFile);
}

}  // namespace
