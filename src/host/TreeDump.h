// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The display list as JSON, for --dump-tree and the script's "dump" command.
#pragma once

#include <string>

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"

namespace pv {

// The class an object is reported as: a clip's linked class, else its kind
// ("Clip", "Shape", "TextField", "Bitmap", "Container", "Stage").
std::string className(const DisplayObject& obj);

// Writes the stage with everything on it to a file, or to standard output for "-": each
// object with path, name, class, symbol, frame, totalFrames, label, playing, visible, alpha,
// x, y, scaleX, scaleY, rotation, bounds (stage space), text and children; the stage also
// with frameRate and quality. False with a message when the file cannot be written.
bool writeTreeDump(const Stage& stage, const std::string& target, std::string& error);

}  // namespace pv
