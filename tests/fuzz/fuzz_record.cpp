// Fuzz target of the generator's record of the texts it wrote (NAME.c.hookwright):
// any bytes read, and what was read written and read back the same.
//   ./fuzz_record tests/fuzz/corpus/record
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "generator/Backups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto marks = hw::ParseRecord(bytes);
    if (marks.size() > hw::kRecordMarks || hw::ParseRecord(hw::FormatRecord(marks)) != marks) std::abort();
    return 0;
}
