#include "generator/HookFrame.h"
#include "generator/Writers.h"

namespace hw {

// The PMV-PPD hook's name is the plain hook's with a suffix; an empty edit
// leaves the suffix alone, without the plain hook's fallback.
void EmitOnDemandFunction(const Settings& s, CodeWriter& w, int methodVar, int methodOutput, OnDemandNameKind kind,
                          const std::string& suffix) {
    std::string name;
    if (kind == OnDemandNameKind::Plain)
        name = NameOf(s, &Settings::Edit_Demand);
    else
        name = s.Edit_Demand.empty() ? std::string("PMV_PPD") : s.Edit_Demand + "_PMV_PPD";
    EmitCallingHook(s, w, "DEFINE_ON_DEMAND(" + name + ")", methodVar, methodOutput, suffix);
}

}  // namespace hw
