// The few pieces of the logging code that differ between the C runtimes a file
// is built with. Microsoft's runtime has 2-byte wchar_t, _wfopen and its own
// meaning of %hs; an ISO C library (gcc on Linux) has 4-byte wchar_t, opens
// files by narrow (UTF-8) names and reads %s as a narrow string. Both builds
// write the same bytes: FF FE, then UTF-16LE.
#pragma once

#include <string>
#include <string_view>

#include "settings/Settings.h"

namespace hw {

struct TargetCode {
    const char* nameType;     // element type of a log file's name
    const char* nameQuote;    // opening of its literal
    const char* open;         // the call that opens a log file, up to the name
    const char* createMode;   // after the name: create the file anew
    const char* appendMode;   // after the name: append
    const char* narrowText;   // a narrow string in a wide format: "%.24" + this
    const char* writeWstr1;   // writes the label that wstr1 points to
    const char* valueOpen;    // before the swprintf call of a value
    const char* valueClose;   // after it, up to the end of the line
    const char* writeWstr2;   // the line after it, or nullptr
    // Functions the data output function calls, written before it (nullptr: none).
    const char* const* support;
};

const TargetCode& CodeFor(TargetPlatform target);

// The section's text (UTF-8, CR LF) as the target's bytes: the narrow code page
// with CR LF for Windows, UTF-8 with LF for Linux.
void EncodeForTarget(TargetPlatform target, std::string_view text, std::string& out);

}  // namespace hw
