// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Runs a parsed automation script against a headless host: pointer input, waits, lifecycle
// notifications, screenshots, dumps and expectations.
//
// Exit statuses: 0 the script ran to its end; 1 an expectation failed, or a command could not
// act (no object at a path, an object off the stage, a file not written); the app's own
// status when it asked to quit during the script (the rest of the script is skipped).
#pragma once

#include <string>

#include "engine/base/geom.h"
#include "host/HeadlessHost.h"
#include "host/Script.h"

namespace pv {

enum class PointerAction;  // engine/display/Stage.h

class ScriptRunner {
public:
    // scriptName prefixes messages ("menu.script:12: ...").
    ScriptRunner(HeadlessHost& host, std::string scriptName);
    RunOutcome run(const ParsedScript& script);

private:
    // Empty on success, else what went wrong.
    std::string execute(const ScriptCommand& c);
    std::string pointerAt(const ScriptCommand& c, Point& at);
    // The part of the object's stage bounds that lies on the stage.
    std::string areaOf(const ScriptCommand& c, Rect& area);
    std::string sweep(const ScriptCommand& c);
    std::string expect(const ScriptCommand& c);
    std::string expectObject(const ScriptCommand& c);
    std::string expectTrace(const ScriptCommand& c);
    std::string expectSound(const ScriptCommand& c);
    std::string expectStage(const ScriptCommand& c);
    void pointer(PointerAction action, double x, double y);

    HeadlessHost& host_;
    std::string name_;
};

// Convenience for tests and main: parses and runs script text; a syntax error exits 2.
RunOutcome runScriptText(HeadlessHost& host, const std::string& text, const std::string& scriptName);

}  // namespace pv
