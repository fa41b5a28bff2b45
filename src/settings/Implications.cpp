#include "settings/Implications.h"

#include <stdexcept>
#include <variant>

#include "settings/SettingsFields.h"

namespace hw {
namespace {

std::string KeyOf(bool Settings::*member) {
    for (const SettingsField& f : SettingsFields())
        if (const auto* m = std::get_if<bool Settings::*>(&f.field); m && *m == member) return f.name;
    throw std::out_of_range("not a check box of the settings");
}

}  // namespace

std::span<const Implication> Implications() {
    static const Implication rows[] = {
        {&Settings::CB_Coordinate, {&Settings::CB_Basic, &Settings::CB_Demand}, "PMV-PPD output",
         "the computation uses the basic pass's declarations and runs from the on-demand hook"},
    };
    return rows;
}

const Implication* BrokenImplication(const Settings& s) {
    for (const Implication& row : Implications()) {
        if (!(s.*row.option)) continue;
        for (bool Settings::*need : row.needs)
            if (!(s.*need)) return &row;
    }
    return nullptr;
}

std::string ImplicationMessage(const Implication& row) {
    const std::string option = KeyOf(row.option);
    std::string keys = "keys \"" + option + "\"", needs;
    for (size_t k = 0; k < row.needs.size(); ++k) {
        const std::string need = KeyOf(row.needs[k]);
        keys += ", \"" + need + "\"";
        needs += (k == 0 ? "" : " and ") + ("\"" + need + "\": true");
    }
    return keys + ": " + row.what + " (\"" + option + "\": true) needs " + needs;
}

}  // namespace hw
