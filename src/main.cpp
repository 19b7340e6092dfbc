// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// posyvale: the game in a window, or headless for automation (docs/automation.md).
#include <string>
#include <vector>

#include "host/App.h"

#ifndef POSY_BUILD_ART_DIR
#define POSY_BUILD_ART_DIR ""
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return pv::runApp(args, POSY_BUILD_ART_DIR);
}
