// The viewer of the logged files driven without a display: followed while a
// file grows and starts anew, its table against the parser's fields, its
// exports, and files dropped on it.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineSeries>
#include <QMimeData>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "QtFiles.h"
#include "../logs/LogText.h"
#include "logs/CsvWriter.h"
#include "logs/LogParser.h"
#include "viewer/LogViewer.h"

using hwqt::ReadAll;

namespace {

const std::string kHeader = "秒(s)\t小时(h)\tID6-面质量流量(kg/s)\tID6-上部温度(K)\t记录时刻";

std::string Row(int step) {
    const double t = step * 30.0;
    return "\r" + QString::number(t).toStdString() + "\t" + QString::number(t / 3600, 'g', 17).toStdString() + "\t" +
           QString::number(std::sin(step * 0.1), 'g', 17).toStdString() + "\t" +
           QString::number(300 + step * 0.5).toStdString() + "\tTue Dec 15 10:20:53 2026";
}

std::string Rows(int from, int to) {
    std::string out;
    for (int i = from; i < to; ++i) out += Row(i);
    return out;
}

void Write(const QString& path, const std::string& bytes, bool append) {
    QFile f(path);
    QVERIFY(f.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

QString Cell(const QAbstractItemModel* m, int r, int c) { return m->index(r, c).data().toString(); }

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

class ViewerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<hw::LogViewer> viewer;
    QTemporaryDir dir;

    QAbstractItemModel* table() { return viewer->findChild<QTableView*>(QStringLiteral("table"))->model(); }
    QTableWidget* stats() { return viewer->findChild<QTableWidget*>(QStringLiteral("stats")); }
    QChart* chart() { return viewer->findChild<QChartView*>(QStringLiteral("chart"))->chart(); }
    QLineSeries* series(int i) { return qobject_cast<QLineSeries*>(chart()->series().value(i)); }

    // The table shows what the parser reads from the same bytes, field by field.
    void CompareWithParser(const QString& path) {
        const hw::logs::LogParser want = hw::logs::ParseLogFile(path.toStdString());
        const auto* m = table();
        const auto& records = want.records();
        if (want.kind() == hw::logs::LogKind::TimeSeries) {
            const auto s = want.series();
            QCOMPARE(m->columnCount(), static_cast<int>(s.columns()));
            QCOMPARE(m->rowCount(), static_cast<int>(s.rows()));
            for (int c = 0; c < m->columnCount(); ++c)
                QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), Q(records.text(0, c)));
            for (size_t r = 1; r < records.size(); ++r)
                for (size_t c = 0; c < records.fieldCount(r); ++c)
                    QCOMPARE(Cell(m, static_cast<int>(r - 1), static_cast<int>(c)), Q(records.text(r, c)));
            return;
        }
        // A report: one table row per record; headings without their asterisks.
        QCOMPARE(want.kind(), hw::logs::LogKind::Report);
        QCOMPARE(m->rowCount(), static_cast<int>(records.size()));
        for (size_t r = 0; r < records.size(); ++r) {
            const QString first = Q(records.text(r, 0));
            if (first.startsWith(QStringLiteral("**"))) {
                QString heading = first;
                heading.remove(QLatin1Char('*'));
                QCOMPARE(Cell(m, static_cast<int>(r), 0), heading);
                continue;
            }
            for (size_t c = 0; c < records.fieldCount(r); ++c)
                QCOMPARE(Cell(m, static_cast<int>(r), static_cast<int>(c)), Q(records.text(r, c)));
            QVERIFY(Cell(m, static_cast<int>(r), static_cast<int>(records.fieldCount(r))).isEmpty());
        }
    }

private slots:
    void init() {
        viewer = std::make_unique<hw::LogViewer>();
        viewer->resize(1100, 700);
        viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    }
    void cleanup() { viewer.reset(); }

    // While the file grows in steps (one cut inside a record) and is started
    // anew, the window takes in the new rows on its own: watcher or poll.
    void followsAppendedStepsAndRestarts_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("2-byte units") << 2;
        QTest::newRow("4-byte units") << 4;
    }
    void followsAppendedStepsAndRestarts() {
        QFETCH(int, width);
        viewer->setPollInterval(50);
        const QString path = dir.filePath(QStringLiteral("follow_%1_Execute_at_End.xls").arg(width));
        Write(path, logtest::Log(kHeader + Rows(0, 3), width), false);
        QVERIFY(viewer->openFile(path));
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(chart()->series().size(), 1);
        QCOMPARE(series(0)->count(), 3);

        auto check = [&](int rows) {
            QTRY_COMPARE(table()->rowCount(), rows);
            const auto& log = viewer->view().log(0);
            QCOMPARE(static_cast<int>(log.series().rows()), rows);
            for (int c = 0; c < 5; ++c)
                QCOMPARE(Cell(table(), rows - 1, c), Q(log.series().text(static_cast<size_t>(rows - 1), c)));
            QTRY_COMPARE(series(0)->count(), rows);
            QCOMPARE(series(0)->at(rows - 1).y(), log.series().value(static_cast<size_t>(rows - 1), 2));
            QCOMPARE(stats()->item(0, 4)->text(), Q(log.series().text(static_cast<size_t>(rows - 1), 2)));
            auto* x = qobject_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).value(0));
            QVERIFY(x->max() >= (rows - 1) * 30.0 && x->max() < rows * 60.0);
        };
        Write(path, logtest::Units(Rows(3, 10), width), true);
        check(10);
        const std::string next = logtest::Units(Rows(10, 12), width);
        Write(path, next.substr(0, next.size() - 7 * static_cast<size_t>(width)), true);
        check(11);  // the unfinished last record is not shown
        Write(path, next.substr(next.size() - 7 * static_cast<size_t>(width)), true);
        check(12);
        // The solver starts the file anew (w+): shorter, then growing again.
        Write(path, logtest::Log(kHeader + Rows(0, 2), width), false);
        check(2);
        QCOMPARE(chart()->series().size(), 1);
        Write(path, logtest::Units(Rows(2, 5), width), true);
        check(5);

        // Started anew and caught with half its header: the drawn column comes back.
        const std::string header = logtest::Log(kHeader, width);
        Write(path, header.substr(0, header.size() / 2), false);
        QTRY_COMPARE(table()->rowCount(), 0);
        QCOMPARE(chart()->series().size(), 0);
        Write(path, header.substr(header.size() / 2) + logtest::Units(Rows(0, 5), width), true);
        check(5);
        QCOMPARE(chart()->series().size(), 1);

        // Follow off: nothing is read until it is on again.
        viewer->setFollow(false);
        Write(path, logtest::Units(Rows(5, 6), width), true);
        QTest::qWait(200);
        QCOMPARE(table()->rowCount(), 5);
        viewer->setFollow(true);
        QCOMPARE(table()->rowCount(), 6);
    }

    // The seeds of both unit sizes and kinds, and the files of the runs on the
    // UDF mock and under Wine when their checks have left them in the build.
    void tableHoldsTheParsersValues() {
        QStringList files;
        for (QDirIterator it(QStringLiteral(HW_LOG_SEEDS), {QStringLiteral("*.xls")}, QDir::Files); it.hasNext();)
            files << it.next();
        QCOMPARE(files.size(), 6);
        int runs = 0;
        for (QDirIterator it(QStringLiteral(HW_LOG_RUNS), {QStringLiteral("*.xls")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext(); ++runs)
            files << it.next();
        if (!runs) qInfo("no run logs under %s (the logs_generated tests leave them)", HW_LOG_RUNS);
        for (const QString& f : files) {
            viewer = std::make_unique<hw::LogViewer>();
            QVERIFY2(viewer->openFile(f), qPrintable(viewer->status()));
            CompareWithParser(f);
            if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("differs: ") + f));
        }
    }

    void exportsCsvAndPng() {
        const QString path = dir.filePath(QStringLiteral("export_Execute_at_End.xls"));
        Write(path, logtest::Log(kHeader + Rows(0, 50), 4), false);
        QVERIFY(viewer->openFile(path));
        const auto& log = viewer->view().log(0);
        for (bool bom : {false, true}) {
            const QString csv = dir.filePath(QStringLiteral("out%1.csv").arg(bom));
            QVERIFY(viewer->exportCsv(csv, bom));
            const std::string want = hw::logs::ToCsv(log, {.byteOrderMark = bom});
            QCOMPARE(ReadAll(csv), QByteArray::fromStdString(want));
            QCOMPARE(ReadAll(csv).startsWith("\xEF\xBB\xBF"), bom);
        }
        QVERIFY(!viewer->exportCsv(dir.filePath(QStringLiteral("no/such/dir/out.csv")), false));
        QVERIFY(viewer->status().contains(QStringLiteral("无法写入")));

        const QString png = dir.filePath(QStringLiteral("chart.png"));
        QVERIFY(viewer->exportPng(png));
        QImage image;
        QVERIFY(image.load(png, "PNG"));
        QVERIFY2(image.width() > 300 && image.height() > 200, qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
        // Something is drawn: more than a few colours.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() > 10);
    }

    // The chart holds at most a few points per pixel column, over the visible range.
    void chartIsCutToItsWidthAndRange() {
        const QString path = dir.filePath(QStringLiteral("long_Execute_at_End.xls"));
        Write(path, logtest::Log(kHeader + Rows(0, 20000), 2), false);
        QVERIFY(viewer->openFile(path));
        viewer->setChosen(0, {2, 3});
        QCOMPARE(chart()->series().size(), 2);
        const int width = static_cast<int>(chart()->plotArea().width());
        QVERIFY(series(0)->count() <= 4 * width + 2);
        QVERIFY(series(0)->count() > width);
        auto* x = qobject_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).value(0));
        x->setRange(3000, 6000);
        QTRY_VERIFY(series(0)->at(1).x() >= 3000);
        QVERIFY(series(0)->at(0).x() < 3000);
        QVERIFY(series(0)->at(series(0)->count() - 1).x() > 6000);
        // The wheel zooms in about the pointer; the series is cut again for the new range.
        auto* view = viewer->findChild<QChartView*>(QStringLiteral("chart"));
        const QPointF at = view->mapFromScene(chart()->mapToScene(chart()->plotArea().center()));
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QVERIFY(x->max() - x->min() < 3000 * 0.9);
        QVERIFY(x->min() > 3000 && x->max() < 6000);
        QTRY_VERIFY(series(0)->at(1).x() >= x->min());
        QVERIFY(series(0)->count() <= 4 * width + 2);
        viewer->setXAxis(hw::logs::XAxis::Record);
        QVERIFY(x->max() >= 20000.0 && x->max() < 25000);
        QVERIFY(x->min() <= 1.0 && x->min() > -5000);
        QCOMPARE(stats()->rowCount(), 2);
    }

    // .xls files dropped on the window open; others are refused.
    void opensDroppedLogFiles() {
        const QString a = dir.filePath(QStringLiteral("a_Execute_at_End.xls"));
        const QString b = dir.filePath(QStringLiteral("b_On_Demand.XLS"));
        Write(a, logtest::Log(kHeader + Rows(0, 4), 4), false);
        QFile::copy(QStringLiteral(HW_LOG_SEEDS "/report_utf16.xls"), b);
        auto drop = [&](const QList<QUrl>& urls) {
            QMimeData mime;
            mime.setUrls(urls);
            const QPoint at = viewer->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewer.get(), &enter);
            if (!enter.isAccepted()) return false;
            QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewer.get(), &dropped);
            return dropped.isAccepted();
        };
        QVERIFY(!drop({QUrl::fromLocalFile(dir.filePath(QStringLiteral("notes.txt")))}));
        QCOMPARE(viewer->view().files(), 0u);
        QVERIFY(drop({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));
        QCOMPARE(viewer->view().files(), 2u);
        QCOMPARE(viewer->currentFile(), 1);  // the report, in its table
        QVERIFY(table()->rowCount() > 3);
        // A file that is not such a log is named and not kept.
        const QString bad = dir.filePath(QStringLiteral("plain.xls"));
        Write(bad, "plain text", false);
        QVERIFY(!drop({QUrl::fromLocalFile(bad)}));
        QVERIFY(viewer->status().contains(QStringLiteral("plain.xls")));
        QCOMPARE(viewer->view().files(), 2u);
    }
};

QTEST_MAIN(ViewerTest)
#include "ViewerTest.moc"
