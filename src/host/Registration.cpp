#include "host/Registration.h"

#include "engine/art/ClassRegistry.h"
#include "menus/MenuClasses.h"
#include "shell/ShellClasses.h"

namespace pv {

void registerGameClasses(ClassRegistry& registry) {
    registerShellClasses(registry);
    registerMenuClasses(registry);
}

}  // namespace pv
