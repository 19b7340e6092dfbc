// The display list as JSON, for --dump-tree and the script's "dump" command.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"

namespace pv {

// The class an object is reported as: a clip's linked class, else its kind
// ("Clip", "Shape", "TextField", "Bitmap", "Container", "Stage").
std::string className(const DisplayObject& obj);

// One object with its descendants: path, name, class, symbol, frame, totalFrames, label,
// visible, alpha, x, y, scaleX, scaleY, rotation, bounds (stage space), text, children.
nlohmann::json dumpObject(const DisplayObject& obj);
// The stage with everything on it.
nlohmann::json dumpStage(const Stage& stage);
// Writes dumpStage to a file, or to standard output for "-". False with a message when the
// file cannot be written.
bool writeTreeDump(const Stage& stage, const std::string& target, std::string& error);

}  // namespace pv
