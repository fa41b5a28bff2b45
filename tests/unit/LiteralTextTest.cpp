// Typed text inside generated wide string literals: a Windows folder or a quote
// must reach the solver as typed, not end the literal or turn into an escape.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "generator/Writers.h"

namespace {

TEST(LiteralText, EscapesOnlyBackslashAndQuote) {
    const auto escaped = [](std::string_view typed) {
        std::string out;
        hw::AppendTyped(out, typed);
        return out;
    };
    EXPECT_EQ(escaped("Output_Zone_Vars"), "Output_Zone_Vars");
    EXPECT_EQ(escaped("D:\\temp\\room"), "D:\\\\temp\\\\room");
    EXPECT_EQ(escaped("a\"b"), "a\\\"b");
    EXPECT_EQ(escaped("上部温度(K)"), "上部温度(K)");
}

TEST(LiteralText, FilePrefixesAndColumnLabelsAreEscaped) {
    hw::Settings s = hw::StartupSettings();
    s.CB_VL_Zone = true;
    s.Edit_Output_Zone = "D:\\temp\\room";
    s.VL_Zone = {{"2", "体平均温度\"(K)"}};
    const std::string text = hwtest::Section(s, hw::EmitVarOutputFunction);
    EXPECT_NE(text.find("wchar_t file_name_zone_on_demand[] = L\"D:\\\\temp\\\\room_On_Demand.xls\";"), std::string::npos);
    EXPECT_NE(text.find("wchar_t file_name_zone_execute_at_end[] = L\"D:\\\\temp\\\\room_Execute_at_End.xls\";"),
              std::string::npos);
    EXPECT_NE(text.find("ID2-体平均温度\\\"(K)\\t"), std::string::npos);
    EXPECT_EQ(text.find("D:\\temp"), std::string::npos);
}

}  // namespace
