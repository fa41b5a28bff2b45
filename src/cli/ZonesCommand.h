#pragma once

namespace hw {

// True when the command line asks for a file's zones (--zones).
bool WantsZones(int argc, char** argv);

// hookwright-gen --zones FILE [--json]: exit status 0, or 2 for a refused file or bad usage.
int RunZonesCommand(int argc, char** argv);

}  // namespace hw
