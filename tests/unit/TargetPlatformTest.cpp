// The target platform: the settings key, and the Linux file's bytes against the
// Windows file of the same settings.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestSupport.h"
#include "settings/SettingsFile.h"

namespace {

using hw::Settings;
using hw::TargetPlatform;

Settings EverythingTicked(hw::Dimension dimension, hw::CpuMode cpu, TargetPlatform target) {
    Settings s = hw::StartupSettings();
    s.CB_Basic = s.CB_Assess = s.CB_Speice = s.CB_MAA = s.CB_Time = true;
    s.CB_Init = s.CB_Demand = s.CB_Execute_at_End = s.CB_Deltat = true;
    s.CB_Boundary_Profile = s.CB_Adjust = s.CB_Coordinate = true;
    s.CB_VL_BC = s.CB_VL_Interior = s.CB_VL_Zone = true;
    s.VL_BC = {{"5", "面平均温度(K)"}, {"", ""}, {"7", "面质量流量(kg/s)"}};
    s.VL_Interior = {{"9", "面平均温度(K)"}};
    s.VL_Zone = {{"2", "体平均温度(K)"}, {"3", "体最高温度(K)"}};
    s.Edit_Output_Zone = "D:\\results\\区域";
    s.dimension = dimension;
    s.cpuMode = cpu;
    s.targetPlatform = target;
    return s;
}

TEST(TargetPlatformSetting, AbsentIsWindowsAndTheChoiceIsSaved) {
    EXPECT_EQ(hw::ParseSettings("{}", "x.json").targetPlatform, TargetPlatform::Windows);
    EXPECT_EQ(hw::ParseSettings(R"({"TargetPlatform": "Windows"})", "x.json"), hw::StartupSettings());
    const Settings forLinux = hw::ParseSettings(R"({"TargetPlatform": "Linux"})", "x.json");
    EXPECT_EQ(forLinux.targetPlatform, TargetPlatform::Linux);
    const std::string saved = hw::SettingsToJson(forLinux);
    EXPECT_NE(saved.find("\n  \"TargetPlatform\": \"Linux\""), std::string::npos) << saved;
    EXPECT_EQ(hw::ParseSettings(saved, "x.json"), forLinux);
    for (const char* bad : {R"({"TargetPlatform": "linux"})", R"({"TargetPlatform": "macOS"})",
                            R"({"TargetPlatform": true})"}) {
        try {
            hw::ParseSettings(bad, "x.json");
            ADD_FAILURE() << bad << " was accepted";
        } catch (const hw::SettingsError& e) {
            EXPECT_STREQ(e.what(), "x.json: key \"TargetPlatform\": expected one of \"Windows\", \"Linux\"");
        }
    }
}

// The Windows file (decoded, LF) with the Linux target's fragments put in.
std::string AsLinuxFragments(std::string text) {
    const auto replaceAll = [&text](const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    text = std::regex_replace(text,
                              std::regex("swprintf\\(wstr2, ([0-9]+), (.*)\\);\n\t*"
                                         "fwrite\\(wstr2, sizeof\\(wchar_t\\), wcslen\\(wstr2\\), fr\\);"),
                              "Write_UTF16LE(wstr2, swprintf(wstr2, $1, $2), fr);");
    text = std::regex_replace(text, std::regex("wchar_t (file_name_[a-z_]+)\\[\\] = L\""), "char $1[] = \"");
    replaceAll("fwrite(wstr1, sizeof(wchar_t), wcslen(wstr1), fr);", "Write_UTF16LE(wstr1, (int)wcslen(wstr1), fr);");
    replaceAll("_wfopen(", "fopen(");
    replaceAll(", L\"wb+\");", ", \"wb+\");");
    replaceAll(", L\"ab+\");", ", \"ab+\");");
    replaceAll("%.24hs", "%.24s");
    return text;
}

// UTF-8 without a mark, LF only, ISO C calls only, and otherwise the Windows
// file's text: the target changes the file calls, the wide formats and the
// writing of the units, nothing else.
TEST(TargetPlatformFile, LinuxIsTheWindowsTextWithItsFileCalls) {
    struct Case {
        hw::Dimension dimension;
        hw::CpuMode cpu;
    };
    const Case cases[] = {{hw::Dimension::RB_3D, hw::CpuMode::RB_CPU_Single},
                          {hw::Dimension::RB_2D, hw::CpuMode::RB_CPU_Multi},
                          {hw::Dimension::RB_2D_3D, hw::CpuMode::RB_CPU_S_M}};
    for (const Case& c : cases) {
        const std::string windows =
            hwtest::GenerateText(EverythingTicked(c.dimension, c.cpu, TargetPlatform::Windows));
        std::string text = hwtest::GenerateBytes(EverythingTicked(c.dimension, c.cpu, TargetPlatform::Linux));
        SCOPED_TRACE(hw::Name(c.dimension) + std::string(" ") + hw::Name(c.cpu));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_EQ(text.back(), '\n');
        EXPECT_NE(text.find("\"D:\\\\results\\\\区域_On_Demand.xls\""), std::string::npos);
        for (const char* gone : {"_wfopen", "%hs", "sizeof(wchar_t)", "L\"wb+\"", "L\"ab+\""})
            EXPECT_EQ(text.find(gone), std::string::npos) << gone;
        // The writer of the units stands once, right before the data output function.
        const std::string writer = "static void Write_UTF16LE(";
        const size_t support = text.find("//以UTF-16LE");
        ASSERT_NE(support, std::string::npos);
        EXPECT_EQ(text.find(writer), text.rfind(writer));
        const size_t head = text.find("\nvoid Var_Output_Data_Function(", support);
        ASSERT_NE(head, std::string::npos);
        text.erase(support, head + 1 - support);
        // So do the lines that keep -Wall quiet about the declarations one build
        // does not use, after the includes, before any code.
        const std::string quiet = "//各函数的变量为串行, 节点(node)与主机(host)版本共用, 各版本只用到其中一部分\n"
                                  "#pragma GCC diagnostic ignored \"-Wunused-variable\"\n"
                                  "#pragma GCC diagnostic ignored \"-Wunused-but-set-variable\"\n";
        const size_t at = text.find(quiet);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(text.find('{'), text.find('{', at));
        text.erase(at, quiet.size());
        EXPECT_EQ(text, AsLinuxFragments(windows));
    }
}

}  // namespace
