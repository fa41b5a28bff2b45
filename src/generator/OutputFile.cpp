#include "generator/OutputFile.h"

#include "settings/SettingsFields.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <share.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <iconv.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace hw {
namespace {

// Windows cannot open a path of more than 259 characters; keep that limit
// everywhere so a file that works here also works for the user.
constexpr size_t kMaxPathChars = 259;

size_t CodePoints(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string OutputFileName(const Settings& s) {
    return std::string(TextOrFallback(s, &Settings::Edit_Output_File_Name)) + ".c";
}

#ifdef _WIN32
namespace {

// The narrow text's code page: the system's ANSI code page.
constexpr UINT kNarrowCodePage = CP_ACP;

std::wstring Widen(std::string_view utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) throw EncodingError("text cannot be converted from UTF-8");
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

// No best-fit look-alikes: a character the code page lacks is the default '?',
// as iconv's refusal is on other systems.
void AppendNarrow(const wchar_t* w, size_t n, std::string& out, BOOL* usedDefault) {
    if (n == 0) return;
    const int wn = static_cast<int>(n);
    const int len = WideCharToMultiByte(kNarrowCodePage, WC_NO_BEST_FIT_CHARS, w, wn, nullptr, 0, nullptr, usedDefault);
    if (len <= 0) throw EncodingError("text cannot be converted from UTF-8 to the ANSI code page");
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(len));
    WideCharToMultiByte(kNarrowCodePage, WC_NO_BEST_FIT_CHARS, w, wn, out.data() + at, len, nullptr, nullptr);
}

}  // namespace

void ToNarrow(std::string_view utf8, std::string& out) {
    out.clear();
    if (utf8.empty()) return;
    const std::wstring w = Widen(utf8);
    // Windows writes a '?' for each half of a surrogate pair it cannot hold;
    // one character is one '?', as elsewhere.
    size_t from = 0;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        if (!IS_HIGH_SURROGATE(w[i]) || !IS_LOW_SURROGATE(w[i + 1])) continue;
        AppendNarrow(w.data() + from, i - from, out, nullptr);
        BOOL usedDefault = FALSE;
        const size_t at = out.size();
        AppendNarrow(w.data() + i, 2, out, &usedDefault);
        if (usedDefault) {
            out.resize(at);
            out.push_back('?');
        }
        from = ++i + 1;
    }
    AppendNarrow(w.data() + from, w.size() - from, out, nullptr);
}
std::string ToNarrow(std::string_view utf8) {
    std::string out;
    ToNarrow(utf8, out);
    return out;
}
#else
// ASCII reads the same in GBK, so only the runs of other characters go through
// iconv, whose per-character cost would otherwise dominate a large generation.
// A fault becomes '?', skipping the sequence its lead byte announces, as one
// iconv pass over the whole text would be handled.
void ToNarrow(std::string_view utf8, std::string& out) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw EncodingError("no conversion from UTF-8 to GBK");
    struct Closer {
        iconv_t cd;
        ~Closer() { iconv_close(cd); }
    } closer{cd};
    out.clear();
    out.reserve(utf8.size());  // a GBK character never takes more bytes than its UTF-8 form
    const char* p = utf8.data();
    const char* const end = p + utf8.size();
    char buf[1024];
    // The same comments and labels recur on every row: a run seen before copies
    // its earlier bytes (offset and length in out) instead of calling iconv again.
    std::unordered_map<std::string_view, std::pair<size_t, size_t>> seen;
    while (p < end) {
        const char* q = p;
        for (uint64_t word; end - q >= 8; q += 8) {
            std::memcpy(&word, q, 8);
            if (word & 0x8080808080808080u) break;
        }
        while (q < end && static_cast<unsigned char>(*q) < 0x80) ++q;
        out.append(p, static_cast<size_t>(q - p));
        if (q == end) break;
        p = q;
        while (q < end && static_cast<unsigned char>(*q) >= 0x80) ++q;
        const std::string_view run(p, static_cast<size_t>(q - p));
        if (const auto hit = seen.find(run); hit != seen.end()) {
            out.append(out, hit->second.first, hit->second.second);
            p = q;
            continue;
        }
        const size_t runStart = out.size();
        bool clean = true;
        char* src = const_cast<char*>(p);
        size_t srcLeft = static_cast<size_t>(q - p);
        for (;;) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r != static_cast<size_t>(-1) || errno == E2BIG) {
                if (srcLeft == 0) break;
                continue;
            }
            if (errno != EILSEQ && errno != EINVAL) throw EncodingError("text cannot be converted from UTF-8 to GBK");
            clean = false;
            // Skip one whole UTF-8 sequence and stand a '?' in for it. A sequence cut
            // short by ASCII is measured against the whole text, as one pass would.
            const unsigned char lead = static_cast<unsigned char>(*src);
            size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (len > static_cast<size_t>(end - src)) len = static_cast<size_t>(end - src);
            src += len;
            out.push_back('?');
            break;
        }
        // A faulty run may end early and depends on what follows; it is not reused.
        if (clean && src == q) seen.emplace(run, std::make_pair(runStart, out.size() - runStart));
        p = src;
    }
}
std::string ToNarrow(std::string_view utf8) {
    std::string out;
    ToNarrow(utf8, out);
    return out;
}
#endif

std::string WriteToOutput(const std::string& fileName, OpenMode mode, std::string_view bytes) {
    if (fileName.empty()) return "no file name";
    if (CodePoints(fileName) > kMaxPathChars)
        return "the name is longer than " + std::to_string(kMaxPathChars) + " characters";
    const auto systemError = [] { return std::string(std::strerror(errno)); };
#ifdef _WIN32
    int wlen = MultiByteToWideChar(CP_UTF8, 0, fileName.data(), static_cast<int>(fileName.size()), nullptr, 0);
    std::wstring wname(static_cast<size_t>(wlen), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, fileName.data(), static_cast<int>(fileName.size()), wname.data(), wlen);
    // Others may read the file while a writer holds it, never write it.
    FILE* f = _wfsopen(wname.c_str(), mode == OpenMode::Create ? L"wb" : L"r+b", _SH_DENYWR);
    if (!f) return systemError();
    std::string error;
    if (std::fseek(f, 0, SEEK_END) != 0) error = systemError();
    if (error.empty() && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        error = systemError();
    if (std::fflush(f) != 0 && error.empty()) error = systemError();
    if (std::fclose(f) != 0 && error.empty()) error = systemError();
    return error;
#else
    // Plain descriptors: stdio's seek to the end read the file's last block back
    // and its buffer copied every section once more. Appending never creates the
    // file: a file that vanished between two sections is a failure.
    const int flags = mode == OpenMode::Create ? O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC : O_WRONLY | O_CLOEXEC;
    const int fd = ::open(fileName.c_str(), flags, 0666);
    if (fd < 0) return systemError();
    std::string error;
    // Two generations must never write the same file at once.
    if (flock(fd, LOCK_EX) != 0 || ::lseek(fd, 0, SEEK_END) < 0) error = systemError();
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (error.empty() && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? systemError() : std::string("nothing could be written");
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0 && error.empty()) error = systemError();
    return error;
#endif
}

}  // namespace hw
