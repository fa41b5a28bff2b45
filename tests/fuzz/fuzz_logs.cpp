// Fuzz target of the logging-file reader: any bytes, fed whole and in two
// pieces (as a follower reads a growing file), with the models and the CSV
// read out. Only the reader's own error is expected.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -I src \
//     tests/fuzz/fuzz_logs.cpp src/logs/*.cpp -o fuzz_logs
//   ./fuzz_logs tests/fuzz/corpus/logs
#include <cstddef>
#include <cstdint>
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
    try {
        hw::logs::LogParser p;
        p.feed(bytes);
        p.finish();
        Use(p);
    } catch (const hw::logs::LogError&) {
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
