// The window's costs as a user meets them: a click through the widget, the
// model's rule, the widgets set from the model again, and the event-loop turn
// that lays out and paints. A frame (16 ms) is the budget for each, with 2,000
// rows in a grid.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTableWidget>
#include <chrono>
#include <memory>

#include "window/MainWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Settle() { QApplication::processEvents(); }

QAbstractButton* Button(QWidget& window, const char* name) {
    auto* b = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!b) qFatal("no button %s", name);
    return b;
}

int GridRows(QWidget& window, const char* name) {
    return window.findChild<QTableWidget*>(QString::fromLatin1(name))->rowCount();
}

std::unique_ptr<hw::MainWindow> ShownWindow() {
    auto w = std::make_unique<hw::MainWindow>();
    w->show();
    Settle();
    return w;
}

// Fills the grids the quickest way a person could: the sample set-up appends
// its rows after the filled rows of each list (80 to the boundary list). The
// window keeps its import button disabled, so it is enabled here first.
void FillBoundaryGrid(hw::MainWindow& w, int rows) {
    while (GridRows(w, "VL_BC") < rows) {
        QAbstractButton* import = Button(w, "Btn_Import");
        import->setEnabled(true);
        import->click();
    }
    Settle();
}

void Click(hw::MainWindow& w, const char* name) {
    Button(w, name)->click();
    Settle();
}

// One click of a list box (its rule enables or disables the grid's controls and
// ticks the hooks), alternately off and on.
void WindowRuleWithRows(benchmark::State& state) {
    auto w = ShownWindow();
    FillBoundaryGrid(*w, static_cast<int>(state.range(0)));
    state.counters["grid_rows"] = GridRows(*w, "VL_BC");
    for (auto _ : state) Click(*w, "CB_VL_BC");
}

// One add-row click; the row is taken away again untimed.
void WindowAddRowWithRows(benchmark::State& state) {
    auto w = ShownWindow();
    FillBoundaryGrid(*w, static_cast<int>(state.range(0)));
    state.counters["grid_rows"] = GridRows(*w, "VL_BC");
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Click(*w, "Btn_VL_BC_Add");
        state.SetIterationTime(Seconds(Clock::now() - t0));
        Click(*w, "Btn_VL_BC_Del");
    }
}

// One reset (the button "初始化") of filled grids; the grids are refilled untimed.
void WindowResetWithRows(benchmark::State& state) {
    auto w = ShownWindow();
    for (auto _ : state) {
        FillBoundaryGrid(*w, static_cast<int>(state.range(0)));
        state.counters["grid_rows"] = GridRows(*w, "VL_BC");
        const auto t0 = Clock::now();
        Click(*w, "Btn_Init");
        state.SetIterationTime(Seconds(Clock::now() - t0));
    }
}

void Register() {
    // 2,000 is the target; the smaller grids show how a click's cost grows.
    for (int rows : {80, 480, 2000}) {
        benchmark::RegisterBenchmark("WindowRuleWithRows", WindowRuleWithRows)
            ->ArgName("rows")
            ->Arg(rows)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("WindowAddRowWithRows", WindowAddRowWithRows)
            ->ArgName("rows")
            ->Arg(rows)
            ->UseManualTime()
            ->Iterations(rows > 500 ? 5 : 20)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("WindowResetWithRows", WindowResetWithRows)
            ->ArgName("rows")
            ->Arg(rows)
            ->UseManualTime()
            ->Iterations(rows > 500 ? 2 : 10)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Register();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
