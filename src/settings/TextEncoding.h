// Text in the two encodings a Chinese Windows user's files come in: UTF-8, and
// GBK (code page 936, what Notepad calls "ANSI" there). The settings reader and
// the generator's tests and tools share it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hw {

class EncodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Otherwise the offset of the first byte at fault in *bad (when given).
bool IsUtf8(std::string_view text, size_t* bad = nullptr);

// GBK to UTF-8. A byte sequence that is not GBK throws EncodingError.
std::string FromGbk(std::string_view gbk);

}  // namespace hw
