/*
 * Tells whether bytes are well-formed UTF-8 and converts GBK text to UTF-8. ParseSettings calls
 * FromGbk only for bytes that IsUtf8 has refused. FromGbk has one body for Windows and one built
 * on iconv, and both throw EncodingError for bytes they cannot convert.
 */
#include "settings/TextEncoding.h"

#include <cerrno>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace hw {

bool IsUtf8(std::string_view text, size_t* bad) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        // 0xC0 and 0xC1 could only start overlong forms, so they keep length 0 and fail below, as
        // do stray continuation bytes and those above 0xF4.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // above U+10FFFF
        }
        // The length test must stand before the reads of p[i + 1], or a character cut off at the
        // end would be read past the text.
        bool ok = length != 0 && i + length <= n && p[i + 1] >= low && p[i + 1] <= high;
        for (size_t k = 2; ok && k < length; ++k) ok = (p[i + k] & 0xC0) == 0x80;
        if (!ok) {
            // This is the start of the faulty sequence: for "ab" followed by 0xB0 it is 2.
            if (bad) *bad = i;
            return false;
        }
        i += length;
    }
    return true;
}

#ifdef _WIN32
// A fault is an error here, never replaced.
std::string FromGbk(std::string_view gbk) {
    // The Windows call fails for a length of 0, which would look like a conversion error.
    if (gbk.empty()) return {};
    const int n = static_cast<int>(gbk.size());
    const int wlen = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk.data(), n, nullptr, 0);
    if (wlen <= 0) throw EncodingError("text cannot be converted from GBK to UTF-8");
    std::wstring w(static_cast<size_t>(wlen), L'\0');
    MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk.data(), n, w.data(), wlen);
    const int len = WideCharToMultiByte(CP_UTF8, 0, w.data(), wlen, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(len), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), wlen, out.data(), len, nullptr, nullptr);
    return out;
}
#else
// A fault is an error here, never replaced.
std::string FromGbk(std::string_view in) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw EncodingError("no conversion from GBK to UTF-8");
    std::string out;
    out.reserve(in.size() * 3 / 2);
    std::vector<char> buf(4096);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    while (srcLeft > 0) {
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf.data(), static_cast<size_t>(dst - buf.data()));
        // E2BIG only means that buf is full; src and srcLeft have moved on, so the next turn
        // continues there.
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        iconv_close(cd);
        throw EncodingError("text cannot be converted from GBK to UTF-8");
    }
    iconv_close(cd);
    return out;
}
#endif

}  // namespace hw
