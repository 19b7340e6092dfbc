// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/AppIcon.h"

#include "engine/Runtime.h"
#include "engine/art/ArtModel.h"
#include "engine/display/DisplayObject.h"

namespace pv {

std::shared_ptr<BitmapData> drawAppIcon(Runtime& rt, int size) {
    if (size <= 0 || !rt.art().find(AppIconSymbol)) return nullptr;
    DisplayObjectPtr icon = rt.instantiate(AppIconSymbol);
    if (!icon) return nullptr;
    auto bitmap = std::make_shared<BitmapData>(size, size, true, 0);
    bitmap->draw(*icon, Matrix::scaling(size / AppIconUnits, size / AppIconUnits));
    return bitmap;
}

}  // namespace pv
