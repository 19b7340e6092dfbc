// A small art library and a Runtime with headless services for the host tests.
//
// Root (frames 1-2, label "second" on 2): a background, "buttons_mc" holding two toggle
// buttons "play_1", "play_2" and one far off the stage ("offstage"), and on frame 2 a panel
// "panel" with a box "box" holding "play_3" and a text field "title".
// ToggleButton: a 2-frame clip (red circle, green circle, label "on" on frame 2) resting on
// frame 1; a click moves it to its other frame.
#pragma once

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/display/Clip.h"

namespace pv::test {

extern const char* const FixtureArt;

class ToggleButton : public Clip {
public:
    explicit ToggleButton(const ClipInit& init);
};

// A Runtime with the fixture art loaded (ToggleButton registered when `withClasses`), the
// headless sound, recording URL opener, app control and trace; the document started.
std::unique_ptr<Runtime> makeFixtureRuntime(bool withClasses = true);

// A fresh temporary directory (removed by the caller when wanted).
std::string tempDir(const std::string& tag);
void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);

}  // namespace pv::test
