// How C reads a number typed as text: the generator pastes IDs and parameters
// unchanged into the file, so the checks, the generator and the form's zone
// suggestions all read them this one way.
#pragma once

#include <cstdint>
#include <string_view>

namespace hw {

struct CNumber {
    // SameOctal: a leading zero, but the octal value is the decimal one ("007");
    // OtherOctal: it is not ("012" is 10); BadOctal: an 8 or 9 after the leading
    // zero, which does not compile.
    enum Kind { NotNumber, Plain, SameOctal, OtherOctal, BadOctal } kind = NotNumber;
    bool integer = false;
    bool hex = false;
    char sign = 0;      // '+', '-' or 0 for none
    int64_t value = 0;  // as C reads an integer (clamped); 0 for a decimal fraction and a bad octal
};

// Blanks and tabs around the text are ignored.
// [+-] digits [. digits] [e [+-] digits], [+-] . digits [...], or [+-] 0x hex digits.
CNumber ReadCNumber(std::string_view text);

// The text without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view text);

}  // namespace hw
