// The log reader on large files generated here at run time (nothing large is
// kept in the tree): parsing a whole end-of-step file against reading and
// decoding the same bytes, and one step of a follower against the file's size
// and the bytes appended; and the log's CSV export.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

#include "logs/CsvWriter.h"
#include "logs/Decode.h"
#include "logs/Follower.h"
#include "logs/LogParser.h"

namespace {

namespace fs = std::filesystem;

// 24 value columns of the boundary list and its indices, as %g writes them.
constexpr int kColumns = 24;

std::string Units(const std::string& utf8, int width) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        for (int k = 0; k < width; ++k) out += static_cast<char>((c >> (8 * k)) & 0xFF);
    }
    return out;
}

std::string Header(int width) {
    std::string h = "秒(s)\t小时(h)\t";
    for (int k = 0; k < kColumns; ++k) h += "ID" + std::to_string(6 + k) + "-面平均温度(K)\t";
    return "\xFF\xFE" + Units(h + "记录时刻", width);
}

std::string Rows(long first, long count, int width) {
    std::string text;
    char buf[64];
    for (long r = first; r < first + count; ++r) {
        const double t = 0.5 * static_cast<double>(r);
        std::snprintf(buf, sizeof buf, "\r%g\t%g\t", t, t / 3600);
        text += buf;
        for (int k = 0; k < kColumns; ++k) {
            std::snprintf(buf, sizeof buf, "%g\t", 290. + 0.001234567 * static_cast<double>((r * 31 + k * 7) % 9973) - (k % 5 ? 0 : 1e-5 * r));
            text += buf;
        }
        text += "Tue Dec 15 10:20:53 2026";
    }
    return Units(text, width);
}

const fs::path& Folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("hw-logs-bench-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A file of about `bytes` bytes of whole rows, made once per run.
fs::path LogFile(uint64_t bytes, int width) {
    static std::map<std::pair<uint64_t, int>, fs::path> made;
    auto& path = made[{bytes, width}];
    if (!path.empty()) return path;
    path = Folder() / ("series-" + std::to_string(bytes) + "-" + std::to_string(width) + ".xls");
    std::ofstream out(path, std::ios::binary);
    out << Header(width);
    uint64_t size = Header(width).size();
    for (long r = 0; size < bytes; r += 1000) {
        const std::string block = Rows(r, 1000, width);
        out << block;
        size += block.size();
    }
    return path;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string s(static_cast<size_t>(fs::file_size(p)), '\0');
    in.read(s.data(), static_cast<std::streamsize>(s.size()));
    return s;
}

constexpr uint64_t k100MB = 100'000'000;

// The reference: read the file and decode it to UTF-8, nothing more.
void BM_ReadAndDecode(benchmark::State& state) {
    const fs::path file = LogFile(k100MB, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string text = hw::logs::DecodeToUtf8(ReadAll(file));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
}

void BM_Parse(benchmark::State& state) {
    const fs::path file = LogFile(k100MB, static_cast<int>(state.range(0)));
    size_t rows = 0;
    for (auto _ : state) {
        const hw::logs::LogParser p = hw::logs::ParseLogFile(file.string());
        rows = p.series().rows();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
}

// The whole parse kept, then the CSV file written (hookwright-log --csv -,
// and the viewer's export).
void BM_ParseToCsv(benchmark::State& state) {
    const fs::path file = LogFile(k100MB, static_cast<int>(state.range(0)));
    const fs::path csv = Folder() / "out.csv";
    for (auto _ : state) {
        const hw::logs::LogParser p = hw::logs::ParseLogFile(file.string());
        std::ofstream out(csv, std::ios::binary | std::ios::trunc);
        hw::logs::WriteCsv(p, out);
        out.close();
        if (!out) state.SkipWithError("the CSV file was not written");
    }
    state.counters["csv_B"] = static_cast<double>(fs::file_size(csv));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
    fs::remove(csv);
}

// hookwright-log --csv OUT as it runs now: each record written as it is read
// and then forgotten, the numbers read only where asked for.
void BM_StreamToCsv(benchmark::State& state) {
    const fs::path file = LogFile(k100MB, static_cast<int>(state.range(0)));
    const fs::path csv = Folder() / "out.csv";
    size_t records = 0;
    for (auto _ : state) {
        std::ofstream out(csv, std::ios::binary | std::ios::trunc);
        {
            hw::logs::CsvWriter writer(out);
            const hw::logs::LogParser p =
                hw::logs::ParseLogFile(file, [&](const hw::logs::Records& r, size_t i) { writer.row(r, i); });
            records = p.recordCount();
        }
        out.close();
        if (!out) state.SkipWithError("the CSV file was not written");
    }
    state.counters["rows"] = static_cast<double>(records ? records - 1 : 0);
    state.counters["csv_B"] = static_cast<double>(fs::file_size(csv));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
    fs::remove(csv);
}

// One poll after the solver appended `rows` rows to a file of `size` bytes;
// only the poll is timed.
void BM_FollowStep(benchmark::State& state) {
    const uint64_t size = static_cast<uint64_t>(state.range(0));
    const long rows = static_cast<long>(state.range(1));
    const fs::path file = Folder() / "follow.xls";
    fs::copy_file(LogFile(size, 2), file, fs::copy_options::overwrite_existing);
    hw::logs::LogFollower follower(file);
    follower.poll();
    const std::string appended = Rows(1'000'000, rows, 2);
    uint64_t read = 0;
    for (auto _ : state) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::app);
            out << appended;
        }
        const auto start = std::chrono::steady_clock::now();
        const auto step = follower.poll();
        const auto end = std::chrono::steady_clock::now();
        read += step.bytesRead;
        if (!step.error.empty() || step.restarted) state.SkipWithError("the follower lost the file");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["appended_B"] = static_cast<double>(appended.size());
    state.counters["read_B"] = benchmark::Counter(static_cast<double>(read), benchmark::Counter::kAvgIterations);
    fs::remove(file);
}

}  // namespace

BENCHMARK(BM_ReadAndDecode)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseToCsv)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamToCsv)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FollowStep)
    ->ArgsProduct({{1'000'000, 10'000'000, 100'000'000}, {1, 100}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
