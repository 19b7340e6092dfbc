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

// Pattern positions reached after `segments[pos]` would be read; "**" may match no level.
void closeOver(const std::vector<std::string>& segments, std::vector<std::size_t>& states) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        std::size_t s = states[i];
        if (s < segments.size() && segments[s] == "**") {
            bool seen = false;
            for (auto t : states) seen = seen || t == s + 1;
            if (!seen) states.push_back(s + 1);
        }
    }
}

struct Walker {
    const std::vector<std::string>& segments;
    const Stage* stage;
    bool firstOnly;
    std::vector<DisplayObjectPtr> found;

    // states: pattern positions still to be matched by the children of `node`.
    void walk(const DisplayObject& node, std::vector<std::size_t> states) {
        closeOver(segments, states);
        for (auto& [child, index] : childrenOf(node, stage)) {
            std::vector<std::size_t> next;
            bool matched = false;
            for (auto s : states) {
                if (s >= segments.size()) continue;
                if (segments[s] == "**") {
                    next.push_back(s);  // "**" consumes this level and may go on
                } else if (stepMatches(segments[s], *child, index)) {
                    next.push_back(s + 1);
                }
            }
            if (next.empty()) continue;
            closeOver(segments, next);
            for (auto s : next) matched = matched || s == segments.size();
            if (matched) {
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
    Walker w{segments, &stage, firstOnly, {}};
    w.walk(*rootClip, {0});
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
