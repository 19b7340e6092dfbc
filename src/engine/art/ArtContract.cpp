// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtContract.h"

#include <algorithm>

#include "engine/display/ChildPath.h"

namespace pv {

ArtNeeds& ArtNeeds::child(const std::string& path, int frame) {
    children_.push_back({path, frame});
    return *this;
}

ArtNeeds& ArtNeeds::children(const std::vector<std::string>& paths) {
    for (const auto& p : paths) child(p);
    return *this;
}

ArtNeeds& ArtNeeds::persistentChild(const std::string& name, int from, int to) {
    persistent_.push_back({name, from, to});
    return *this;
}

// Both ends are included: "holder_" with 1 and 3 declares holder_1, holder_2 and holder_3. Nothing
// is declared when last is below first.
ArtNeeds& ArtNeeds::indexed(const std::string& prefix, int first, int last) {
    for (int n = first; n <= last; ++n) child(prefix + std::to_string(n));
    return *this;
}

ArtNeeds& ArtNeeds::frame(int number) {
    // Only the highest frame matters: frame(5) followed by frame(3) leaves 5.
    minFrames_ = std::max(minFrames_, number);
    return *this;
}

ArtNeeds& ArtNeeds::label(const std::string& name) {
    if (std::find(labels_.begin(), labels_.end(), name) == labels_.end()) labels_.push_back(name);
    return *this;
}

ArtNeeds& ArtNeeds::labels(const std::vector<std::string>& names) {
    for (const auto& n : names) label(n);
    return *this;
}

ArtNeeds& ArtNeeds::required() {
    required_ = true;
    return *this;
}

namespace {

// Finds the entry for this path and frame, or adds one, so repeated declarations merge. The same
// path on another frame gets its own entry. The returned reference points into the vector and
// lasts only until the next insertion.
ArtNeeds::ChildTimeline& timelineOf(std::vector<ArtNeeds::ChildTimeline>& list, const std::string& path, int on) {
    for (auto& t : list) {
        if (t.path == path && t.on == on) return t;
    }
    return list.emplace_back(ArtNeeds::ChildTimeline{path, on, 0, {}});
}

}  // namespace

ArtNeeds& ArtNeeds::childFrame(const std::string& path, int number, int on) {
    ChildTimeline& t = timelineOf(timelines_, path, on);
    t.minFrames = std::max(t.minFrames, number);
    return *this;
}

ArtNeeds& ArtNeeds::childLabels(const std::string& path, const std::vector<std::string>& names, int on) {
    // The entry is made even when names is empty, so the path itself must still reach an instance.
    ChildTimeline& t = timelineOf(timelines_, path, on);
    for (const auto& n : names) {
        if (std::find(t.labels.begin(), t.labels.end(), n) == t.labels.end()) t.labels.push_back(n);
    }
    return *this;
}

namespace {

// Whether a keyframe covers the frame (0: any frame).
bool covers(const KeyframeDef& kf, int frame) { return frame == 0 || (frame >= kf.start && frame < kf.start + kf.span); }

// Depth-first search for parts[at] and what follows it. A name may stand for different symbols on
// different keyframes, so a dead end in one instance does not end the search; one complete route
// is enough. Nested levels are searched with frame 0, any frame, because the declared frame
// belongs to the outer symbol's timeline.
bool reach(const ArtLibrary& art, const SymbolDef& symbol, const std::vector<std::string>& parts, std::size_t at,
           int frame, int depth) {
    if (at == parts.size()) return true;
    if (depth > 64) return false;  // the loader refuses cycles; this only bounds the walk
    const std::string& name = parts[at];
    for (const auto& layer : symbol.layers) {
        for (const auto& kf : layer.keyframes) {
            if (!covers(kf, frame)) continue;
            for (const auto& inst : kf.instances) {
                if (inst.name != name) continue;
                const SymbolDef* childSymbol = art.find(inst.symbol);
                if (childSymbol && reach(art, *childSymbol, parts, at + 1, 0, depth + 1)) return true;
            }
            // A text has no children, so it can only match the last part of a path.
            if (at + 1 == parts.size()) {
                for (const auto& text : kf.texts) {
                    if (text.name == name) return true;
                }
            }
        }
    }
    return false;
}

// Same walk as reach(), but it gathers every symbol found at the end of the path, each once, since
// every one of them must meet the declared frames and labels. Texts are not gathered because they
// carry no symbol. The path must have at least one part, as parts[at] is read unchecked;
// symbolsAt() sees to that.
void collect(const ArtLibrary& art, const SymbolDef& symbol, const std::vector<std::string>& parts, std::size_t at,
             int frame, int depth, std::vector<const SymbolDef*>& out) {
    if (depth > 64) return;
    for (const auto& layer : symbol.layers) {
        for (const auto& kf : layer.keyframes) {
            if (!covers(kf, frame)) continue;
            for (const auto& inst : kf.instances) {
                if (inst.name != parts[at]) continue;
                const SymbolDef* childSymbol = art.find(inst.symbol);
                if (!childSymbol) continue;
                if (at + 1 < parts.size()) {
                    collect(art, *childSymbol, parts, at + 1, 0, depth + 1, out);
                } else if (std::find(out.begin(), out.end(), childSymbol) == out.end()) {
                    out.push_back(childSymbol);
                }
            }
        }
    }
}

void checkSymbol(const ArtLibrary& art, const SymbolDef& symbol, const ArtNeeds& needs, const std::string& owner,
                 std::vector<std::string>& out) {
    std::string where = owner + " (symbol \"" + symbol.id + "\"" + (symbol.file.empty() ? "" : ", " + symbol.file) + ")";
    for (const auto& c : needs.childList()) {
        if (ArtContract::hasPath(art, symbol, c.path, c.frame)) continue;
        std::string msg = where + ": missing child \"" + c.path + "\"";
        if (c.frame > 0) msg += " on frame " + std::to_string(c.frame);
        out.push_back(msg);
    }
    for (const auto& p : needs.persistentList()) {
        if (ArtContract::persists(symbol, p.name, p.from, p.to)) continue;
        out.push_back(where + ": child \"" + p.name + "\" is not one instance on frames " + std::to_string(p.from) +
                      " to " + std::to_string(p.to));
    }
    for (const auto& t : needs.childTimelineList()) {
        const auto found = ArtContract::symbolsAt(art, symbol, t.path, t.on);
        // With nothing found, the loop below has no work, so an absent child gives one message and
        // none about its frames or labels.
        if (found.empty()) {
            out.push_back(where + ": missing child \"" + t.path + "\"" + (t.on ? " on frame " + std::to_string(t.on) : ""));
        }
        for (const SymbolDef* child : found) {
            std::string of = where + ": child \"" + t.path + "\" (symbol \"" + child->id + "\")";
            if (child->totalFrames < t.minFrames) {
                out.push_back(of + " has " + std::to_string(child->totalFrames) + " frames, the code moves it to frame " +
                              std::to_string(t.minFrames));
            }
            for (const auto& l : t.labels) {
                // Frames count from 1, so 0 from frameOf stands for a label that does not exist.
                if (child->frameOf(l) == 0) out.push_back(of + ": missing label \"" + l + "\"");
            }
        }
    }
    if (symbol.totalFrames < needs.minFrames()) {
        out.push_back(where + ": has " + std::to_string(symbol.totalFrames) + " frames, the code goes to frame " +
                      std::to_string(needs.minFrames()));
    }
    for (const auto& l : needs.labelList()) {
        if (symbol.frameOf(l) == 0) out.push_back(where + ": missing label \"" + l + "\"");
    }
}

}  // namespace

bool ArtContract::hasPath(const ArtLibrary& art, const SymbolDef& symbol, const std::string& path, int frame) {
    auto parts = splitChildPath(path);
    // An empty path means the symbol itself, which is there. symbolsAt() returns an empty list for
    // the same path.
    if (parts.empty()) return true;
    return reach(art, symbol, parts, 0, frame, 0);
}

std::vector<const SymbolDef*> ArtContract::symbolsAt(const ArtLibrary& art, const SymbolDef& symbol,
                                                    const std::string& path, int frame) {
    std::vector<const SymbolDef*> out;
    auto parts = splitChildPath(path);
    if (!parts.empty()) collect(art, symbol, parts, 0, frame, 0, out);
    return out;
}

// Walks one layer at a time, with `frame` as the first frame not yet covered. For frames 1 to 10,
// keyframes on 1 to 5 and 6 to 10 move it from 1 to 6 to 11, which is past `to`, so the answer is
// true. The keyframes must be in frame order. Stretches on different layers are not joined, since
// each layer starts again at `from`.
bool ArtContract::persists(const SymbolDef& symbol, const std::string& name, int from, int to) {
    for (const auto& layer : symbol.layers) {
        const InstanceDef* held = nullptr;
        int frame = from;
        for (const auto& kf : layer.keyframes) {
            if (kf.start + kf.span <= frame) continue;  // before the stretch
            if (kf.start > frame) break;                // a gap in the layer
            const InstanceDef* here = nullptr;
            // If a keyframe holds the name twice, the last instance counts.
            for (const auto& inst : kf.instances) {
                if (inst.name == name) here = &inst;
            }
            // The same name with another symbol is a different instance, so the layer is given up.
            if (!here || (held && held->symbol != here->symbol)) break;
            held = here;
            frame = kf.start + kf.span;
            if (frame > to) return true;
        }
    }
    return false;
}

std::vector<std::string> ArtContract::check(const ArtLibrary& art) const {
    std::vector<std::string> out;
    // Several symbols may carry one class, and each of them is checked. A class that no symbol
    // carries is reported only if it was declared required().
    for (const auto& [className, needs] : byClass_) {
        bool found = false;
        for (const auto& [id, symbol] : art.symbols()) {
            if (symbol.className != className) continue;
            found = true;
            checkSymbol(art, symbol, needs, "class \"" + className + "\"", out);
        }
        if (!found && needs.isRequired()) out.push_back("class \"" + className + "\": no symbol of the art carries it");
    }
    for (const auto& [id, needs] : bySymbol_) {
        const SymbolDef* symbol = art.find(id);
        if (!symbol) {
            if (needs.isRequired()) out.push_back("symbol \"" + id + "\": missing from the art");
            continue;
        }
        checkSymbol(art, *symbol, needs, "symbol \"" + id + "\"", out);
    }
    return out;
}

}  // namespace pv
