// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// VoicePrompts: every spoken prompt of the art is said in the chosen language when it
// appears (a drawing or text field with a voice, newly visible on the stage), and again when
// the child taps it or the speaker button the kit shows beside it; a name said on hold (a hub
// card) is said when the card is pressed and held. One voice at a time: a newer prompt stops
// the older one. Voices play at the effects' gain (at 0 nothing is said) and the music ducks
// under them. The files are <artDir>/voices/<lang>/<key>.ogg; a missing one is one trace line
// from the sound system and silence.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSystem.h"
#include "engine/display/DisplayObject.h"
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
    struct Watched {
        std::weak_ptr<DisplayObject> obj;
        bool shown = false;
    };
    static const Voices* voicesOf(const DisplayObject& obj);
    static bool shownOnStage(const DisplayObject& obj);
    static Voices appearing(const Voices& all, bool onHold);
    // Where a prompt's words are on the stage.
    // Whether a button (or anything taking clicks) lies at a point the speaker would cover.
    bool coversAButton(Point at) const;
    static Rect promptBounds(const DisplayObject& obj);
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
