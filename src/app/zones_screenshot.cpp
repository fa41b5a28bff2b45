// Reads a case, adds a few of its zones from the zone panel and saves the
// window and the panel side by side into a PNG (for docs/zones.png), then exits.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "window/MainWindow.h"
#include "window/ZonePanel.h"

int main(int argc, char** argv) {
    // Qt reads this variable while QApplication is being built, so it has to be set first; a value
    // the user already gave is kept.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: hookwright-zones-screenshot CASE OUT.png\n");
        return 2;
    }
    QApplication::setFont(hw::MainWindow::WindowFont());
    hw::MainWindow window;
    window.show();
    // A case that cannot be read ends the run with 1, and no PNG is written.
    if (!hw::ReadCaseInto(&window, window, QString::fromLocal8Bit(argv[1]))) return 1;
    auto* panel = window.findChild<hw::ZonePanel*>();
    // These IDs belong to one particular case, so the picture depends on being given that case.
    panel->selectIds({6, 7, 11});
    panel->findChild<QPushButton*>(QStringLiteral("AddToBoundary"))->click();
    panel->selectIds({2});
    panel->findChild<QPushButton*>(QStringLiteral("AddToZone"))->click();
    panel->findChild<QLineEdit*>(QStringLiteral("ZoneFilter"))->setText(QStringLiteral("wall"));
    panel->selectIds({8, 11});
    int status = 1;
    // The half second passes in the event loop, where the pending layout and painting are done.
    // Until a save succeeds, status stays 1.
    QTimer::singleShot(500, &window, [&] {
        const QPixmap left = window.grab(), right = panel->grab();
        // Pictures 900 and 400 wide give 1312 in all, the right one starting at 912; dark grey
        // shows below the shorter one.
        QPixmap both(left.width() + 12 + right.width(), std::max(left.height(), right.height()));
        both.fill(Qt::darkGray);
        QPainter paint(&both);
        paint.drawPixmap(0, 0, left);
        paint.drawPixmap(left.width() + 12, 0, right);
        paint.end();
        status = both.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
