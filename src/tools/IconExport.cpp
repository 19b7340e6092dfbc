// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// posy_icon_export ART_DIR OUT_DIR NAME SIZE...: writes the app's icon from the art (symbol
// "AppIcon") as OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each size, the desktop icon theme's
// layout. Run by the build; not installed.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/Runtime.h"
#include "engine/art/ArtLoader.h"
#include "engine/art/ClassRegistry.h"
#include "engine/render/PngExport.h"
#include "host/AppIcon.h"
#include "host/Registration.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: posy_icon_export ART_DIR OUT_DIR NAME SIZE...\n";
        return 2;
    }
    pv::Runtime rt;
    pv::registerGameClasses(rt.classes());
    pv::ArtLoadResult art = pv::loadArtDirectory(argv[1], rt.art(), rt.classes().names());
    if (!art.ok) {
        std::cerr << "posy_icon_export: " << art.error << "\n";
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        std::string text = argv[i];
        int size = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (ec != std::errc() || end != text.data() + text.size() || size <= 0 || size > 1024) {
            std::cerr << "posy_icon_export: a size is a whole number of pixels up to 1024, not " << text << "\n";
            return 2;
        }
        auto icon = pv::drawAppIcon(rt, size);
        if (!icon) {
            std::cerr << "posy_icon_export: the art in " << argv[1] << " has no symbol \"" << pv::AppIconSymbol
                      << "\"\n";
            return 1;
        }
        std::filesystem::path dir = std::filesystem::path(argv[2]) / (text + "x" + text) / "apps";
        std::error_code fsError;
        std::filesystem::create_directories(dir, fsError);
        std::string error;
        if (!pv::writePng((dir / (std::string(argv[3]) + ".png")).string(), *icon, &error)) {
            std::cerr << "posy_icon_export: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
