// The zones of a mesh or case file as the window reads them.
#pragma once

#include <QString>

#include "zones/ZoneReader.h"

namespace hw {

// The classic form is read here; the HDF5 form (.cas.h5, .msh.h5) by
// `hookwright-gen --zones FILE --json` in a child process, because libhdf5 is
// not hardened against damaged files and a crash must not take the window,
// and its unsaved work, with it. The program is the one beside the window's
// own (HOOKWRIGHT_GEN names another). Throws ZoneError with the reason.
CaseZones ReadZonesApart(const QString& path);

}  // namespace hw
