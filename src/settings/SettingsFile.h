// The JSON settings file: every key is a Settings field name; an absent key keeps
// the start-up state. A file with any fault is refused as a whole.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "settings/Settings.h"

namespace hw {

// what() is "FILE: " + the detail's English text, as hookwright-gen prints it;
// the parts let the window say the same in its own words.
class SettingsError : public std::runtime_error {
public:
    enum class Fault { Unreadable, Encoding, Syntax, NotAnObject, UnknownKey, WrongValue, Implication };
    struct Detail {
        Fault fault = Fault::Syntax;
        std::string text;      // English, without the file's name
        std::string key;       // the key at fault as text names it: "CB_Energy", "VL_BC[2].FluentId"
        std::string field;     // the settings field of that key: "VL_BC"
        std::vector<std::string> needs;  // Implication: the fields the key's option needs
        size_t line = 0;       // 1-based; 0: not known
        size_t column = 0;     // 1-based, in characters; 0: not known
        std::string expected;  // in the window's words (Chinese): what the value should be or what is wrong
    };
    SettingsError(const std::string& file, Detail detail)
        : std::runtime_error(file + ": " + detail.text), detail_(std::move(detail)) {}
    const Detail& detail() const { return detail_; }

private:
    Detail detail_;
};

// How the bytes of a settings file were read.
enum class SettingsEncoding { Utf8, Gbk };

// Throws SettingsError with a message naming the file, the key (or line and
// column) and what was expected. Bytes that are not UTF-8 but are GBK (a file
// Notepad saved as "ANSI" on a Chinese Windows) are read as GBK; *encoding
// says which was read.
Settings LoadSettingsFile(const std::string& path, SettingsEncoding* encoding = nullptr);
Settings ParseSettings(const std::string& bytes, const std::string& fileName, SettingsEncoding* encoding = nullptr);

// The version of the JSON library the files are read with ("3.11.2"), for 帮助 → 关于.
std::string JsonLibraryVersion();

// The inverse: every field written out in the field table's order, UTF-8.
std::string SettingsToJson(const Settings& s);

}  // namespace hw
