// hookwright: the window. Nothing is read at start and nothing is saved at exit.
// hookwright --view FILE...: the viewer of the logged files instead.
#include <QApplication>

#include "ui/MainWindow.h"
#ifdef HW_HAVE_VIEWER
#include "ui/LogViewer.h"
#endif

int main(int argc, char** argv) {
    // The layout is in pixels and is not scaled with the screen's density.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Fluent Hookwright"));
    QApplication::setFont(hw::MainWindow::WindowFont());
#ifdef HW_HAVE_VIEWER
    const QStringList args = QApplication::arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--view")); at > 0) {
        hw::OpenLogViewer(args.mid(at + 1));
        return app.exec();
    }
#endif
    hw::MainWindow window;
    window.show();
    return app.exec();
}
