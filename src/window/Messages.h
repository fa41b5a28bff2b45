// The window's words for what the libraries refuse: Chinese first, naming the
// file once, with the library's English text beside it for a bug report.
#pragma once

#include <QString>
#include <string>

#include "settings/SettingsFile.h"

namespace hw {

// A settings file that was not opened: where in the file (line, column), what
// is wrong in the option's own caption, and what to do.
QString SettingsErrorText(const SettingsError& error, const QString& path);

// A mesh or case file that was not read. what: the reader's message, which
// starts with the path (it is left out here, the sentence names it).
QString CaseErrorText(const QString& path, const std::string& what);

}  // namespace hw
