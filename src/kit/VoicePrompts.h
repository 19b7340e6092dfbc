// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// VoicePrompts: every spoken prompt of the art is said in the chosen language when it
// appears (a drawing or text field with a voice, newly visible on the stage), and again when
// the child taps it or the speaker button the kit shows beside it (placed anew at every frame,
// never over anything a finger aims at); a name said on hold (a hub card) is said when the
// card is pressed and held. One voice at a time: a newer prompt stops the older one. Voices
// play at the effects' gain (at 0 nothing is said) and the music ducks under them. The files
// are <artDir>/voices/<lang>/<key>.ogg; a missing one is one trace line from the sound system
// and silence.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSystem.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/display/Voice.h"
#include "engine/time/Scope.h"

namespace pv {

class Runtime;

class VoicePrompts {
public:
    static constexpr const char* SpeakerSymbol = "SpeakerButton";
    static constexpr const char* SpeakerName = "speaker_btn";
    static constexpr double HoldSeconds = 0.6;
    // How far a held press may wander and still count as held, in stage units.
    static constexpr double HoldSlop = 24;
    // The speaker button keeps this far from every button, tool, item or find, at every frame.
    static constexpr double TargetGap = 8;
    // A target bigger than this (a painting area, a scene that takes stray taps; a quarter of
    // the stage) is ground: the speaker may stand on it.
    static constexpr double MaxTargetArea = Stage::Width * Stage::Height / 4;

    // Watches the runtime's prompts for as long as `scope` lives (the app's root clip).
    VoicePrompts(Runtime& rt, Scope& scope);
    ~VoicePrompts();

    // The sound asset of a voice in the language in use: "voices/<lang>/<key>".
    static std::string assetOf(const std::string& key);

    // Says the voices one after another, stopping whatever voice was playing.
    void say(const Voices& voices);
    // The voice being said, or "".
    const std::string& speaking() const { return current_; }
    // Looks at the prompts now (the frame tick does this).
    void update();

private:
    static constexpr double SpeakerRadius = 40;
    struct Watched {
        std::weak_ptr<DisplayObject> obj;
        bool shown = false;
    };
    static const Voices* voicesOf(const DisplayObject& obj);
    static bool shownOnStage(const DisplayObject& obj);
    static Voices appearing(const Voices& all, bool onHold);
    // The drawn bounds of everything on the stage that a finger aims at (Stage::asksForPointer),
    // but the speaker and what is being dragged.
    std::vector<Rect> targetsOnStage() const;
    // Shown on the stage, its words not covered.
    bool inView(const DisplayObject& prompt) const;
    // Whether something of another clip is drawn over the middle of the prompt's words.
    bool promptCovered(const DisplayObject& prompt, const Rect& words) const;
    // The boxes of a prompt's texts on the stage: a tap there says it again.
    static Rect promptBounds(const DisplayObject& obj);
    // What the speaker stands beside: the words painted in the prompt's first text (a card's
    // first line), and the same out to the edge of their box where it lies less than a
    // speaker's width beyond them (a label's pill), never out to a box far wider than its words.
    struct Anchor {
        Rect words;
        Rect beside;
    };
    static Anchor speakerAnchor(const DisplayObject& obj);
    void playNext();
    void stopVoice();
    void placeSpeaker();
    void pressed(Point at);
    void released(Point at);
    std::shared_ptr<DisplayObject> promptAt(Point at, bool onHold) const;

    Runtime& rt_;
    Scope& scope_;
    std::vector<Watched> watched_;
    std::deque<std::string> queue_;
    std::string current_;
    SoundChannelPtr channel_;
    Subscription channelEnd_;
    // The prompt said last while it is shown: the speaker button stands beside it.
    std::weak_ptr<DisplayObject> lastPrompt_;
    DisplayObjectPtr speaker_;
    bool speakerTried_ = false;
    // A press being held on a name said on hold.
    Subscription holdTimer_;
    Point pressAt_{};
};

}  // namespace pv
