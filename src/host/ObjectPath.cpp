// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/ObjectPath.h"

#include <charconv>

#include "engine/display/ChildPath.h"
#include "engine/display/Container.h"

namespace pv {

namespace {

// "[N]" segments address a child by index.
bool indexSegment(const std::string& segment, std::size_t& index) {
    if (segment.size() < 3 || segment.front() != '[' || segment.back() != ']') return false;
    const char* first = segment.data() + 1;
    const char* last = segment.data() + segment.size() - 1;
    auto [ptr, ec] = std::from_chars(first, last, index);
    return ec == std::errc() && ptr == last;
}

bool stepMatches(const std::string& segment, const DisplayObject& child, std::size_t index) {
    std::size_t wanted = 0;
    if (indexSegment(segment, wanted)) return wanted == index;
    return segmentMatches(segment, child.name());
}

// The children a path walks from a node: for the root clip, its own children and then the
// stage's other top-level objects.
std::vector<std::pair<DisplayObjectPtr, std::size_t>> childrenOf(const DisplayObject& node,
                                                                  const Stage* stage) {
    std::vector<std::pair<DisplayObjectPtr, std::size_t>> out;
    if (!node.isContainer()) return out;
    auto& kids = static_cast<const Container&>(node).children();
    for (std::size_t i = 0; i < kids.size(); ++i) out.emplace_back(kids[i], i);
    if (stage && stage->numChildren() > 0 && stage->childAt(0).get() == &node) {
        std::size_t next = kids.size();
        for (std::size_t i = 1; i < stage->numChildren(); ++i) out.emplace_back(stage->childAt(i), next++);
    }
    return out;
}

// Positions in the pattern still to be matched, as one flag per position (the last, at
// segments.size(), meaning "all matched"). Flags rather than a list keep each step linear in
// the pattern's length, however many "**" it holds.
using Positions = std::vector<char>;

struct Walker {
    const std::vector<std::string>& segments;
    const Stage* stage;
    bool firstOnly;
    std::vector<DisplayObjectPtr> found;
    std::vector<char> anyDepth;  // segments[s] == "**"

    // "**" may match no level: a position before one also stands after it.
    void closeOver(Positions& at) const {
        for (std::size_t s = 0; s < segments.size(); ++s)
            if (at[s] && anyDepth[s]) at[s + 1] = 1;
    }

    // at: the positions that the children of `node` are matched against.
    void walk(const DisplayObject& node, const Positions& at) {
        for (auto& [child, index] : childrenOf(node, stage)) {
            Positions next(segments.size() + 1, 0);
            bool any = false;
            for (std::size_t s = 0; s < segments.size(); ++s) {
                if (!at[s]) continue;
                if (anyDepth[s]) {
                    next[s] = any = true;  // "**" consumes this level and may go on
                } else if (stepMatches(segments[s], *child, index)) {
                    next[s + 1] = any = true;
                }
            }
            if (!any) continue;
            closeOver(next);
            if (next[segments.size()]) {
                found.push_back(child);
                if (firstOnly) return;
            }
            walk(*child, next);
            if (firstOnly && !found.empty()) return;
        }
    }
};

std::vector<DisplayObjectPtr> search(const Stage& stage, const std::string& path, bool firstOnly) {
    if (stage.numChildren() == 0) return {};
    const DisplayObjectPtr& rootClip = stage.childAt(0);
    std::vector<std::string> segments = splitChildPath(path);
    if (segments.empty()) {
        if (path.find('/') != std::string::npos) return {rootClip};  // "/" is the root clip
        return {};
    }
    Walker w{segments, &stage, firstOnly, {}, {}};
    for (const std::string& segment : segments) w.anyDepth.push_back(segment == "**");
    Positions start(segments.size() + 1, 0);
    start[0] = 1;
    w.closeOver(start);
    w.walk(*rootClip, start);
    return w.found;
}

}  // namespace

bool segmentMatches(const std::string& segment, const std::string& name) {
    // Iterative glob with backtracking to the last "*".
    std::size_t s = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (s < segment.size() && segment[s] == '*') {
            star = s++;
            mark = n;
        } else if (s < segment.size() && segment[s] == name[n]) {
            ++s;
            ++n;
        } else if (star != std::string::npos) {
            s = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (s < segment.size() && segment[s] == '*') ++s;
    return s == segment.size();
}

DisplayObjectPtr findByPath(const Stage& stage, const std::string& path) {
    auto found = search(stage, path, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<DisplayObjectPtr> findAllByPath(const Stage& stage, const std::string& path) {
    return search(stage, path, false);
}

std::string pathOf(const DisplayObject& obj) {
    const Stage* stage = obj.stage();
    if (!stage || &obj == stage) return "";
    const DisplayObject* rootClip = stage->numChildren() > 0 ? stage->childAt(0).get() : nullptr;
    if (&obj == rootClip) return "/";
    std::vector<std::string> names;
    const DisplayObject* cur = &obj;
    while (cur && cur != rootClip && cur != stage) {
        const Container* parent = cur->parent();
        std::string segment = cur->name();
        if (segment.empty() && parent) {
            int index = parent->childIndex(cur);
            // Overlays above the root clip are numbered after the root's own children.
            if (parent == stage && rootClip && rootClip->isContainer())
                index += static_cast<int>(static_cast<const Container*>(rootClip)->numChildren()) - 1;
            // Built piece by piece: GCC 12 warns falsely about "[" + std::string at -O3.
            segment.assign(1, '[');
            segment.append(std::to_string(index));
            segment.push_back(']');
        }
        names.push_back(segment);
        cur = parent;
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

}  // namespace pv
