// The form model without the window: the set-up routines, add-row clicks, and
// a rule, an add-row click and a reset with 2,000 rows in a grid (one frame,
// 16 ms, is the budget for each).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSettings.h"
#include "form/FormModel.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

hw::FormModel Prepared() {
    hw::FormModel m;
    m.PrepareForm();
    return m;
}

// The boundary grid enabled and grown to rows by add-row clicks, each row filled
// in as typed. The current row stays the filled first row, so every click appends.
hw::FormModel WithRows(int rows) {
    hw::FormModel m = Prepared();
    m.SetFlag(hw::Control::CB_VL_BC, true);
    const auto sample = hwbench::SampleRows(hw::ListKind::Boundary, rows);
    for (int r = 0; r < rows; ++r) {
        if (r > 0) m.AddRowClick(hw::ListKind::Boundary);
        m.SetCell(hw::ListKind::Boundary, r, 0, sample[static_cast<size_t>(r)].FluentId);
        m.SetCell(hw::ListKind::Boundary, r, 1, sample[static_cast<size_t>(r)].Category);
    }
    return m;
}

// The sample rows must be the ones the benchmarks' own settings use, or the
// generation figures would describe other lists.
bool SampleRowsAgree(const hw::FormModel& m) {
    return m.Rows(hw::ListKind::Boundary) == hwbench::SampleRows(hw::ListKind::Boundary) &&
           m.Rows(hw::ListKind::Interior) == hwbench::SampleRows(hw::ListKind::Interior) &&
           m.Rows(hw::ListKind::Zone) == hwbench::SampleRows(hw::ListKind::Zone);
}

void FormLoadSampleSetup(benchmark::State& state) {
    bool agree = true;
    for (auto _ : state) {
        state.PauseTiming();
        hw::FormModel m = Prepared();
        state.ResumeTiming();
        m.LoadSampleSetup();
        state.PauseTiming();
        agree = agree && SampleRowsAgree(m);
        state.ResumeTiming();
    }
    if (!agree) state.SkipWithError("the sample rows differ from the benchmarks' settings");
}
BENCHMARK(FormLoadSampleSetup)->Unit(benchmark::kMicrosecond);

void FormResetAfterSampleSetup(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        hw::FormModel m = Prepared();
        m.LoadSampleSetup();
        state.ResumeTiming();
        m.ResetSettings();
    }
}
BENCHMARK(FormResetAfterSampleSetup)->Unit(benchmark::kMicrosecond);

void FormAddRowClicks1000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        hw::FormModel m = WithRows(1);
        state.ResumeTiming();
        for (int k = 0; k < 1000; ++k) m.AddRowClick(hw::ListKind::Boundary);
        state.PauseTiming();
        if (m.Rows(hw::ListKind::Boundary).size() != 1001) state.SkipWithError("a click added no row");
        state.ResumeTiming();
    }
}
BENCHMARK(FormAddRowClicks1000)->Unit(benchmark::kMicrosecond);

// With rows in the boundary grid: one click of a list box (its rule enables or
// disables the grid's controls and ticks the hooks), alternately off and on.
void FormRuleWithRows(benchmark::State& state) {
    hw::FormModel m = WithRows(static_cast<int>(state.range(0)));
    bool on = true;
    for (auto _ : state) {
        on = !on;
        m.SetFlag(hw::Control::CB_VL_BC, on);
    }
}
BENCHMARK(FormRuleWithRows)->ArgName("rows")->Arg(2000)->Unit(benchmark::kMicrosecond);

// One add-row click on a grid of rows; the row is taken away again untimed.
void FormAddRowWithRows(benchmark::State& state) {
    hw::FormModel m = WithRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto t0 = Clock::now();
        m.AddRowClick(hw::ListKind::Boundary);
        state.SetIterationTime(Seconds(Clock::now() - t0));
        if (m.Rows(hw::ListKind::Boundary).size() != static_cast<size_t>(state.range(0)) + 1) {
            state.SkipWithError("the click added no row");
            break;
        }
        m.DeleteRowClick(hw::ListKind::Boundary);
    }
}
BENCHMARK(FormAddRowWithRows)->ArgName("rows")->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A reset of a grid of rows, the grid refilled untimed.
void FormResetWithRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        hw::FormModel m = WithRows(rows);
        const auto t0 = Clock::now();
        m.ResetSettings();
        state.SetIterationTime(Seconds(Clock::now() - t0));
    }
    state.SetComplexityN(rows);
}
BENCHMARK(FormResetWithRows)
    ->ArgName("rows")
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(50)
    ->UseManualTime()
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
