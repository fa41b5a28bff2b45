#include "generator/HookFrame.h"
#include "generator/Writers.h"

namespace hw {

void EmitExecuteAtEnd(const Settings& s, CodeWriter& w) {
    EmitCallingHook(s, w, "DEFINE_EXECUTE_AT_END(" + NameOf(s, &Settings::Edit_Execute_at_End) + ")", 1, 2,
                    ComposeIdTableArgs(s));
}

}  // namespace hw
