// The JSON settings file: every key is a Settings field name; an absent key keeps
// the start-up state. A file with any fault is refused as a whole.
#pragma once

#include <stdexcept>
#include <string>

#include "settings/Settings.h"

namespace hw {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws SettingsError with a message naming the file, the key (or line and
// column) and what was expected.
Settings LoadSettingsFile(const std::string& path);
Settings ParseSettings(const std::string& jsonText, const std::string& fileName);

// The inverse: every field written out in the field table's order, UTF-8.
std::string SettingsToJson(const Settings& s);

}  // namespace hw
