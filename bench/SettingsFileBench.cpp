// Opening and saving a settings file in the window, with 2,000 rows in each
// ID list. Open: read, parse, apply to the form and let the event loop lay out
// and paint the grids. Save: serialize and write through QSaveFile (with its
// sync to disk). Target: under 50 ms each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "BenchSettings.h"
#include "settings/SettingsFile.h"
#include "window/AppWindow.h"
#include "window/MainWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Settle() { QApplication::processEvents(); }

QString WriteSettings(const QTemporaryDir& dir, int rows) {
    const QString path = dir.filePath(QStringLiteral("case-%1.json").arg(rows));
    hw::AppWindow writer;
    writer.form().ApplySettings(hwbench::EveryOptionSettings(rows));
    if (!writer.SaveTo(path)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// From the start-up form (untimed) to the file's settings on screen.
void OpenSettingsFile(benchmark::State& state) {
    QTemporaryDir dir;
    const int rows = static_cast<int>(state.range(0));
    const QString path = WriteSettings(dir, rows);
    hw::AppWindow window;
    window.show();
    Settle();
    for (auto _ : state) {
        window.form().ApplySettings(hw::StartupSettings());
        window.SaveTo(dir.filePath(QStringLiteral("startup.json")));  // so the open asks nothing
        Settle();
        const auto t0 = Clock::now();
        if (!window.OpenFile(path)) state.SkipWithError("refused");
        Settle();
        state.SetIterationTime(Seconds(Clock::now() - t0));
    }
    state.counters["rows_per_list"] = window.form().model().settings().RowCount(hw::ListKind::Boundary);
    state.counters["file_kB"] = static_cast<double>(QFileInfo(path).size()) / 1000.0;
}

void SaveSettingsFile(benchmark::State& state) {
    QTemporaryDir dir;
    hw::AppWindow window;
    window.form().ApplySettings(hwbench::EveryOptionSettings(static_cast<int>(state.range(0))));
    const QString path = dir.filePath(QStringLiteral("saved.json"));
    for (auto _ : state)
        if (!window.SaveTo(path)) state.SkipWithError("save failed");
    state.counters["rows_per_list"] = window.form().model().settings().RowCount(hw::ListKind::Boundary);
}

void Register() {
    for (int rows : {80, 2000}) {
        benchmark::RegisterBenchmark("OpenSettingsFile", OpenSettingsFile)
            ->ArgName("rows")
            ->Arg(rows)
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SaveSettingsFile", SaveSettingsFile)
            ->ArgName("rows")
            ->Arg(rows)
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(hw::MainWindow::WindowFont());
    // The window keeps recent files and the last exit: not in the user's folder.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
