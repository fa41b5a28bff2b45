// The narrow text on Windows: the ANSI code page, which the test run sets to
// 936 (Chinese), must give the bytes iconv's GBK gives elsewhere.
#include <gtest/gtest.h>

#include <windows.h>

#include "generator/OutputFile.h"

namespace {

TEST(WindowsCodePage, NarrowTextMatchesGbk) {
    ASSERT_EQ(GetACP(), 936u) << "these tests run with the Chinese ANSI code page (scripts/test-windows.sh sets it)";
    struct Case {
        const char* utf8;
        const char* narrow;
    };
    const Case cases[] = {
        {"room_1 \\\"x\"", "room_1 \\\"x\""},
        {"\xe4\xb8\xad\xe6\x96\x87 \xe4\xb8\x8a", "\xd6\xd0\xce\xc4 \xc9\xcf"},      // 中文 上
        {"\xe2\x82\xac\xc2\xb7\xe2\x80\x94\xef\xbd\x9e\xc3\xa9", "\x80\xa1\xa4\xa1\xaa\xa1\xab\xa8\xa6"},
        // outside GBK: one '?' each, an emoji (a surrogate pair) too, no look-alikes
        {"a\xf0\x9f\x98\x80" "b\xc3\x9f\xe2\x80\xa2\xe3\x83\xbb\xc2\xa0" "c", "a?b????c"},
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", "??"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hw::ToNarrow(c.utf8), c.narrow) << c.utf8;
    EXPECT_EQ(hw::FromGbk("\xd6\xd0\xce\xc4"), "\xe4\xb8\xad\xe6\x96\x87");
    EXPECT_THROW(hw::FromGbk("\xd6"), hw::EncodingError);
}

}  // namespace
