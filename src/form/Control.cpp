#include "form/Control.h"

#include <algorithm>
#include <utility>

namespace hw {
namespace {

constexpr auto kByName = [] {
    std::array<std::pair<std::string_view, Control>, kControlCount> byName{};
    for (Control c : kControls) byName[ControlIndex(c)] = {Name(c), c};
    std::ranges::sort(byName);
    return byName;
}();

}  // namespace

std::optional<Control> ControlNamed(std::string_view name) {
    const auto it = std::ranges::lower_bound(kByName, name, {}, &std::pair<std::string_view, Control>::first);
    if (it == kByName.end() || it->first != name) return std::nullopt;
    return it->second;
}

}  // namespace hw
