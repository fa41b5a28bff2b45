#include "generator/HookFrame.h"
#include "generator/Writers.h"

namespace hw {

void EmitInit(const Settings& s, CodeWriter& w) {
    EmitCallingHook(s, w, "DEFINE_INIT(" + NameOf(s, &Settings::Edit_Init) + ", d)", 0, 0, ComposeIdTableArgs(s));
}

}  // namespace hw
