// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// ArtContract: what the code looks up in the art, declared per class (every symbol linked to
// the class) or per symbol id: the children it finds by name (paths through nested symbols,
// "settingsScreen/done_btn"), the frames it moves to and the labels it uses. check() compares
// a loaded library with every declaration and names each thing that is missing, so a change
// of the art that breaks the code fails a test instead of a screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/art/ArtModel.h"

namespace pv {

class ArtNeeds {
public:
    // A child path that must exist on some frame (frame 0) or on the given frame of the symbol.
    ArtNeeds& child(const std::string& path, int frame = 0);
    ArtNeeds& children(const std::vector<std::string>& paths);
    // A direct child that is one and the same instance on every frame from..to (code looks
    // it up once and keeps it): placed by one keyframe, or by adjacent keyframes of one layer
    // with the same name and symbol.
    ArtNeeds& persistentChild(const std::string& name, int from, int to);
    // The indexed children prefix + first ... prefix + last ("holder_1" ... "holder_6").
    ArtNeeds& indexed(const std::string& prefix, int first, int last);
    // The code moves the clip to this frame, so the symbol needs at least that many frames.
    ArtNeeds& frame(int number);
    ArtNeeds& label(const std::string& name);
    ArtNeeds& labels(const std::vector<std::string>& names);
    // At least one symbol of the library must carry this class (or this id).
    ArtNeeds& required();
    // The child at a path is a clip that the code moves to this frame, or to these labels:
    // every instance found at that path (on any frame of this symbol, or on the frame `on`)
    // has at least that many frames and carries the labels. A path that reaches no instance
    // counts as a missing child.
    ArtNeeds& childFrame(const std::string& path, int number, int on = 0);
    ArtNeeds& childLabels(const std::string& path, const std::vector<std::string>& names, int on = 0);

    struct Child {
        std::string path;
        int frame = 0;
    };
    const std::vector<Child>& childList() const { return children_; }
    struct Persistent {
        std::string name;
        int from = 1, to = 1;
    };
    const std::vector<Persistent>& persistentList() const { return persistent_; }
    struct ChildTimeline {
        std::string path;
        int on = 0;  // the frame of this symbol it is looked up on (0: any)
        int minFrames = 0;
        std::vector<std::string> labels;
    };
    const std::vector<ChildTimeline>& childTimelineList() const { return timelines_; }
    int minFrames() const { return minFrames_; }
    const std::vector<std::string>& labelList() const { return labels_; }
    bool isRequired() const { return required_; }

private:
    std::vector<Child> children_;
    std::vector<Persistent> persistent_;
    std::vector<ChildTimeline> timelines_;
    int minFrames_ = 0;
    std::vector<std::string> labels_;
    bool required_ = false;
};

class ArtContract {
public:
    ArtNeeds& forClass(const std::string& className) { return byClass_[className]; }
    ArtNeeds& forSymbol(const std::string& symbolId) { return bySymbol_[symbolId]; }

    // One message per missing child, frame, label or required symbol; empty when the art
    // honours every declaration.
    std::vector<std::string> check(const ArtLibrary& art) const;

    const std::map<std::string, ArtNeeds>& classes() const { return byClass_; }
    const std::map<std::string, ArtNeeds>& symbols() const { return bySymbol_; }

    // True when the child path can be reached from the symbol (on `frame`, or any frame: 0).
    static bool hasPath(const ArtLibrary& art, const SymbolDef& symbol, const std::string& path, int frame = 0);
    // The symbols of every instance reachable from the symbol at the child path (on `frame` of
    // the symbol, or any frame: 0).
    static std::vector<const SymbolDef*> symbolsAt(const ArtLibrary& art, const SymbolDef& symbol,
                                                   const std::string& path, int frame = 0);
    // True when one instance of that name spans the frames from..to on one layer.
    static bool persists(const SymbolDef& symbol, const std::string& name, int from, int to);

private:
    std::map<std::string, ArtNeeds> byClass_;
    std::map<std::string, ArtNeeds> bySymbol_;
};

}  // namespace pv
