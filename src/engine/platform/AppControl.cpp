/*
 * Keeps the first quit request; status 0 counts too, since presence is tested.
 */
#include "engine/platform/AppControl.h"

namespace pv {

void AppControl::quit(int exitStatus) {
    if (!status_) status_ = exitStatus;
}

}  // namespace pv
