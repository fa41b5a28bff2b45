// Between the two readers of the zone library: the classic text parser and
// the HDF5 form, whose zone words are classic text inside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "zones/ZoneReader.h"

namespace hw {

using ZoneNames = std::map<int, std::pair<std::string, std::string>>;  // id -> name, type

// The (39) and (45) entries of classic text; `name` leads every message.
ZoneNames ParseZoneNames(const std::string& text, const std::string& name);

// The HDF5 form (.cas.h5, .msh.h5): zone tables and settings only, no mesh data.
CaseZones ReadHdf5Zones(const std::string& path);
CaseZones ParseHdf5Zones(const uint8_t* data, size_t size, const std::string& name);

// Face zone types by the code Fluent writes for them.
std::string FaceTypeName(uint64_t code);

}  // namespace hw
