/*
 * Recognises the wide text of the logs and converts it to UTF-8. CheckMark judges the first bytes,
 * DetectUnits chooses between two-byte and four-byte units from what follows the mark, and
 * DecodeToUtf8 runs both on a whole buffer before it converts character by character. No state is
 * kept between calls, so a caller with partial input has to pass all the bytes gathered so far
 * again.
 */
#include "logs/Decode.h"

#include <algorithm>

namespace hw::logs {

namespace {

// The top byte is widened to unsigned before its shift: as an int, 0x80 or more would run into the
// sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// NUL is refused along with the surrogates, so it counts as a sign of the wrong unit size in
// DetectUnits and as bad content in DecodeToUtf8.
bool Scalar(uint32_t c) { return c != 0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

std::string Hex(uint32_t v) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), digits[v & 15]);
        v >>= 4;
    } while (v);
    while (s.size() < 4) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

const char* EncodingName(Encoding e) {
    switch (e) {
        case Encoding::Utf16: return "UTF-16LE";
        case Encoding::Utf32: return "UTF-32LE";
        default: return "unknown";
    }
}

Encoding DetectUnits(std::string_view afterMark, bool final) {
    // 16 bytes are four units of either size: enough for any real log, whose
    // first write is a whole label.
    if (afterMark.size() < 16 && !final) return Encoding::Unknown;
    const size_t n = std::min<size_t>(afterMark.size(), 4096) / 4 * 4;
    // Complete four-byte text has a length divisible by 4, so a remainder at the end of the input
    // rules it out.
    if (n == 0 || (final && afterMark.size() % 4 != 0)) return Encoding::Utf16;
    const auto* p = reinterpret_cast<const unsigned char*>(afterMark.data());
    size_t groups = 0, upperZero = 0;
    for (size_t i = 0; i < n; i += 4, ++groups) {
        const uint32_t c = Le32(p + i);
        // The letters AB in two-byte units are 41 00 42 00, read here as 0x00420041. That is above
        // 0x10FFFF, so one such group settles it.
        if (!Scalar(c)) return Encoding::Utf16;
        if (c < 0x10000) ++upperZero;
    }
    // Two-byte text with a tab as every second unit passes the test above, as 41 00 09 00 reads
    // 0x90041, but its upper halves are not zero. Hence the vote: at least half the groups must
    // have a zero upper half.
    return upperZero * 2 >= groups ? Encoding::Utf32 : Encoding::Utf16;
}

void CheckMark(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // A lone FF passes because FE may still follow. Callers that need the whole mark check the
    // size themselves.
    if (bytes.empty() || (b[0] == 0xFF && (bytes.size() < 2 || b[1] == 0xFE))) return;
    std::string what;
    if (bytes.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        what = " (it is UTF-8 text; was it saved by another program?)";
    else if (bytes.size() >= 4 && b[0] == 0xD0 && b[1] == 0xCF && b[2] == 0x11 && b[3] == 0xE0)
        what = " (it is an Excel workbook)";
    else if (bytes.size() >= 2 && b[0] == 'P' && b[1] == 'K')
        what = " (it is a ZIP archive, such as an .xlsx workbook)";
    else if (bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        what = " (it is big-endian text)";
    throw LogError("not a logging file of the generated code: it does not begin with the byte-order mark FF FE" +
                   what);
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        const char s[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(s, 2);
    } else if (c < 0x10000) {
        const char s[3] = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                           static_cast<char>(0x80 | (c & 0x3F))};
        out.append(s, 3);
    } else {
        const char s[4] = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                           static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        out.append(s, 4);
    }
}

std::string DecodeToUtf8(std::string_view bytes) {
    CheckMark(bytes);
    if (bytes.size() < 2) throw LogError("the file ends inside its byte-order mark");
    const std::string_view body = bytes.substr(2);
    const Encoding e = DetectUnits(body, true);
    const auto* p = reinterpret_cast<const unsigned char*>(body.data());
    const size_t width = e == Encoding::Utf32 ? 4 : 2;
    if (body.size() % width) throw LogError("the file ends inside a character");
    // Room for mostly ASCII text, grown when other characters need more.
    std::string out(body.size() / width + 4096, '\0');
    char* o = out.data();
    for (size_t i = 0; i < body.size(); i += width) {
        // Four bytes, the longest UTF-8 form, must be free before each character. The cursor is
        // rebuilt because resize may move the text.
        if (out.data() + out.size() - o < 4) {
            const size_t used = static_cast<size_t>(o - out.data());
            out.resize(out.size() * 2);
            o = out.data() + used;
        }
        uint32_t c;
        if (width == 4) {
            c = Le32(p + i);
        } else {
            c = p[i] | p[i + 1] << 8;
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A half without its partner
            // stays as it is and fails the Scalar test below.
            if (c >= 0xD800 && c < 0xDC00 && i + 3 < body.size()) {
                const uint32_t lo = p[i + 2] | p[i + 3] << 8;
                if (lo >= 0xDC00 && lo < 0xE000) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                    i += 2;
                }
            }
        }
        // For NUL the unsigned subtraction wraps to a huge value, so it misses this shortcut and
        // reaches the Scalar test, which refuses it.
        if (c - 1 < 0x7F) {
            *o++ = static_cast<char>(c);
            continue;
        }
        // i counts from behind the mark; the 2 makes it an offset in the file.
        if (!Scalar(c)) throw LogError("byte " + std::to_string(i + 2) + " holds U+" + Hex(c) + ", not a character");
        if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

}  // namespace hw::logs
