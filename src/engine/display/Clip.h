// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Clip: a timeline of numbered frames (from 1) whose children come from its art symbol.
//
// - gotoAndStop / gotoAndPlay take a frame number or a label; a frame below 1 shows
//   frame 1, one past the end shows the last frame; an unknown label leaves the clip alone.
// - An instance placed over consecutive frames of one layer is the same object on all of
//   them; moving to a frame where it is absent removes it (and ends its scopes); moving to
//   a frame where a new instance starts creates it. Children added by code stay until code
//   removes them.
// - A frame script runs each time the clip enters that frame: by playing, by nextFrame /
//   prevFrame or by a goto (also a goto to the frame already shown). Gotos made inside a
//   frame script or a constructor are allowed and are carried out in order.
//   A goto changes the children at once; the entered frame's script runs when no other
//   script or constructor is running (outside a tick: before the goto returns; during a
//   tick: in its script phase). While a clip builds a frame, gotos made on it (by the new
//   children's constructors) are carried out after the build, in order.
// - A playing clip advances one frame per tick and loops at its end. A clip made since the
//   last tick shows frame 1 in the coming tick and advances from the next one. Entering a
//   frame listed in the symbol's stops stops the clip there, before the frame's script.
// - Class linkage: the symbol names a class; the ClassRegistry makes the object. The
//   children of the first frame exist before the subclass constructor body runs, so the
//   constructor can look them up; events::AddedToStage follows once it is on the stage.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace pv {

struct SymbolDef;
struct InstanceDef;
class Runtime;

// What a class-linked clip's constructor receives and hands to the Clip base.
struct ClipInit {
    Runtime* runtime = nullptr;
    const SymbolDef* symbol = nullptr;
    // For instances placed by a timeline: the parent it is being placed into (parent(),
    // root() and stage() answer during the constructor; the parent lists the child once the
    // constructor has returned) and the placement (name, transform, flags).
    Container* parent = nullptr;
    const InstanceDef* placement = nullptr;
};

class Clip : public Container {
public:
    // An empty clip of one frame (code-made).
    Clip();
    // A clip built from its symbol: frame 1's children exist when this returns.
    explicit Clip(const ClipInit& init);
    ~Clip() override;

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    // Label of the current frame or of the nearest labelled frame before it, or "".
    std::string currentLabel() const;
    // Frame number of a label, or 0.
    int frameOfLabel(const std::string& label) const;
    bool isPlaying() const { return playing_; }

    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void play();
    void stop();
    void nextFrame();
    void prevFrame();
    // Re-creates the timeline children of the current frame afresh (new objects, new
    // constructors; the old ones are removed and their scopes end), then runs the frame's
    // script. Several games restart a level this way.
    void rebuildFrame();

    // One script per frame; a later call replaces it; an empty function removes it.
    void addFrameScript(int frame, std::function<void()> fn);

    const SymbolDef* symbol() const { return symbol_; }
    Runtime* runtime() const { return runtime_; }

    // Engine internal: one playhead step of a playing clip (called by the Runtime's tick).
    // Returns true when a frame was entered (its script is then due).
    bool advancePlayhead();
    // Engine internal: runs the script of a frame entered during the playhead phase.
    void runPendingScript();
    // Engine internal: expires when the clip is destroyed (the Runtime's script queue holds
    // clips by it, since a clip under construction has no shared owner yet).
    std::weak_ptr<void> lifeToken() const { return life_; }
    // Engine internal: whether the placement given to the constructor was applied.
    bool placementApplied() const { return placementApplied_; }
    // Engine internal: the Runtime's tick count when the clip was made. A clip made since the
    // last tick ended shows its frame 1 in the coming tick and advances from the one after.
    std::uint64_t bornTick() const { return bornTick_; }

protected:
    Runtime* owningRuntime() const override { return runtime_; }

private:
    struct Placed;  // a timeline-created child and where it came from
    void showFrame(int frame, bool rebuild);
    // The steps of showFrame, in order.
    bool displaysSameAs(int previous, int frame) const;
    void removeChildrenAbsentFrom(int frame, bool rebuild);
    void createChildrenMissingFrom(int frame);
    void restackTimelineChildren();
    void applyTimelineProperties(int frame);
    void announceFreshChildren();
    void enterFrame(int frame, bool rebuild = false);
    void requestScript();
    void runQueuedGotos();
    // While the clip is building a frame, gotos (from constructors of its new children or
    // from their event listeners) wait and are carried out, in order, after the build.
    bool deferWhileBuilding(std::function<void()> op);
    int clampFrame(int frame) const;
    // The frame of a label; 0, with a trace line naming the call, when the clip has no such label.
    int labelFrame(const char* call, const std::string& label) const;
    bool isStopFrame(int frame) const;
    void removeTimelineChild(DisplayObject& obj);

    Runtime* runtime_ = nullptr;
    const SymbolDef* symbol_ = nullptr;
    int frame_ = 1;
    bool playing_ = false;
    bool pendingScript_ = false;
    bool queued_ = false;
    bool building_ = false;
    bool built_ = false;  // the first frame has been built
    bool placementApplied_ = false;
    int scriptDepth_ = 0;
    std::uint64_t bornTick_ = 0;
    std::vector<std::function<void()>> queuedGotos_;
    std::map<int, std::function<void()>> scripts_;
    std::vector<std::unique_ptr<Placed>> placed_;
    std::shared_ptr<char> life_;
    friend class Runtime;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace pv
