// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Automation scripts: one command per line, parsed whole before anything runs, so that a
// wrong line is reported (with its number) before the app has done anything.
//
//   wait N | wait 1.5s            ticks, or seconds of clock time
//   down X Y | move X Y | up X Y | click X Y      pointer input in stage units
//   tap PATH | press PATH | drag PATH X Y [TICKS] | release
//   sweep PATH [SPACING]          the pointer over the object's bounds, row by row
//   deactivate | activate
//   screenshot FILE | dump FILE
//   expect PATH key=value ...     frame label visible alpha x y scaleX scaleY rotation text
//                                 exists playing totalFrames; numbers also < > <= >= !=
//   expect trace contains="line"
//   expect sound asset=Name [count=N] [playing=true] [gain=G] [loops=N]   (the latest play)
//   expect sound volume=V        the global volume
//   expect stage frameRate=N quality=N pointerVisible=true
// "#" starts a comment (at the start of a line or of a word); values may be "quoted".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pv {

enum class CommandKind {
    Wait, WaitSeconds, Down, Move, Up, Click, Tap, Press, Drag, Sweep, Release,
    Deactivate, Activate, Screenshot, Dump, Expect
};

enum class CompareOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

enum class ValueKind { Number, Bool, Text };

struct Check {
    std::string key;
    CompareOp op = CompareOp::Equal;
    ValueKind kind = ValueKind::Text;
    std::string text;   // as written (unquoted)
    double number = 0;
    bool flag = false;
};

// What an expect line is about.
enum class ExpectSubject { Object, Trace, Sound, Stage };

struct ScriptCommand {
    int line = 0;
    std::string source;  // the line as written, trimmed
    CommandKind kind = CommandKind::Wait;
    int ticks = 0;
    double spacing = 50;  // sweep: rows and moves at most this far apart
    double seconds = 0;
    double x = 0, y = 0;
    std::string path;  // tap, press, drag, expect (object)
    std::string file;  // screenshot, dump
    ExpectSubject subject = ExpectSubject::Object;
    std::vector<Check> checks;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;   // 0: no error
    std::string error;   // what is wrong with that line
    bool ok() const { return errorLine == 0; }
};

// The longest a script may make the app run, at most ten hours of clock time: a wait, a drag
// or --frames of more ticks, or a wait of more seconds, is refused (a value that never ends
// would look like a hang).
constexpr int MaxScriptTicks = 1'080'000;
constexpr double MaxScriptSeconds = 36'000;
// A script is a few kilobytes; one past this is refused unread.
constexpr std::size_t MaxScriptBytes = 1 << 20;

// A UTF-8 byte order mark at the start is skipped.
ParsedScript parseScript(const std::string& text);

const char* opText(CompareOp op);

}  // namespace pv
