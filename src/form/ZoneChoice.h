// Which zones of a read case fit which ID list, and how the window names them.
// No Qt: the zone panel and the ID cells' suggestions both read this.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/Lists.h"
#include "zones/ZoneReader.h"

namespace hw {

// The one list a zone may go to: a cell zone to the zone list, an interior face
// zone to the interior list, any other face zone to the boundary list.
ListKind ListFor(const Zone& zone);

// "12  inlet (velocity-inlet)"; the name or the type left out where the file has none.
std::string ZoneLabel(const Zone& zone);

// Whether the zone's ID, name or type holds the filter, ignoring ASCII letter
// case; an empty (or blank) filter matches every zone.
bool ZoneMatches(const Zone& zone, std::string_view filter);

// The zones of that list, in the file's order.
std::vector<const Zone*> ZonesFor(const CaseZones& zones, ListKind list);

// The zone of a typed ID that fits the list, else any zone of that ID (a
// wrong kind is still worth naming); none for a text that is no ID of the case.
const Zone* FindZone(const CaseZones& zones, std::string_view id, ListKind list);

}  // namespace hw
