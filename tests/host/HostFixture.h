// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A small art library and a Runtime with headless services for the host tests.
//
// Root (frames 1-2, label "second" on 2): a background, "buttons_mc" holding two toggle
// buttons "play_1", "play_2" and one far off the stage ("offstage"), and on frame 2 a panel
// "panel" with a box "box" holding "play_3" and a text field "title".
// ToggleButton: a 2-frame clip (red circle, green circle, label "on" on frame 2) resting on
// frame 1; a click moves it to its other frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <cairo.h>

#include "engine/Runtime.h"
#include "engine/display/Clip.h"

namespace pv::test {

extern const char* const FixtureArt;
// FixtureArt without its class linkage, for the real binary, which registers only the
// game's classes.
std::string fixtureArtWithoutClasses();

class ToggleButton : public Clip {
public:
    explicit ToggleButton(const ClipInit& init);
};

// A Runtime with the fixture art loaded and ToggleButton registered, the headless sound,
// recording URL opener, app control and trace; the document started.
std::unique_ptr<Runtime> makeFixtureRuntime();

// The colour (0xRRGGBB) of a pixel of an image surface.
std::uint32_t pixelAt(cairo_surface_t* s, int x, int y);

}  // namespace pv::test
