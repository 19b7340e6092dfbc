// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The leaf primitives of a keyframe ("drawing") as Graphics commands, in order: each figure
// sets its line (LineStyle or NoLine), then BeginFill / BeginGradientFill, the figure and
// EndFill. A figure with neither fill nor stroke gets a fully transparent fill, so it still
// counts for bounds and hit tests. Text primitives with a name become TextDefs. Internal to
// the art loader.
#pragma once

#include <optional>
#include <string>

#include "engine/art/ArtImages.h"
#include "engine/art/ArtJson.h"
#include "engine/art/ArtModel.h"

namespace pv {

class ArtDrawingReader {
public:
    // baseDir: the directory image paths are relative to.
    ArtDrawingReader(const ArtPlace& place, std::string baseDir, ArtImageCache& images)
        : place_(place), baseDir_(std::move(baseDir)), images_(images) {}

    // Reads the "drawing" array of a keyframe into kf.drawing and kf.texts.
    void read(const ArtValue& drawing, KeyframeDef& kf);

private:
    void primitive(const ArtValue& p, KeyframeDef& kf);
    void figure(const ArtFields& f, const std::string& type, std::vector<GraphicsCommand>& out);
    void text(const ArtFields& f, KeyframeDef& kf);
    // The text in the chosen language (a marked message looked up, its {fields} filled in).
    std::string translatedText(const ArtFields& f);
    std::optional<VoiceDef> voiceOf(const ArtFields& f);
    void image(const ArtFields& f, std::vector<GraphicsCommand>& out);
    void setLine(const ArtFields& f, std::vector<GraphicsCommand>& out);
    // Emits the fill command for the figure; false when it has no fill.
    bool beginFill(const ArtFields& f, std::vector<GraphicsCommand>& out);
    Gradient gradient(const ArtFields& fill, double alpha);
    std::vector<Point> points(const ArtFields& f);

    const ArtPlace& place_;
    std::string baseDir_;
    ArtImageCache& images_;
    bool lineOn_ = false;
};

// A number in [0, 1] (alpha, gradient offset); def when absent.
double unitNumber(const ArtFields& f, std::string_view key, double def);
// A number that must not be negative (sizes, radii).
double sizeNumber(const ArtFields& f, std::string_view key);

}  // namespace pv
