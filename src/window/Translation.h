// Qt's own texts (file dialogs, message box buttons) in Chinese.
#pragma once

#include <QString>

namespace hw {

// Installs Qt's Chinese translation on the application: from a "translations"
// folder beside the program (the Windows zip), else from Qt's own translations
// folder (Debian's qt6-translations-l10n). Returns the file loaded, or empty.
QString InstallQtTranslation();

}  // namespace hw
