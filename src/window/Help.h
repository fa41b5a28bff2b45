// 帮助 → 关于 and 使用说明.
#pragma once

#include <QString>

class QWidget;

namespace hw {

// The program, its version as the window's caption gives it, and the libraries
// it uses with their licences. Modal; object name "AboutDialog".
void ShowAbout(QWidget* parent, const QString& caption);

// The window's usage in Chinese (docs/usage-zh.md, compiled in). Modal;
// object name "UsageDialog".
void ShowUsage(QWidget* parent);

// The text of docs/usage-zh.md.
const char* UsageText();

}  // namespace hw
