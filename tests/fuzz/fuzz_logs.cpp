// Fuzz target of the logging-file reader: any bytes, fed whole and in two
// pieces (as a follower reads a growing file), with the models and the CSV
// read out, and streamed as hookwright-log --csv reads them (the same CSV, or
// the same failure). Only the reader's own error is expected.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I src \
//     tests/fuzz/fuzz_logs.cpp src/logs/*.cpp -o fuzz_logs
//   ./fuzz_logs tests/fuzz/corpus/logs
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "logs/CsvWriter.h"
#include "logs/LogParser.h"

namespace {

void Use(const hw::logs::LogParser& p) {
    const auto s = p.series();
    for (size_t r = 0; r < s.rows(); ++r) (void)s.clock(r), (void)s.value(r, 0);
    for (const auto& b : p.report().blocks)
        for (const auto& l : b.lines) (void)l.pairs(), (void)l.perId();
    (void)hw::logs::ToCsv(p);
    (void)p.tail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> csv;  // of the whole parse, unless it failed
    try {
        hw::logs::LogParser p;
        p.feed(bytes);
        p.finish();
        Use(p);
        csv = hw::logs::ToCsv(p);
    } catch (const hw::logs::LogError&) {
    }
    try {
        std::ostringstream out;
        hw::logs::LogParser p;
        {
            hw::logs::CsvWriter writer(out);
            p.stream([&](const hw::logs::Records& r, size_t i) {
                writer.row(r, i);
                (void)r.value(i, 0);
            });
            p.feed(bytes);
            p.finish();
        }
        Use(p);
        if (!csv || out.str() != *csv) std::abort();
    } catch (const hw::logs::LogError&) {
        if (csv) std::abort();
    }
    if (size == 0) return 0;
    try {
        hw::logs::LogParser p;
        const size_t cut = data[0] % size;
        p.feed(bytes.substr(0, cut));
        p.settle();
        Use(p);
        p.feed(bytes.substr(cut));
        p.settle();
        p.finish();
        Use(p);
    } catch (const hw::logs::LogError&) {
    }
    return 0;
}
