// The viewer's redraw of a 1,000,000-row series: the min-max cut to the
// chart's width, the chart's points replaced, and the chart drawn into an
// image of a usual window's size. Needs no display (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "logs/LogView.h"
#include "viewer/LogViewer.h"

namespace {

constexpr int kRows = 1000000;
hw::LogViewer* gViewer = nullptr;

// A logging file of kRows steps in 2-byte units: flow time, hour, one value, wall clock.
std::string MakeLog() {
    std::u16string text = u"秒(s)\t小时(h)\tID6-面平均温度(K)\t记录时刻";
    char buf[96];
    for (int i = 0; i < kRows; ++i) {
        const double t = 0.5 * i;
        const double v = 300 + 5 * std::sin(i * 1e-4) + std::sin(i * 0.37) * 0.8 + (i % 9973 == 0 ? 9 : 0);
        const int n = std::snprintf(buf, sizeof buf, "\r%g\t%.9g\t%.9g\tTue Dec 15 10:20:53 2026", t, t / 3600, v);
        text.append(buf, buf + n);
    }
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

void BM_Decimate(benchmark::State& state) {
    auto& view = gViewer->view();
    const auto x = view.xs(0);
    const auto y = view.ys(0, 2);
    for (auto _ : state) benchmark::DoNotOptimize(hw::logs::Decimate(x, y, x.front(), x.back(), 900));
    state.counters["points"] = static_cast<double>(x.size());
}
BENCHMARK(BM_Decimate)->Unit(benchmark::kMillisecond);

// Decimation, the points replaced and the figures updated.
void BM_Redraw(benchmark::State& state) {
    for (auto _ : state) gViewer->redraw();
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

// The same, then the chart drawn into a 1000 x 600 image.
void BM_RedrawAndRender(benchmark::State& state) {
    const QSize size(1000, 600);
    gViewer->renderChart(size);
    for (auto _ : state) {
        gViewer->redraw();
        benchmark::DoNotOptimize(gViewer->renderChart(size));
    }
}
BENCHMARK(BM_RedrawAndRender)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench_Execute_at_End.xls"));
    {
        const std::string bytes = MakeLog();
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size())) < 0) return 1;
    }
    hw::LogViewer viewer;
    viewer.setFollow(false);
    viewer.resize(1200, 760);
    if (!viewer.openFile(path) || viewer.view().log(0).series().rows() != kRows) {
        std::fprintf(stderr, "bench log not read: %s\n", qPrintable(viewer.status()));
        return 1;
    }
    gViewer = &viewer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
