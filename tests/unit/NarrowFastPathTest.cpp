// ToNarrow copies ASCII runs itself, hands only the other runs to iconv and
// reuses the bytes of a run it has seen before; it must give exactly the bytes
// of converting the whole text in one iconv pass with the same '?' replacement,
// including for faulty UTF-8.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <iconv.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "generator/OutputFile.h"

namespace {

// The whole-text conversion: one iconv pass; a sequence iconv refuses is
// skipped by the length its lead byte announces and written as '?'.
std::string WholeTextToGbk(const std::string& in) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    std::string out;
    std::vector<char> buf(4096);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf.data(), static_cast<size_t>(dst - buf.data()));
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        unsigned char lead = static_cast<unsigned char>(*src);
        size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (len > srcLeft) len = srcLeft;
        src += len;
        srcLeft -= len;
        out.push_back('?');
    }
    iconv_close(cd);
    return out;
}

TEST(NarrowFastPath, MatchesWholeTextConversionOnChosenTexts) {
    std::vector<std::string> cases = {
        "",
        "plain ASCII\r\n\twith tabs",
        "\xE4\xBD\x93",                                   // one Chinese character, nothing else
        "//\xE4\xBD\x93\xE5\xB9\xB3\xE5\x9D\x87 (K)\r\n",  // comment with Chinese then ASCII
        "A\xF0\x9F\x98\x80" "B",                          // emoji: not in GBK
        "\xC2\xB7x",                                      // two-byte character, then ASCII
        "\x80" "abc",                                     // stray continuation byte
        "\xE4" "ABCD",                                    // lead byte cut short by ASCII
        "\xE4\xBD" "A",                                   // two of three bytes, then ASCII
        "xyz\xE4\xBD",                                    // cut short by the end of the text
        "\xF0" "ab",                                      // four-byte lead, shorter tail
        "\xFF\xFE" "ok",                                  // bytes that never start a sequence
        "\xE4\xBD\x93\x80\xE4\xBD\x93",                   // fault between two good characters
        // runs that recur: good ones, a faulty one, and a good run that first came after a fault
        "x\xE4\xBD\x93y\xE4\xBD\x93z\xE4\xBD\x93\xE4\xBD\x93w\xE4\xBD\x93",
        "\xE4" "A" "\xE4" "B" "\xE4\xBD\x93" "C" "\xE4",
        "\x80\xE4\xBD\x93" "a" "\xE4\xBD\x93" "b" "\x80\xE4\xBD\x93" "c" "\xE4\xBD",
    };
    std::string longRun;  // longer than any one iconv call's output buffer, with a fault deep inside
    for (int k = 0; k < 1500; ++k) longRun += k == 1200 ? "\xE4" : "\xE4\xBD\x93";
    cases.push_back(longRun + "end");
    for (const std::string& text : cases) EXPECT_EQ(hw::ToNarrow(text), WholeTextToGbk(text)) << text;
}

TEST(NarrowFastPath, MatchesWholeTextConversionOnRandomMixtures) {
    // Pieces that meet at every kind of boundary: ASCII, good multibyte
    // characters, characters GBK lacks, and broken sequences.
    const std::vector<std::string> pieces = {
        "a", " ", "\t", "\r\n", "(m^3/s)", "\xE9\x9D\xA2", "\xE4\xBD\x93", "\xC2\xB7", "\xE2\x82\xAC",
        "\xF0\x9F\x98\x80", "\x80", "\xBF", "\xC3", "\xE4", "\xE4\xBD", "\xF0\x9F", "\xFF", "\xED\xA0\x80",
    };
    std::mt19937 rng(12345);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int k = length(rng); k > 0; --k) text += pieces[pick(rng)];
        ASSERT_EQ(hw::ToNarrow(text), WholeTextToGbk(text)) << "round " << round;
    }
}

TEST(NarrowFastPath, LongGeneratedTextRoundTrips) {
    std::string text;
    for (int k = 0; k < 20000; ++k) text += "\t\tsum += F_T(f, t);  //\xE9\x9D\xA2\xE5\xB9\xB3\xE5\x9D\x87\r\n";
    const std::string narrow = hw::ToNarrow(text);
    EXPECT_EQ(narrow, WholeTextToGbk(text));
    EXPECT_EQ(hw::FromGbk(narrow), text);
}

}  // namespace

#endif
