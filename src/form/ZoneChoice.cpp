#include "form/ZoneChoice.h"

#include <algorithm>
#include <climits>

#include "vocabulary/CNumber.h"

namespace hw {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Contains(std::string_view text, std::string_view part) {
    const auto hit = std::ranges::search(text, part, [](char a, char b) { return Lower(a) == Lower(b); });
    return !part.empty() && hit.begin() != text.end();
}

}  // namespace

ListKind ListFor(const Zone& zone) { return ListOfZone(zone.cell, zone.type); }

std::string ZoneLabel(const Zone& zone) {
    std::string label = std::to_string(zone.id);
    if (zone.name.empty() && zone.type.empty()) return label;
    label += "  ";
    if (!zone.name.empty()) label += zone.name;
    if (!zone.type.empty()) label += (zone.name.empty() ? "(" : " (") + zone.type + ")";
    return label;
}

bool ZoneMatches(const Zone& zone, std::string_view filter) {
    filter = TrimBlanks(filter);
    if (filter.empty()) return true;
    return Contains(std::to_string(zone.id), filter) || Contains(zone.name, filter) || Contains(zone.type, filter);
}

std::vector<const Zone*> ZonesFor(const CaseZones& zones, ListKind list) {
    std::vector<const Zone*> out;
    for (const Zone& z : zones.zones)
        if (ListFor(z) == list) out.push_back(&z);
    return out;
}

const Zone* FindZone(const CaseZones& zones, std::string_view id, ListKind list) {
    // Only a plain decimal names a zone: C reads a leading zero as octal ("012"
    // is not zone 12 in the generated file), and the suggestions name no zone
    // for a sign or a hexadecimal text.
    const CNumber n = ReadCNumber(id);
    if (n.kind != CNumber::Plain || !n.integer || n.hex || n.sign == '+') return nullptr;
    if (n.value < INT_MIN || n.value > INT_MAX) return nullptr;
    const Zone* any = nullptr;
    for (const Zone& z : zones.zones) {
        if (z.id != n.value) continue;
        if (ListFor(z) == list) return &z;
        if (!any) any = &z;
    }
    return any;
}

}  // namespace hw
