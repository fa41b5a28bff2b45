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
#include "RandomSettings.h"
#include "settings/SettingsFile.h"

namespace {

using namespace udf;
using hw::Settings;
using sweep::Candidate;
using sweep::ClickedState;
using sweep::RandomFile;

// What the design leaves to the user, completed as a user would.
const std::pair<const char*, const char*> kUserCompletes[] = {
    {"F_PROFILE(f, t, i) = \r\n", "F_PROFILE(f, t, i) = 0.;\r\n"},
};

std::string CompleteForUser(std::string text) {
    for (const auto& [open, done] : kUserCompletes) {
        const std::string from = open, to = done;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return text;
}

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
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
    const std::string text = CompleteForUser(ReadFile(source));
    WriteFile(source, text);
    const size_t hash = std::hash<std::string>{}(text);
    for (const Flavour& f : FlavoursFor(c.settings.value("Dimension", "RB_2D_3D"),
                                        c.settings.value("CpuMode", "RB_CPU_Multi"))) {
        if (!done.insert({hash, Name(f)}).second) continue;
        ++tally.compiles;
        const CommandResult r = CompileOnly(source, f);
        if (r.status == 0) continue;
        tally.failures.push_back("[" + Name(f) + "] " + Head(r.output, 8) + "  settings: " + shown);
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
    Sweep("clicks", 20261215u, 400, false, [](std::mt19937& rng) { return ClickedState(rng); });
}

// A file may hold what the window never shows; the reader may refuse it, naming
// the file, and otherwise it compiles.
TEST(Sweep, RandomSettingsFilesCompileOrAreRefused) {
    Sweep("files", 4242u, 400, true, RandomFile);
}

}  // namespace
