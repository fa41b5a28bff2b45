// The wide text of the logging files: a two-byte mark FF FE, then the raw
// wchar_t units of the runtime that wrote them (2 bytes on the target, so
// UTF-16LE; 4 bytes where wchar_t is 32 bits, so UTF-32LE).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hw::logs {

// Every fault of a file's content or of reading it; the message is for the user.
class LogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Encoding { Unknown, Utf16, Utf32 };

const char* EncodingName(Encoding e);

// Unit size from the bytes after the mark. Unknown while too few bytes are in
// to tell and `final` is false. Four-byte units of log text keep their upper
// half zero; two-byte units read four at a time almost never do (it would take
// a NUL every other character).
Encoding DetectUnits(std::string_view afterMark, bool final);

// Throws LogError unless the bytes begin with FF FE (or could still, when
// fewer than two are in); names what the file looks like instead.
void CheckMark(std::string_view bytes);

void AppendUtf8(std::string& out, char32_t c);

// Whole-buffer decoding (mark included) to UTF-8: the reference cost of the
// parser, and a plain conversion for callers that want text only.
std::string DecodeToUtf8(std::string_view bytes);

}  // namespace hw::logs
