#include "window/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "form/WindowLayout.h"

namespace hw {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// “能量守恒” (CB_Energy); a key no control shows goes by its name alone.
QString Named(const std::string& key) {
    const std::string caption = CaptionOfKey(key);
    if (caption.empty()) return QStringLiteral("“%1”").arg(Q(key));
    return QStringLiteral("“%1” (%2)").arg(Q(caption), Q(key));
}

QString English(const QString& text) { return QStringLiteral("\n\n(English: %1)").arg(text); }

}  // namespace

QString SettingsErrorText(const SettingsError& error, const QString& path) {
    using Fault = SettingsError::Fault;
    const SettingsError::Detail& d = error.detail();
    QString where;
    if (d.line > 0 && d.column > 0)
        where = QStringLiteral("第 %1 行, 第 %2 列: ").arg(d.line).arg(d.column);
    else if (d.line > 0)
        where = QStringLiteral("第 %1 行: ").arg(d.line);
    QString what;
    switch (d.fault) {
        case Fault::Unreadable:
        case Fault::Syntax:
        case Fault::NotAnObject:
            what = Q(d.expected) + QStringLiteral("。");
            break;
        case Fault::Encoding:
            what = Q(d.expected) +
                   QStringLiteral("。\n请用记事本打开此文件, 选择 “另存为”, 把 “编码” 选为 “UTF-8” 后保存, 再打开它。");
            break;
        case Fault::UnknownKey:
            what = QStringLiteral("“%1” %2。").arg(Q(d.key), Q(d.expected));
            break;
        case Fault::WrongValue: {
            what = QStringLiteral("选项 %1").arg(Named(d.field));
            if (d.key != d.field) what += QStringLiteral(" 的 %1").arg(Q(d.key.substr(d.field.size())));
            what += QStringLiteral(" 的值不对: %1。").arg(Q(d.expected));
            break;
        }
        case Fault::Implication: {
            QStringList needs;
            for (const std::string& need : d.needs) needs << Named(need);
            what = QStringLiteral("勾选了 %1, 却没有勾选它需要的 %2 (窗口中不会出现这种组合)。")
                       .arg(Named(d.key), needs.join(QStringLiteral(" 和 ")));
            break;
        }
    }
    return QStringLiteral("无法打开设置文件 %1\n\n%2%3%4")
        .arg(QDir::toNativeSeparators(path), where, what, English(Q(d.text)));
}

QString CaseErrorText(const QString& path, const std::string& what) {
    QString detail = Q(what);
    for (const QString& name : {path, QDir::toNativeSeparators(path), QFileInfo(path).absoluteFilePath()})
        if (detail.startsWith(name + QStringLiteral(": "))) {
            detail = detail.mid(name.size() + 2);
            break;
        }
    QString why;
    const QString lower = QFileInfo(path).fileName().toLower();
    if (!QFileInfo::exists(path))
        why = QStringLiteral("文件不存在 (可能已被移动、改名或删除)。");
    else if (!QFileInfo(path).isFile())
        why = QStringLiteral("这是一个文件夹, 不是文件。");
    else if (lower.endsWith(QStringLiteral(".dat")) || lower.contains(QStringLiteral(".dat.")))
        why = QStringLiteral("这是 Fluent 的数据文件 (.dat, 计算结果), 区域记录在网格文件 (.msh) 或工况文件 (.cas) 中, 请改选它们。");
    else
        why = QStringLiteral("它不是本程序能读取的 Fluent 网格或工况文件 (.msh, .cas, 及其 .gz 或 .h5 形式), "
                             "或者文件已损坏、不完整 (例如复制时被截断)。");
    return QStringLiteral("无法读取网格/工况文件 %1\n\n%2%3").arg(QDir::toNativeSeparators(path), why, English(detail));
}

}  // namespace hw
