// "A needs B": options that are only meaningful with others ticked. The form
// ticks what an option needs when it is ticked and clears it when what it needs
// is cleared, the settings reader refuses a file that breaks a row, and the
// generator may rely on every row holding.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "settings/Settings.h"

namespace hw {

struct Implication {
    bool Settings::*option;
    std::vector<bool Settings::*> needs;  // ticked in this order
    const char* what;                     // the option, for the message
    const char* why;                      // the reason, for the code's reader
};

std::span<const Implication> Implications();

// The first row the settings break, or null.
const Implication* BrokenImplication(const Settings& s);

// keys "A", "B", "C": WHAT ("A": true) needs "B": true and "C": true
std::string ImplicationMessage(const Implication& row);

}  // namespace hw
