// Alone in its object file: a test binary that defines beginBuildStep()
// itself must leave nothing else here for the linker to come for.

#include "frontends/win32/build_steps.h"

namespace tovalin {

void beginBuildStep(BuildStep) { }

}  // namespace tovalin
