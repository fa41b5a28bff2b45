// Builds logging files as the generated code writes them: the mark FF FE,
// then the text as 2-byte (UTF-16LE) or 4-byte (UTF-32LE) wchar_t units.
#pragma once

#include <string>
#include <string_view>

namespace logtest {

inline std::u32string Utf32(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += c;
        i += n;
    }
    return out;
}

// The units only, without the mark.
inline std::string Units(std::string_view utf8, int width) {
    std::string out;
    auto put = [&](unsigned v, int bytes) {
        for (int k = 0; k < bytes; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    for (char32_t c : Utf32(utf8)) {
        if (width == 4) {
            put(c, 4);
        } else if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10), 2);
            put(0xDC00 + ((c - 0x10000) & 0x3FF), 2);
        } else {
            put(c, 2);
        }
    }
    return out;
}

inline std::string Log(std::string_view utf8, int width) { return "\xFF\xFE" + Units(utf8, width); }

}  // namespace logtest
