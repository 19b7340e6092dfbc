// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// System libraries keep some allocations for the life of the process (the session bus
// connection, X11 extension data): in the sanitizer build, allocations made while a
// SystemAllocations object lives are not reported as leaks. Elsewhere it does nothing.
#pragma once

namespace pv {

class SystemAllocations {
public:
    SystemAllocations();
    ~SystemAllocations();
    SystemAllocations(const SystemAllocations&) = delete;
    SystemAllocations& operator=(const SystemAllocations&) = delete;
};

}  // namespace pv
