#include "host/Registration.h"

#include "engine/art/ClassRegistry.h"
#include "shell/ShellClasses.h"

namespace pv {

void registerGameClasses(ClassRegistry& registry) {
    registerShellClasses(registry);
}

}  // namespace pv
