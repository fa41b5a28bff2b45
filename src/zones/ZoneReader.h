// Zones of Fluent mesh and case files (.msh, .cas, either gzip-compressed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace hw {

struct Zone {
    int id = 0;
    std::string name;  // empty when the file names no zone of this id
    std::string type;  // fluid, solid, interior, wall, velocity-inlet, ...
    bool cell = false; // cell zone, or face zone
    uint64_t count = 0;
};

struct CaseZones {
    int dimension = 0;        // 2 or 3; 0 when the file does not say
    std::vector<Zone> zones;  // cell zones, then face zones, each by id; only zones with elements
};

// The message names the file and the offset or section of the fault.
class ZoneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

CaseZones ReadZones(const std::string& path);

// The same for bytes in memory (plain or gzip); `name` stands for the file in messages.
CaseZones ParseZones(const uint8_t* data, size_t size, const std::string& name);

// The versions of the libraries the reader runs with ("1.2.13", "1.10.8"), for 帮助 → 关于.
std::string ZlibVersion();
std::string Hdf5Version();

}  // namespace hw
