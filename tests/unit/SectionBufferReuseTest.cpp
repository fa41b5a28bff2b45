// The driver keeps its section buffers between sections and generations; no
// text may carry over from one section or generation into the next.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "vocabulary/Catalogue.h"
#include "generator/Writers.h"

namespace {

hw::Settings LargeSettings() {
    hw::Settings s = hw::StartupSettings();
    s.CB_Basic = s.CB_Assess = s.CB_MAA = true;
    s.CB_VL_BC = s.CB_VL_Zone = true;
    s.VL_BC.assign(300, hw::IdRow{"12", hw::PickList(hw::ListKind::Boundary).front()});
    s.VL_Zone.assign(300, hw::IdRow{"2", hw::PickList(hw::ListKind::Zone).front()});
    return s;
}

TEST(SectionBufferReuse, NoTextCarriesOverBetweenGenerations) {
    const hw::Settings small = hw::StartupSettings();  // the include lines only
    const std::string expectedSmall = hw::ToNarrow(hwtest::Section(small, hw::EmitIncludes));
    const std::string first = hwtest::GenerateBytes(small);
    EXPECT_EQ(first, expectedSmall);

    const std::string large = hwtest::GenerateBytes(LargeSettings());
    EXPECT_GT(large.size(), 100 * expectedSmall.size());
    EXPECT_EQ(hwtest::GenerateBytes(small), expectedSmall);  // after a much larger generation
    EXPECT_EQ(hwtest::GenerateBytes(LargeSettings()), large);
}

TEST(SectionBufferReuse, ConversionIntoAUsedBufferReplacesItsText) {
    std::string out = "left over from an earlier, longer section";
    hw::ToNarrow("int i;\r\n//\xE4\xBD\x93\r\n", out);
    EXPECT_EQ(out, "int i;\r\n//\xCC\xE5\r\n");
    hw::ToNarrow("", out);
    EXPECT_EQ(out, "");
}

TEST(SectionBufferReuse, RecycledWriterStartsEmpty) {
    hw::CodeWriter w(hw::Dimension::RB_3D, std::string("stale text"));
    w.line(1, "x;");
    EXPECT_EQ(w.text(), "\tx;\r\n");
}

}  // namespace
