// Shows the window as at start-up and saves what it draws into the PNG named
// by the last argument, then exits. With --menu: the window with its menu bar
// and the 文件 menu open.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "ui/AppWindow.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const bool menu = argc == 3 && std::strcmp(argv[1], "--menu") == 0;
    if (argc != 2 && !menu) {
        std::fprintf(stderr, "usage: hookwright-screenshot [--menu] OUT.png\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[argc - 1]);
    QApplication::setApplicationName(QStringLiteral("Fluent Hookwright"));
    QApplication::setFont(hw::MainWindow::WindowFont());
    int status = 1;
    if (!menu) {
        hw::MainWindow window;
        window.show();
        QTimer::singleShot(500, &window, [&] {
            status = window.grab().save(out) ? 0 : 1;
            app.quit();
        });
        app.exec();
        return status;
    }
    // The window keeps its settings on quitting: not in the user's own folder.
    QStandardPaths::setTestModeEnabled(true);
    hw::AppWindow window;
    window.show();
    QMenu* file = window.fileMenu();
    QTimer::singleShot(300, &window, [&] {
        const QRect title = window.menuBar()->actionGeometry(file->menuAction());
        file->popup(window.menuBar()->mapToGlobal(title.bottomLeft()));
    });
    // The open menu is a window of its own: it is drawn into the window's picture where it stands.
    QTimer::singleShot(800, &window, [&] {
        QPixmap picture = window.grab();
        QPainter paint(&picture);
        paint.drawPixmap(window.mapFromGlobal(file->pos()), file->grab());
        paint.end();
        file->close();
        status = picture.save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
