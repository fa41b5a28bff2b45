#include "window/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace hw {

QString InstallQtTranslation() {
    const QString name = QStringLiteral("qtbase_zh_CN");
    const QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
            return QDir(folder).filePath(name + QStringLiteral(".qm"));
        delete translator;
    }
    return {};
}

}  // namespace hw
