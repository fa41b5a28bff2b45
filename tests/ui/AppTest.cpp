// The application window: settings files opened and saved through its menu,
// the modified mark and the question before losing changes, refused files,
// atomic saving, recent files, the last exit, and the round trip to the
// generator. Offscreen; the configuration folder is Qt's test folder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <csignal>
#include <memory>
#include <random>
#include <sys/resource.h>

#include "QtFiles.h"
#include "RecordingNotifier.h"
#include "settings/SettingsFile.h"
#include "window/AppWindow.h"
#include "window/MainWindow.h"

using hwqt::CurrentDir;
using hwqt::ReadAll;

namespace {

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What a message box showed and which button answered it.
struct Box {
    QString text;
    QStringList buttons;
    bool seen = false;
};

// Answers the next modal message box with the given button.
void Answer(Box* box, QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [box, button] {
        auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!m) return;
        box->seen = true;
        box->text = m->text();
        for (QAbstractButton* b : m->buttons()) box->buttons << b->text();
        if (QAbstractButton* b = m->button(button))
            b->click();
        else
            m->reject();
    });
}

// The single C file generation left in a folder.
QByteArray GeneratedIn(const QString& dir) {
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.c")}, QDir::Files);
    return files.size() == 1 ? ReadAll(QDir(dir).filePath(files.front())) : QByteArray();
}

}  // namespace

class AppTest : public QObject {
    Q_OBJECT

    std::unique_ptr<hw::AppWindow> app;
    hw::RecordingNotifier recorder;
    QTemporaryDir dir;

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    template <class W>
    W* Get(hw::AppWindow& w, const char* name) const {
        auto* widget = w.form().findChild<W*>(QString::fromLatin1(name));
        if (!widget) qFatal("no control %s", name);
        return widget;
    }
    void Click(hw::AppWindow& w, const char* name) { Get<QAbstractButton>(w, name)->click(); }
    const hw::Settings& SettingsOf(const hw::AppWindow& w) const { return w.form().model().settings(); }

    std::unique_ptr<hw::AppWindow> NewWindow() {
        auto w = std::make_unique<hw::AppWindow>();
        w->form().setNotifier(&recorder);
        w->setFileChooser([](bool) { return QString(); });
        w->show();
        return w;
    }

    // Generates with the window's button in a fresh folder and returns the bytes.
    QByteArray GenerateInWindow(hw::AppWindow& w) {
        QTemporaryDir out;
        CurrentDir restore;
        QDir::setCurrent(out.path());
        recorder.messages.clear();
        // Random clicks leave rows the checks warn about: generate all the same.
        QTimer::singleShot(0, &w, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog && dialog->objectName() == QStringLiteral("GenerateCheckDialog"))
                dialog->findChild<QPushButton*>(QStringLiteral("GenerateAnyway"))->click();
        });
        Click(w, "Btn_Generate");
        return GeneratedIn(out.path());
    }

    QByteArray GenerateWithCli(const QString& settings) {
        QTemporaryDir out;
        QProcess gen;
        gen.setWorkingDirectory(out.path());
        gen.start(QStringLiteral(HW_GEN_BIN), {settings});
        if (!gen.waitForFinished(60000) || gen.exitCode() != 0) return {};
        return GeneratedIn(out.path());
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
    }

    void init() {
        QDir(hw::AppWindow::ConfigFolder()).removeRecursively();
        app = NewWindow();
    }

    void cleanup() {
        // A close would ask about unsaved changes: the window goes without one.
        app.reset();
    }

    // The window grows by the menu bar only; the form keeps its fixed size.
    void menuAndSize() {
        QCOMPARE(app->form().size(), QSize(898, 640));
        QCOMPARE(app->form().pos().x(), 0);
        QCOMPARE(app->height(), 640 + app->menuBar()->height());
        QCOMPARE(app->width(), 898);
        QStringList captions;
        for (QAction* a : app->fileMenu()->actions())
            if (!a->isSeparator()) captions << a->text() + "|" + a->shortcut().toString();
        QCOMPARE(captions, (QStringList{QStringLiteral("打开设置…(&O)|Ctrl+O"), QStringLiteral("保存设置(&S)|Ctrl+S"),
                                        QStringLiteral("设置另存为…(&A)|Ctrl+Shift+S"),
                                        QStringLiteral("读取网格/工况文件…(&M)|"), QStringLiteral("网格/工况文件的区域(&Z)|"),
                                        QStringLiteral("最近打开(&R)|"),
                                        QStringLiteral("退出(&X)|")}));
        // Further actions go above the recent files and 退出.
        auto* extra = new QAction(QStringLiteral("查看输出文件…"), app.get());
        app->addFileAction(extra);
        QCOMPARE(app->fileMenu()->actions().indexOf(extra), 5);
    }

    // The mark compares the form with the file: a change marks it, undoing the
    // change or saving clears it.
    void modifiedMark() {
        QVERIFY(!app->isModified());
        QVERIFY(app->windowTitle().startsWith(QStringLiteral("未命名[*] - Fluent Hookwright")));
        Click(*app, "CB_Adjust");
        QVERIFY(app->isModified());
        Click(*app, "CB_Adjust");
        QVERIFY(!app->isModified());
        auto* edit = Get<QLineEdit>(*app, "Edit_Output_File_Name");
        edit->setText(QStringLiteral("case1"));
        QVERIFY(app->isModified());
        QVERIFY(app->SaveTo(Path("case1.json")));
        QVERIFY(!app->isModified());
        QVERIFY(app->windowTitle().startsWith(QStringLiteral("case1.json[*]")));
        Get<QTableWidget>(*app, "VL_BC")->item(0, 0)->setText(QStringLiteral("8"));
        QVERIFY(app->isModified());
        Get<QTableWidget>(*app, "VL_BC")->item(0, 0)->setText(QString());
        QVERIFY(!app->isModified());
        app->LoadSampleSetup();
        QVERIFY(app->isModified());
    }

    // 保存 / 不保存 / 取消 before closing, opening another file and 初始化.
    void threeWayQuestion_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("fileHasChange");
        for (const char* action : {"close", "open", "init"}) {
            QTest::addRow("%s save", action) << action << int(QMessageBox::Save) << true << true;
            QTest::addRow("%s discard", action) << action << int(QMessageBox::Discard) << true << false;
            QTest::addRow("%s cancel", action) << action << int(QMessageBox::Cancel) << false << false;
        }
    }
    void threeWayQuestion() {
        QFETCH(QString, action);
        QFETCH(int, answer);
        QFETCH(bool, goesOn);
        QFETCH(bool, fileHasChange);
        hw::Settings other = hw::StartupSettings();
        other.Edit_Output_File_Name = "other";
        QVERIFY(WriteAll(Path("other.json"), QByteArray::fromStdString(hw::SettingsToJson(other))));
        QVERIFY(app->SaveTo(Path("case.json")));
        Click(*app, "CB_MAA");
        const hw::Settings changed = SettingsOf(*app);

        Box box;
        Answer(&box, QMessageBox::StandardButton(answer));
        bool wentOn = false;
        if (action == "close") {
            wentOn = app->close();
        } else if (action == "open") {
            wentOn = app->OpenFile(Path("other.json"));
        } else {
            Click(*app, "Btn_Init");
            wentOn = !SettingsOf(*app).CB_MAA;
        }
        QVERIFY(box.seen);
        QVERIFY(box.text.contains(QStringLiteral("case.json")));
        QCOMPARE(box.buttons.size(), 3);
        for (const char* caption : {"保存", "不保存", "取消"}) QVERIFY(box.buttons.contains(QString::fromUtf8(caption)));
        QCOMPARE(wentOn, goesOn);
        QCOMPARE(hw::LoadSettingsFile(Path("case.json").toStdString()).CB_MAA, fileHasChange);
        if (!goesOn) {
            QVERIFY(app->isVisible());
            QCOMPARE(SettingsOf(*app), changed);
            QVERIFY(app->isModified());
        } else if (action == "open") {
            QCOMPARE(SettingsOf(*app), other);
            QCOMPARE(app->currentFile(), Path("other.json"));
        }
        // Without changes nothing is asked.
        if (goesOn && action != "close") {
            Box none;
            Answer(&none, QMessageBox::Cancel);
            QVERIFY(app->SaveTo(Path("case.json")));
            QVERIFY(app->OpenFile(Path("other.json")));
            QCoreApplication::processEvents();
            QVERIFY(!none.seen);
        }
    }

    // A refused file leaves the window exactly as it was and says why.
    void refusedFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("says");
        QTest::newRow("bad JSON") << QByteArray("{\"CB_MAA\": tru") << "line";
        QTest::newRow("unknown key") << QByteArray("{\"CB_NoSuch\": true}") << "CB_NoSuch";
        QTest::newRow("wrong kind") << QByteArray("{\"CB_MAA\": \"yes\"}") << "CB_MAA";
        QTest::newRow("coordinate alone") << QByteArray("{\"CB_Coordinate\": true}") << "CB_Coordinate";
    }
    void refusedFileChangesNothing() {
        QFETCH(QByteArray, text);
        QFETCH(QString, says);
        QVERIFY(app->SaveTo(Path("good.json")));
        app->LoadSampleSetup();
        Click(*app, "CB_Adjust");
        const hw::Settings before = SettingsOf(*app);
        const QStringList recent = app->recentFiles();
        QVERIFY(WriteAll(Path("bad.json"), text));
        Box box;
        Answer(&box, QMessageBox::Discard);  // the question before opening
        Box error;
        QTimer::singleShot(0, [&error] { Answer(&error, QMessageBox::Ok); });
        QVERIFY(!app->OpenFile(Path("bad.json")));
        QVERIFY(error.seen);
        QVERIFY2(error.text.contains(QStringLiteral("bad.json")), qPrintable(error.text));
        QVERIFY2(error.text.contains(says), qPrintable(error.text));
        QCOMPARE(SettingsOf(*app), before);
        QCOMPARE(app->currentFile(), Path("good.json"));
        QVERIFY(app->isModified());
        QCOMPARE(app->recentFiles(), recent);
        QCOMPARE(Get<QTableWidget>(*app, "VL_BC")->rowCount(), 80);
        QVERIFY(Get<QCheckBox>(*app, "CB_Adjust")->isChecked());
    }

    // A save that fails part-way (here: the file size limit, as a full disk
    // would) keeps the old file whole, leaves no temporary file and says why.
    void failedSaveKeepsTheOldFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("case.json"));
        QVERIFY(app->SaveTo(path));
        const QByteArray old = ReadAll(path);
        app->LoadSampleSetup();
        QVERIFY(hw::SettingsToJson(SettingsOf(*app)).size() > 4096);

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        Box error;
        Answer(&error, QMessageBox::Ok);
        const bool ok = app->SaveTo(path);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!ok);
        QVERIFY(error.seen);
        QVERIFY2(error.text.contains(path), qPrintable(error.text));
        QVERIFY2(error.text.contains(QStringLiteral("too large")), qPrintable(error.text));
        QCOMPARE(ReadAll(path), old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("case.json")});
        QVERIFY(app->isModified());
        // With room again the same save goes through.
        QVERIFY(app->SaveTo(path));
        QCOMPARE(ReadAll(path), QByteArray::fromStdString(hw::SettingsToJson(SettingsOf(*app))));
    }

    // Newest first, each once, at most eight; a vanished file leaves the list when opened.
    void recentFiles() {
        QStringList expected;
        for (int i = 0; i < 10; ++i) {
            const QString path = dir.filePath(QStringLiteral("r%1.json").arg(i));
            QVERIFY(app->SaveTo(path));
            expected.prepend(path);
        }
        while (expected.size() > 8) expected.removeLast();
        QCOMPARE(app->recentFiles(), expected);
        QVERIFY(app->OpenFile(expected.back()));
        expected.move(expected.size() - 1, 0);
        QCOMPARE(app->recentFiles(), expected);
        // The list outlives the window.
        app = NewWindow();
        QCOMPARE(app->recentFiles(), expected);
        QVERIFY(QFile::remove(expected[1]));
        Box error;
        Answer(&error, QMessageBox::Ok);
        QVERIFY(!app->OpenFile(expected[1]));
        QVERIFY(error.seen);
        expected.removeAt(1);
        QCOMPARE(app->recentFiles(), expected);
    }

    // Every exit keeps the form; a new window starts in the start-up state and
    // 恢复上次的设置 brings the kept settings back under the file they came from.
    void restoreLastExit() {
        QVERIFY(app->SaveTo(Path("kept.json")));
        app->LoadSampleSetup();
        Click(*app, "RB_3D");
        const hw::Settings atExit = SettingsOf(*app);
        Box question;
        Answer(&question, QMessageBox::Discard);
        QVERIFY(app->close());
        QVERIFY(QFileInfo::exists(hw::AppWindow::LastExitPath()));

        app = NewWindow();
        QCOMPARE(SettingsOf(*app), hw::StartupSettings());
        app->RestoreLastExit();
        QCOMPARE(SettingsOf(*app), atExit);
        QCOMPARE(app->currentFile(), Path("kept.json"));
        QVERIFY(app->isModified());  // kept.json holds the start-up settings
        QCOMPARE(Get<QTableWidget>(*app, "VL_BC")->rowCount(), 80);

        // The quitting path (Btn_Exit, 退出) writes the same way, without a question.
        Click(*app, "RB_2D");
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(hw::LoadSettingsFile(hw::AppWindow::LastExitPath().toStdString()), SettingsOf(*app));
    }

    // Dropping one .json file anywhere on the window opens it.
    void dropOpensJson() {
        hw::Settings s = hw::StartupSettings();
        s.CB_Deltat = true;
        QVERIFY(WriteAll(Path("dropped.json"), QByteArray::fromStdString(hw::SettingsToJson(s))));
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(Path("dropped.json"))});
        QWidget* target = Get<QLineEdit>(*app, "Edit_Output_File_Name");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QTRY_COMPARE(app->currentFile(), Path("dropped.json"));
        QCOMPARE(SettingsOf(*app), s);
        QCOMPARE(Get<QLineEdit>(*app, "Edit_Output_File_Name")->text().toStdString(), s.Edit_Output_File_Name);
    }

    // Save, open in a fresh window, generate: the bytes before saving, after
    // opening and from hookwright-gen on the saved file agree, for the sample
    // set-up and for states reached by random clicks on the window.
    void roundTrip_data() {
        QTest::addColumn<int>("seed");
        QTest::newRow("sample") << 0;
        for (int seed = 1; seed <= 6; ++seed) QTest::addRow("clicks %d", seed) << seed;
    }
    void roundTrip() {
        QFETCH(int, seed);
        if (seed == 0) {
            app->LoadSampleSetup();
        } else {
            std::mt19937 rng(seed);
            QStringList boxes;
            for (auto* b : app->form().findChildren<QAbstractButton*>())
                if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && !b->objectName().isEmpty())
                    boxes << b->objectName();
            // A list's box comes up as often as all other boxes, so that lists get ticked and filled.
            const char* lists[] = {"CB_VL_BC", "CB_VL_Interior", "CB_VL_Zone"};
            for (int i = 0; i < 120; ++i) {
                const int g = std::uniform_int_distribution<int>(0, 2)(rng);
                const bool list = std::uniform_int_distribution<int>(0, 1)(rng) == 0;
                const QString name =
                    list ? QString::fromLatin1(lists[g]) : boxes[std::uniform_int_distribution<int>(0, boxes.size() - 1)(rng)];
                auto* b = app->form().findChild<QAbstractButton*>(name);
                if (b->isEnabled() && (!list || !b->isChecked() || i % 5 == 0)) b->click();
                // Fill the last row of a ticked list and add a row, as a user types a list.
                const std::string gridName(hw::FormModel::GridName(hw::ListKind(g)));
                auto* grid = Get<QTableWidget>(*app, gridName.c_str());
                if (grid->isEnabled() && i % 2 == 0) {
                    const int row = grid->rowCount() - 1;
                    grid->item(row, 0)->setText(QString::number(i));
                    const auto entries = hw::FormModel::PickListEntries(hw::ListKind(g));
                    grid->item(row, 1)->setText(QString::fromStdString(entries[i % entries.size()]));
                    Click(*app, (std::string("Btn_") + gridName + "_Add").c_str());
                }
            }
        }
        const hw::Settings reached = SettingsOf(*app);
        const QByteArray before = GenerateInWindow(*app);
        QVERIFY(!before.isEmpty());
        QVERIFY(app->SaveTo(Path("trip.json")));

        auto fresh = NewWindow();
        QVERIFY(fresh->OpenFile(Path("trip.json")));
        QCOMPARE(SettingsOf(*fresh), reached);
        QVERIFY(!fresh->isModified());
        for (hw::ListKind g : hw::kListKinds) {
            const std::string name(hw::FormModel::GridName(g));
            auto* grid = Get<QTableWidget>(*fresh, name.c_str());
            QCOMPARE(grid->rowCount(), reached.RowCount(g));
            const int last = reached.RowCount(g) - 1;
            QCOMPARE(grid->item(last, 1)->text().toStdString(), reached.Rows(g)[last].Category);
            QVERIFY(fresh->form().model().HasPickList(g, last));
        }
        for (const char* box : {"CB_MAA", "CB_Basic", "CB_VL_Zone", "CB_Demand"})
            QCOMPARE(Get<QCheckBox>(*fresh, box)->isChecked(), fresh->form().model().Flag(std::string_view(box)));
        QCOMPARE(GenerateInWindow(*fresh), before);
        QCOMPARE(GenerateWithCli(Path("trip.json")), before);
    }
};

QTEST_MAIN(AppTest)
#include "AppTest.moc"
