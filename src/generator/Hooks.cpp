#include "generator/Hooks.h"

#include "settings/SettingsFields.h"

namespace hw {

bool Writes(const Settings& s, const HookRecord& hook) { return s.*hook.option && (!hook.also || hook.also(s)); }

std::string HookName(const Settings& s, const HookRecord& hook) {
    if (!hook.nameSuffix) return std::string(TextOrFallback(s, hook.nameEdit));
    const std::string& text = s.*hook.nameEdit;
    return text.empty() ? std::string(hook.nameSuffix) : text + "_" + hook.nameSuffix;
}

std::string HookHead(const Settings& s, const HookRecord& hook) {
    return std::string(hook.macro) + "(" + HookName(s, hook) + hook.parameters + ")";
}

std::vector<WrittenHook> WrittenHooks(const Settings& s) {
    std::vector<WrittenHook> out;
    for (const HookRecord* hook : kHooks)
        if (Writes(s, *hook))
            out.push_back({FieldOf(hook->nameEdit).name, HookName(s, *hook), hook->nameSuffix != nullptr, hook->macro});
    return out;
}

}  // namespace hw
