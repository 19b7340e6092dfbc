// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The cross-promotion service as the root clip holds it (MainClass::mobile). The promotion
// screens provide the service (a lazily created single object) and install
// MainClass::mobileFactory to hand it out; until they do, the root clip holds none.
#pragma once

namespace pv {

class CrossPromotionService {
public:
    virtual ~CrossPromotionService() = default;
};

}  // namespace pv
