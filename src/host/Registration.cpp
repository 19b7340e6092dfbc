#include "host/Registration.h"

#include "engine/art/ClassRegistry.h"

namespace pv {

void registerGameClasses(ClassRegistry& registry) {
    (void)registry;
}

}  // namespace pv
