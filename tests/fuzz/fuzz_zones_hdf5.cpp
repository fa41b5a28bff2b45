// libFuzzer target: the HDF5 form read from a file, the way hookwright-gen
// reads it (libhdf5's own file driver): any bytes that carry the HDF5
// signature end in zones or a ZoneError. (fuzz_zones covers the same form
// from memory, through libhdf5's in-memory driver.)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "zones/ZoneReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kMagic[8] = {'\x89', 'H', 'D', 'F', '\r', '\n', '\x1a', '\n'};
    if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) return 0;
    static const std::string path = "/tmp/hw-fuzz-zones-" + std::to_string(getpid()) + ".h5";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) return 0;
    try {
        hw::ReadZones(path);
    } catch (const hw::ZoneError&) {
    }
    return 0;
}
