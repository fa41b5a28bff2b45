// The settings the benchmarks generate from: the sample set-up's three lists
// with every option ticked, optionally stretched to a given number of rows.
#pragma once

#include <vector>

#include "generator/Writers.h"
#include "settings/Settings.h"

namespace hwbench {

// rows <= 0: the sample set-up's own rows (80 boundary, 33 interior, 48 zone).
std::vector<hw::IdRow> SampleRows(hw::ListKind list, int rows = 0);

// Every option ticked: all three lists, basic, assessment, species, age of air,
// PMV, boundary profile (every sub-option, copy from an ID), adjust, all hooks.
hw::Settings EveryOptionSettings(int rows = 0);

}  // namespace hwbench
