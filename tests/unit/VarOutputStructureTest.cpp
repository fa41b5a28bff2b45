// Over every combination of CB_Basic, CpuMode, Dimension and SolutionMode (lists
// and CB_Assess on), the whole generated function pairs every #if with one
// #endif and closes every brace it opens.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "TestSupport.h"
#include "generator/Writers.h"

namespace {

using hw::Settings;

struct Balance {
    int openIfs = 0;
    int deepestIf = 0;
    int braces = 0;
    bool ifBelowZero = false;
    bool braceBelowZero = false;
};

// Braces inside string and character literals and comments do not count.
Balance Measure(const std::string& text) {
    Balance b;
    size_t from = 0;
    for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
        const std::string line = text.substr(from, at - from);
        if (line.starts_with("#if")) {
            ++b.openIfs;
            b.deepestIf = std::max(b.deepestIf, b.openIfs);
        } else if (line.starts_with("#endif")) {
            if (--b.openIfs < 0) b.ifBelowZero = true;
        }
        if (line.starts_with("#")) continue;
        char quote = 0;
        for (size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            if (quote) {
                if (c == '\\') ++k;
                else if (c == quote) quote = 0;
                continue;
            }
            if (c == '"' || c == '\'') quote = c;
            else if (c == '/' && k + 1 < line.size() && line[k + 1] == '/') break;
            else if (c == '{') ++b.braces;
            else if (c == '}' && --b.braces < 0) b.braceBelowZero = true;
        }
    }
    return b;
}

using Combination = std::tuple<bool, hw::CpuMode, hw::Dimension, hw::SolutionMode>;

class VarOutputStructure : public testing::TestWithParam<Combination> {};

TEST_P(VarOutputStructure, EveryIfHasOneEndifAndEveryBraceCloses) {
    const auto [basic, cpu, dim, mode] = GetParam();
    Settings s = hw::StartupSettings();
    s.CB_Basic = basic;
    s.cpuMode = cpu;
    s.dimension = dim;
    s.solutionMode = mode;
    s.CB_Assess = s.CB_Energy = s.CB_Mass = s.CB_MAA = s.CB_Speice = true;
    s.CB_VL_BC = s.CB_VL_Interior = s.CB_VL_Zone = true;
    s.VL_BC = {{"3", "面平均温度(K)"}, {"", ""}, {"4", "面最高全压(Pa)"}};
    s.VL_Interior = {{"5", "面最低温度(K)"}};
    s.VL_Zone = {{"2", "体平均温度(K)"}, {"6", "体最小空气龄(s)"}};
    const std::string text = hwtest::Section(s, hw::EmitVarOutputFunction);
    const Balance b = Measure(text);
    EXPECT_EQ(b.openIfs, 0);
    EXPECT_FALSE(b.ifBelowZero);
    EXPECT_EQ(b.braces, 0);
    EXPECT_FALSE(b.braceBelowZero);
    EXPECT_TRUE(text.ends_with("}\r\n") || text.find("\r\n}\r\n") != std::string::npos);
    // The host guard of the declarations exists exactly in the parallel variants.
    EXPECT_EQ(text.find("#if !RP_HOST") != std::string::npos, cpu != hw::CpuMode::RB_CPU_Single);
}

INSTANTIATE_TEST_SUITE_P(
    AllCombinations, VarOutputStructure,
    testing::Combine(testing::Bool(),
                     testing::Values(hw::CpuMode::RB_CPU_Single, hw::CpuMode::RB_CPU_Multi, hw::CpuMode::RB_CPU_S_M),
                     testing::Values(hw::Dimension::RB_2D, hw::Dimension::RB_3D, hw::Dimension::RB_2D_3D),
                     testing::Values(hw::SolutionMode::RB_Steady, hw::SolutionMode::RB_Unsteady,
                                     hw::SolutionMode::RB_Steady_Unsteady)));

// The part this file writes, alone, leaves exactly the host guard open (the tail closes it).
TEST(VarOutputStructureHead, ComputationBlockLeavesOnlyTheHostGuardOpen) {
    for (bool basic : {false, true})
        for (auto cpu : {hw::CpuMode::RB_CPU_Single, hw::CpuMode::RB_CPU_S_M})
            for (auto dim : {hw::Dimension::RB_2D, hw::Dimension::RB_2D_3D}) {
                Settings s = hw::StartupSettings();
                s.CB_Basic = basic;
                s.cpuMode = cpu;
                s.dimension = dim;
                s.CB_Assess = s.CB_Energy = s.CB_Mass = s.CB_MAA = s.CB_Speice = s.CB_Coordinate = true;
                s.CB_Coordinate_Type_Source = {0, "面PMV"};
                s.CB_VL_BC = s.CB_VL_Interior = s.CB_VL_Zone = true;
                s.VL_BC = {{"3", "面最低全压(Pa)"}};
                s.VL_Zone = {{"2", "体最大密度(kg/m^3)"}};
                const std::string whole = hwtest::Section(s, hw::EmitVarOutputFunction);
                const std::string tail = hwtest::Section(s, hw::EmitVarOutputTail);
                const Balance b = Measure(whole.substr(0, whole.size() - tail.size()));
                EXPECT_EQ(b.openIfs, cpu == hw::CpuMode::RB_CPU_Single ? 0 : 1);
                EXPECT_FALSE(b.ifBelowZero);
                EXPECT_EQ(b.braces, 1);  // the function's own
                EXPECT_FALSE(b.braceBelowZero);
            }
}

}  // namespace
