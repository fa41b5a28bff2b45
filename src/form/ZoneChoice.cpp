#include "form/ZoneChoice.h"

#include <algorithm>
#include <charconv>

namespace hw {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Contains(std::string_view text, std::string_view part) {
    const auto hit = std::ranges::search(text, part, [](char a, char b) { return Lower(a) == Lower(b); });
    return !part.empty() && hit.begin() != text.end();
}

std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

ListKind ListFor(const Zone& zone) {
    if (zone.cell) return ListKind::Zone;
    return zone.type == "interior" ? ListKind::Interior : ListKind::Boundary;
}

std::string ZoneLabel(const Zone& zone) {
    std::string label = std::to_string(zone.id);
    if (zone.name.empty() && zone.type.empty()) return label;
    label += "  ";
    if (!zone.name.empty()) label += zone.name;
    if (!zone.type.empty()) label += (zone.name.empty() ? "(" : " (") + zone.type + ")";
    return label;
}

bool ZoneMatches(const Zone& zone, std::string_view filter) {
    filter = Trim(filter);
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
    id = Trim(id);
    int n = 0;
    const auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
    if (id.empty() || ec != std::errc{} || end != id.data() + id.size()) return nullptr;
    // C reads a leading zero as octal: "012" is not zone 12 in the generated file.
    if (id.size() > 1 && id[0] == '0') return nullptr;
    const Zone* any = nullptr;
    for (const Zone& z : zones.zones) {
        if (z.id != n) continue;
        if (ListFor(z) == list) return &z;
        if (!any) any = &z;
    }
    return any;
}

}  // namespace hw
