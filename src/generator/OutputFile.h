// How every writer touches the generated file: the name rule, create-then-append,
// the narrow code page, whole sections written under an exclusive lock.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "settings/Settings.h"
#include "settings/TextEncoding.h"  // EncodingError; FromGbk, the reverse of ToNarrow

namespace hw {

// Edit_Output_File_Name + ".c", or "UDF.c" when the field is empty. Used as typed.
std::string OutputFileName(const Settings& s);

// UTF-8 to the active ANSI code page on Windows, GBK (code page 936) elsewhere.
// A character the code page cannot hold becomes '?', as Windows' own conversion does.
std::string ToNarrow(std::string_view utf8);
// The same into out, whose capacity is reused.
void ToNarrow(std::string_view utf8, std::string& out);

enum class OpenMode { Create, Append };

// Opens the file (creating/truncating or appending to an existing file), writes
// the bytes and closes it. Returns the reason of a failure (the system's error
// text), empty on success; what reached the file stays.
std::string WriteToOutput(const std::string& fileName, OpenMode mode, std::string_view bytes);

}  // namespace hw
