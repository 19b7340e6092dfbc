// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/HostFixture.h"

#include <stdexcept>

#include "engine/art/ArtLoader.h"
#include "engine/events/Event.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"
#include "engine/time/Scope.h"
#include "host/HeadlessSound.h"

namespace pv::test {

const char* const FixtureArt = R"({
  "format": "posyvale-art/1",
  "symbols": {
    "Root": {
      "stops": [1, 2],
      "labels": {"second": 2},
      "layers": [
        {"name": "bg", "keyframes": [{"frame": 1, "span": 2, "drawing": [
          {"type": "rect", "x": 0, "y": 0, "width": 1280, "height": 800, "fill": "#3366cc"}]}]},
        {"name": "ui", "keyframes": [{"frame": 1, "span": 2, "instances": [
          {"symbol": "Buttons", "name": "buttons_mc"}]}]},
        {"name": "panel", "keyframes": [
          {"frame": 1},
          {"frame": 2, "instances": [{"symbol": "Panel", "name": "panel", "x": 640, "y": 300}]}]}
      ]
    },
    "Buttons": {"layers": [{"keyframes": [{"frame": 1, "instances": [
      {"symbol": "Toggle", "name": "play_1", "x": 200, "y": 600},
      {"symbol": "Toggle", "name": "play_2", "x": 500, "y": 600},
      {"symbol": "Toggle", "name": "offstage", "x": -500, "y": 600},
      {"symbol": "Toggle", "x": 1280, "y": 0}
    ]}]}]},
    "Panel": {"layers": [{"keyframes": [{"frame": 1, "drawing": [
      {"type": "rect", "x": -200, "y": -100, "width": 400, "height": 200, "fill": "#ffffff"},
      {"type": "text", "name": "title", "x": -180, "y": -90, "width": 360, "height": 40, "text": "Hello there"}
    ], "instances": [{"symbol": "Box", "name": "box", "x": 0, "y": 40}]}]}]},
    "Box": {"layers": [{"keyframes": [{"frame": 1, "instances": [
      {"symbol": "Toggle", "name": "play_3", "x": 0, "y": 0, "scale": 0.5}]}]}]},
    "Toggle": {
      "class": "ToggleButton",
      "stops": [1],
      "labels": {"on": 2},
      "layers": [{"keyframes": [
        {"frame": 1, "drawing": [{"type": "circle", "cx": 0, "cy": 0, "r": 50, "fill": "#ff0000"}]},
        {"frame": 2, "drawing": [{"type": "circle", "cx": 0, "cy": 0, "r": 50, "fill": "#00ff00"}]}
      ]}]
    }
  }
})";

ToggleButton::ToggleButton(const ClipInit& init) : Clip(init) {
    // The art stops only on frame 1, so it is gotoAndStop that holds frame 2; a second click goes
    // back to frame 1.
    scope().listen(*this, events::Click, [this](Event&) { gotoAndStop(currentFrame() == 1 ? 2 : 1); });
}

std::string fixtureArtWithoutClasses() {
    std::string art = FixtureArt;
    // Must match FixtureArt character for character, or erase throws std::out_of_range. The comma
    // goes too, which keeps the rest valid JSON.
    std::string linkage = R"("class": "ToggleButton",)";
    art.erase(art.find(linkage), linkage.size());
    return art;
}

std::unique_ptr<Runtime> makeFixtureRuntime() {
    auto rt = std::make_unique<Runtime>(1);
    Services& s = rt->services();
    s.sound = std::make_unique<HeadlessSound>(*rt, std::string(POSY_ART_DIR));
    s.urls = std::make_unique<RecordingUrlOpener>(s.trace);
    s.app = std::make_unique<AppControl>();
    rt->classes().add<ToggleButton>("ToggleButton");
    ArtLoadResult loaded = loadArtText("fixture.json", FixtureArt, rt->art());
    if (!loaded.ok) throw std::runtime_error("fixture art: " + loaded.error);
    if (!rt->startDocument("Root")) throw std::runtime_error("fixture art: no Root");
    return rt;
}

std::uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
    // The stride is in bytes and may include padding, so it is applied before the cast to 32-bit
    // pixels. The mask drops the top byte: 0xFF3366CC gives 0x3366CC.
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
    return row[x] & 0xFFFFFF;
}

}  // namespace pv::test
