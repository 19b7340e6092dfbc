// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Draws the stage for the hosts: into a Cairo image surface at a scale and offset (the
// window's letterbox), or into a PNG file at the stage's own size (screenshots). Keeps one
// renderer so its caches live from frame to frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

namespace pv {

class Stage;
class Renderer;

class StageDrawing {
public:
    StageDrawing();
    ~StageDrawing();
    StageDrawing(const StageDrawing&) = delete;
    StageDrawing& operator=(const StageDrawing&) = delete;

    // The pixels a draw changed on its target (w = 0: none).
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Draws the stage scaled by `scale` with its top left corner at (offX, offY) pixels.
    // Drawing onto the same surface as before repaints only what changed; a repaint whose
    // pixels came out as they were (an animation that shows the same picture again) changes
    // nothing and gives an empty box. While the picture keeps changing (two frames in a row)
    // its pixels are not compared for a few frames: they are shown, and the copy of the last
    // frame is brought up to date after, so a picture that settles is known again within
    // MovingFrames + 2 frames.
    Box draw(Stage& stage, cairo_surface_t* target, double scale, double offX, double offY);
    static constexpr int MovingFrames = 8;
    // Pixels compared with the last frame's in the last draw (for tests and benchmarks).
    std::size_t comparedPixels() const { return compared_; }
    // The stage at 1280 x 800 into a PNG file; false with a message naming the file.
    bool writePng(Stage& stage, const std::string& file, std::string& error);

private:
    // Whether the box's pixels on `target` differ from the last frame's, whose copy is kept
    // (and brought up to date) in shown_.
    bool boxChanged(cairo_surface_t* target, const Box& box);
    static Box united(const Box& a, const Box& b);

    std::unique_ptr<Renderer> renderer_;
    std::vector<unsigned char> shown_;  // the last frame's pixels, as on its target (but in stale_)
    Box stale_;                         // where shown_ lags behind frames shown uncompared
    int changedRun_ = 0;                // frames in a row whose picture changed
    int uncompared_ = 0;                // of them, shown without comparing
    std::size_t compared_ = 0;
    const void* shownOf_ = nullptr;      // that target's pixels
    int shownW_ = 0, shownH_ = 0, shownStride_ = 0;
    cairo_surface_t* shot_ = nullptr;
};

// Writes an image surface as PNG; false with a message naming the file.
bool writeSurfacePng(cairo_surface_t* surface, const std::string& file, std::string& error);

}  // namespace pv
