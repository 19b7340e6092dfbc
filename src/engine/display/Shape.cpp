// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/display/Shape.h"

namespace pv {

Shape::Shape() {
    graphics_.setOnChange([this] { markChanged(); });
}

}  // namespace pv
