// The application's window: the fixed form under a menu bar that opens and
// saves settings files (the JSON hookwright-gen reads), remembers recent files
// and keeps the settings of every exit in the user's configuration folder.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>

#include "settings/Settings.h"

class QAction;
class QMenu;

namespace hw {

class MainWindow;

class AppWindow : public QMainWindow {
public:
    explicit AppWindow(QWidget* parent = nullptr);
    ~AppWindow() override;

    MainWindow& form() const { return *form_; }

    // 文件: further actions go above its 退出 (and the recent files).
    QMenu* fileMenu() const { return fileMenu_; }
    void addFileAction(QAction* action);

    // Opening asks first whether to save unsaved changes; a refused file is
    // reported in a dialog and changes nothing. False when nothing was opened.
    bool OpenFile(const QString& path);
    bool Save();    // to the open file, or asks for a name
    bool SaveAs();  // asks for a name
    // Writes atomically; a failure is reported in a dialog and keeps the old file.
    bool SaveTo(const QString& path);
    void RestoreLastExit();
    void LoadSampleSetup();

    // The settings of this exit, for 恢复上次的设置. Called on quitting and on closing.
    bool WriteLastExit();

    bool isModified() const { return isWindowModified(); }
    const QString& currentFile() const { return file_; }
    QStringList recentFiles() const;

    // Where a file name is asked (forSave: a name to save to); by default a
    // file dialog. An empty name cancels.
    void setFileChooser(std::function<QString(bool forSave)> chooser) { chooser_ = std::move(chooser); }

    // "Windows (Visual Studio)" or "Linux (gcc)", as the menu and the title name it.
    static QString TargetCaption(TargetPlatform target);

    // The files kept in the user's configuration folder.
    static QString ConfigFolder();
    static QString LastExitPath();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildTargetMenu(QMenu* settings);
    bool MaybeSave();  // the three-way question when there are unsaved changes
    bool Load(const QString& path);
    void Show(const Settings& s, const QString& file, const Settings& saved);
    void UpdateTitle();
    void AddRecent(const QString& path);
    void RemoveRecent(const QString& path);
    void FillRecentMenu();
    void Warn(const QString& title, const QString& text);
    QString Choose(bool forSave);

    MainWindow* form_;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* beforeExit_ = nullptr;  // the separator above the recent files
    QAction* restoreAction_ = nullptr;
    QString caption_;
    QString file_;    // empty: not yet saved
    Settings saved_;  // what file_ holds (start-up settings when there is none)
    std::function<QString(bool)> chooser_;
    bool centred_ = false;
};

}  // namespace hw
