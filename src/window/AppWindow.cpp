#include "window/AppWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <exception>

#include "settings/SettingsFile.h"
#include "window/MainWindow.h"
#include "qtfiles/WholeFile.h"
#include "window/ZonePanel.h"

namespace hw {
namespace {

constexpr int kRecentCount = 8;
const char* const kRecentKey = "recentFiles";
const char* const kLastExitFileKey = "lastExit/file";

QString T(const char* utf8) { return QString::fromUtf8(utf8); }

QSettings Store() {
    return QSettings(QDir(AppWindow::ConfigFolder()).filePath(QStringLiteral("hookwright.ini")), QSettings::IniFormat);
}

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The one local .json file a drag carries, or empty.
QString JsonFileOf(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().front();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive) ? path : QString();
}

}  // namespace

AppWindow::AppWindow(QWidget* parent) : QMainWindow(parent), form_(new MainWindow) {
    setObjectName(QStringLiteral("AppWindow"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(MainWindow::WindowFont());
    caption_ = form_->windowTitle();
    setCentralWidget(form_);
    BuildMenus();
    // The form keeps its fixed client area; the window grows by the menu bar.
    setFixedSize(form_->width(), form_->height() + menuBar()->sizeHint().height());
    saved_ = form_->model().settings();
    form_->setChangedHandler([this] { UpdateTitle(); });
    form_->setResetGuard([this] { return MaybeSave(); });
    InstallGenerateCheck(*form_);
    setAcceptDrops(true);
    qApp->installEventFilter(this);
    // Btn_Exit and 退出 quit at once; what was on the form is kept all the same.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { WriteLastExit(); });
    UpdateTitle();
}

AppWindow::~AppWindow() { qApp->removeEventFilter(this); }

void AppWindow::BuildMenus() {
    fileMenu_ = menuBar()->addMenu(T("文件(&F)"));
    auto add = [this](QMenu* menu, const char* caption, QKeySequence keys, auto slot) {
        QAction* action = menu->addAction(T(caption));
        if (!keys.isEmpty()) action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(fileMenu_, "打开设置…(&O)", QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
        if (!MaybeSave()) return;
        if (const QString path = Choose(false); !path.isEmpty()) Load(path);
    });
    add(fileMenu_, "保存设置(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    add(fileMenu_, "设置另存为…(&A)", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveAs(); });
    add(fileMenu_, "读取网格/工况文件…(&M)", QKeySequence(), [this] { ChooseAndReadCase(this, *form_); });
    QAction* zones = add(fileMenu_, "网格/工况文件的区域(&Z)", QKeySequence(), [this] { ShowZonePanel(*form_); });
    beforeExit_ = fileMenu_->addSeparator();
    recentMenu_ = fileMenu_->addMenu(T("最近打开(&R)"));
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    FillRecentMenu();
    fileMenu_->addSeparator();
    add(fileMenu_, "退出(&X)", QKeySequence(), [] { QCoreApplication::exit(0); });

    QMenu* settings = menuBar()->addMenu(T("设置(&T)"));
    restoreAction_ = add(settings, "恢复上次的设置(&L)", QKeySequence(), [this] { RestoreLastExit(); });
    add(settings, "加载示例设置(&E)", QKeySequence(), [this] { LoadSampleSetup(); });
    connect(settings, &QMenu::aboutToShow, this,
            [this] { restoreAction_->setEnabled(QFileInfo::exists(LastExitPath())); });

    // The zones already read, without reading the file again.
    QMenu* view = menuBar()->addMenu(T("视图(&V)"));
    view->addAction(zones);
    for (QMenu* menu : {fileMenu_, view})
        connect(menu, &QMenu::aboutToShow, this, [this, zones] { zones->setEnabled(form_->caseZones() != nullptr); });
}

void AppWindow::addFileAction(QAction* action) { fileMenu_->insertAction(beforeExit_, action); }

QString AppWindow::ConfigFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

QString AppWindow::LastExitPath() { return QDir(ConfigFolder()).filePath(QStringLiteral("last-exit.json")); }

void AppWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void AppWindow::closeEvent(QCloseEvent* event) {
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    WriteLastExit();
    event->accept();
}

bool AppWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget))) return QMainWindow::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = JsonFileOf(drop->mimeData());
    if (path.isEmpty()) return QMainWindow::eventFilter(watched, event);
    drop->acceptProposedAction();
    // Later: the question and the error dialogs would otherwise run inside the drag.
    if (type == QEvent::Drop) QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
    return true;
}

void AppWindow::UpdateTitle() {
    const QString name = file_.isEmpty() ? T("未命名") : QFileInfo(file_).fileName();
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, caption_));
    setWindowModified(!(form_->model().settings() == saved_));
}

void AppWindow::Warn(const QString& title, const QString& text) {
    QMessageBox::warning(this, title, text);
}

QString AppWindow::Choose(bool forSave) {
    if (chooser_) return chooser_(forSave);
    const QString filter = T("设置文件 (*.json);;所有文件 (*)");
    const QString start = file_.isEmpty() ? QDir::currentPath() : file_;
    if (!forSave) return QFileDialog::getOpenFileName(this, T("打开设置"), start, filter);
    QString path = QFileDialog::getSaveFileName(this, T("设置另存为"), start, filter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".json");
    return path;
}

bool AppWindow::MaybeSave() {
    if (!isWindowModified()) return true;
    const QString name = file_.isEmpty() ? T("未命名的设置") : QFileInfo(file_).fileName();
    QMessageBox box(QMessageBox::Question, caption_, T("“%1”已修改。是否保存？").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.button(QMessageBox::Save)->setText(T("保存"));
    box.button(QMessageBox::Discard)->setText(T("不保存"));
    box.button(QMessageBox::Cancel)->setText(T("取消"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save: return Save();
        case QMessageBox::Discard: return true;
        default: return false;
    }
}

bool AppWindow::OpenFile(const QString& path) {
    if (!MaybeSave()) return false;
    return Load(path);
}

void AppWindow::Show(const Settings& s, const QString& file, const Settings& saved) {
    file_ = file;
    saved_ = saved;
    form_->ApplySettings(s);  // its change handler sets the title
    ReopenCaseOf(this, *form_);
}

bool AppWindow::Load(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    Settings s;
    try {
        s = LoadSettingsFile(Native(absolute));
    } catch (const std::exception& e) {
        if (!QFileInfo::exists(absolute)) RemoveRecent(absolute);
        Warn(T("打开设置"), QString::fromStdString(e.what()));
        return false;
    }
    Show(s, absolute, s);
    AddRecent(absolute);
    return true;
}

bool AppWindow::Save() { return file_.isEmpty() ? SaveAs() : SaveTo(file_); }

bool AppWindow::SaveAs() {
    const QString path = Choose(true);
    return !path.isEmpty() && SaveTo(path);
}

bool AppWindow::SaveTo(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const Settings current = form_->model().settings();
    if (const QString why = WriteWholeFile(absolute, SettingsToJson(current)); !why.isEmpty()) {
        Warn(T("保存设置"), T("无法保存 %1：\n%2").arg(QDir::toNativeSeparators(absolute), why));
        return false;
    }
    file_ = absolute;
    saved_ = current;
    AddRecent(absolute);
    UpdateTitle();
    return true;
}

void AppWindow::LoadSampleSetup() { form_->LoadSampleSetup(); }

bool AppWindow::WriteLastExit() {
    if (!QDir().mkpath(ConfigFolder())) {
        std::fprintf(stderr, "hookwright: cannot create %s\n", Native(ConfigFolder()).c_str());
        return false;
    }
    if (const QString why = WriteWholeFile(LastExitPath(), SettingsToJson(form_->model().settings())); !why.isEmpty()) {
        std::fprintf(stderr, "hookwright: cannot keep the settings in %s: %s\n", Native(LastExitPath()).c_str(),
                     Native(why).c_str());
        return false;
    }
    Store().setValue(QString::fromLatin1(kLastExitFileKey), file_);
    return true;
}

// The settings of the last exit under the file that was open then; the mark
// compares them with what that file holds now.
void AppWindow::RestoreLastExit() {
    if (!MaybeSave()) return;
    Settings s;
    try {
        s = LoadSettingsFile(Native(LastExitPath()));
    } catch (const std::exception& e) {
        Warn(T("恢复上次的设置"), QString::fromStdString(e.what()));
        return;
    }
    QString file = Store().value(QString::fromLatin1(kLastExitFileKey)).toString();
    Settings saved = StartupSettings();
    if (!file.isEmpty()) {
        try {
            saved = LoadSettingsFile(Native(file));
        } catch (const std::exception&) {
            file.clear();  // gone or changed beyond reading: the restored settings are unsaved
        }
    }
    Show(s, file, saved);
}

QStringList AppWindow::recentFiles() const { return Store().value(QString::fromLatin1(kRecentKey)).toStringList(); }

void AppWindow::AddRecent(const QString& path) {
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentCount) files.removeLast();
    Store().setValue(QString::fromLatin1(kRecentKey), files);
}

void AppWindow::RemoveRecent(const QString& path) {
    QStringList files = recentFiles();
    if (files.removeAll(path)) Store().setValue(QString::fromLatin1(kRecentKey), files);
}

void AppWindow::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] { OpenFile(path); });
    }
    if (files.isEmpty()) recentMenu_->addAction(T("（无）"))->setEnabled(false);
    recentMenu_->setToolTipsVisible(true);
}

}  // namespace hw
