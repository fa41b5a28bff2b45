// What the window lets a user read and find: the grids' columns and lists, the
// check dialog's findings and where they lead, and the zone panel beside the form.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "form/FormModel.h"
#include "window/MainWindow.h"
#include "window/ZonePanel.h"

namespace {

const QString kOffice = QStringLiteral(HW_ZONE_FIXTURES "/office-text.cas");

int Widest(const QFont& font, const QAbstractItemModel& model) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(model.index(r, 0).data().toString()));
    return widest;
}

}  // namespace

class ReadableTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<hw::MainWindow> window;

    template <class W>
    W* Get(QObject* in, const char* name) {
        W* w = in->findChild<W*>(QString::fromUtf8(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    template <class W>
    W* Get(const char* name) { return Get<W>(window.get(), name); }

    QWidget* Editor(const char* grid, int row, int column) {
        auto* table = Get<QTableWidget>(grid);
        const QModelIndex index = table->model()->index(row, column);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
        return table->indexWidget(index);
    }

private slots:
    void init() {
        window = std::make_unique<hw::MainWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    // The category column takes the room the short IDs leave; a long category
    // keeps both ends; rows are numbered; lists open as wide as their entries.
    void gridsShowCategoriesAndWideLists() {
        for (const char* name : {"VL_BC", "VL_Interior", "VL_Zone"}) {
            auto* grid = Get<QTableWidget>(name);
            QVERIFY2(grid->columnWidth(1) > 2 * grid->columnWidth(0), name);
            QCOMPARE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
            QCOMPARE(grid->textElideMode(), Qt::ElideMiddle);
            QVERIFY(!grid->wordWrap());
            QVERIFY(grid->verticalHeader()->isVisible());
            QCOMPARE(grid->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
            QCOMPARE(grid->rect(), QRect(0, 0, 146, 129));
        }
        QCOMPARE(window->size(), QSize(898, 640));

        Get<QAbstractButton>("CB_VL_BC")->click();
        auto* combo = qobject_cast<QComboBox*>(Editor("VL_BC", 0, 1));
        QVERIFY(combo);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QVERIFY(combo->view()->width() >= Widest(combo->view()->font(), *combo->model()));
        QVERIFY(combo->view()->width() > combo->width());
        combo->hidePopup();

        QVERIFY(hw::ReadCaseInto(window.get(), *window, kOffice));
        window->activateWindow();
        auto* edit = qobject_cast<QLineEdit*>(Editor("VL_BC", 0, 0));
        QVERIFY(edit && edit->completer());
        edit->setFocus();
        QTest::keyClicks(edit, "e");
        QAbstractItemView* popup = edit->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(popup->width() >= Widest(popup->font(), *edit->completer()->model()));
        QVERIFY(popup->width() > edit->width());
    }
};

QTEST_MAIN(ReadableTest)
#include "ReadableTest.moc"
