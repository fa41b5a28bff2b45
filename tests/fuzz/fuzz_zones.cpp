// libFuzzer target: any bytes given to the zone reader end in zones or a ZoneError.
#include <cstddef>
#include <cstdint>

#include "zones/ZoneReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        hw::ParseZones(data, size, "fuzz");
    } catch (const hw::ZoneError&) {
    }
    return 0;
}
