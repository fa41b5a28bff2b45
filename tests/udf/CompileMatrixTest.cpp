// Every generated file compiles in every build flavour its settings serve:
// the 2D and 3D serial builds, the compute-node and the host build.
#include <gtest/gtest.h>

#include <set>

#include "MatrixCases.h"

namespace {

using namespace udf;

// A profile frame with "assign a value" ends in an assignment the user
// completes; the matrix completes it as a user would before compiling.
std::string CompleteUserFrame(std::string text, Target target) {
    const std::string end = target == Target::Linux ? "\n" : "\r\n";
    const std::string open = "F_PROFILE(f, t, i) = " + end;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at))
        text.replace(at, open.size(), "F_PROFILE(f, t, i) = 0.;" + end);
    return text;
}

// Every group for each target: "pmv" builds the Windows files, "pmv_linux" the Linux ones.
constexpr std::string_view kLinuxSuffix = "_linux";

std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (const auto& g : MatrixGroups()) names.push_back(g.name);
    for (const auto& g : MatrixGroups()) names.push_back(g.name + std::string(kLinuxSuffix));
    return names;
}

class CompileMatrix : public testing::TestWithParam<std::string> {};

TEST_P(CompileMatrix, EveryFlavourCompiles) {
    const Target target = GetParam().ends_with(kLinuxSuffix) ? Target::Linux : Target::Windows;
    const std::string groupName =
        target == Target::Linux ? GetParam().substr(0, GetParam().size() - kLinuxSuffix.size()) : GetParam();
    MatrixGroup group;
    for (auto& g : MatrixGroups())
        if (g.name == groupName) group = g;
    ASSERT_FALSE(group.cases.empty());
    if (target == Target::Linux)
        for (MatrixCase& c : group.cases) c.settings = ForLinux(c.settings);

    WorkDir dir("matrix-" + GetParam());
    std::string failures;
    int compiles = 0;
    // Settings that differ only in what a file does not depend on give the
    // same bytes; each text is compiled once per flavour.
    std::set<std::pair<size_t, std::string>> done;
    for (size_t k = 0; k < group.cases.size(); ++k) {
        const MatrixCase& c = group.cases[k];
        const std::string stem = "case" + std::to_string(k);
        const CommandResult gen = Generate(c.settings, dir.path(), stem);
        if (gen.status != 0) {
            failures += c.name + ": generator failed:\n" + gen.output + "\n";
            continue;
        }
        const fs::path source = dir.path() / (stem + ".c");
        const std::string text = CompleteUserFrame(ReadFile(source), target);
        WriteFile(source, text);
        const size_t hash = std::hash<std::string>{}(text);
        for (const Flavour& f : c.flavours) {
            if (!done.insert({hash, Name(f)}).second) continue;
            ++compiles;
            const CommandResult r = CompileOnly(source, f, target);
            if (r.status == 0) continue;
            failures += c.name + " [" + Name(f) + "] (" + source.string() + "):\n" + Head(r.output) + "\n";
        }
    }
    EXPECT_TRUE(failures.empty()) << failures;
    std::printf("%zu settings, %d compiles\n", group.cases.size(), compiles);
}

INSTANTIATE_TEST_SUITE_P(Udf, CompileMatrix, testing::ValuesIn(GroupNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
