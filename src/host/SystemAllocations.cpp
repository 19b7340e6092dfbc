// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/SystemAllocations.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define POSY_LEAK_CHECKS 1
#endif

namespace pv {

SystemAllocations::SystemAllocations() {
#ifdef POSY_LEAK_CHECKS
    __lsan_disable();
#endif
}

SystemAllocations::~SystemAllocations() {
#ifdef POSY_LEAK_CHECKS
    __lsan_enable();
#endif
}

}  // namespace pv
