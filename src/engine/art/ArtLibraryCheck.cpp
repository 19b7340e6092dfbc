// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/art/ArtLibraryCheck.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/art/ArtJson.h"

namespace pv {
namespace {

ArtPlace placeOf(const SymbolDef& s, std::size_t layerIndex, const KeyframeDef* k) {
    ArtPlace p;
    p.file = s.file;
    p.symbol = s.id;
    if (layerIndex < s.layers.size()) {
        p.layerIndex = static_cast<int>(layerIndex) + 1;
        p.layerName = s.layers[layerIndex].name;
    }
    if (k) p.frame = k->start;
    return p;
}

// The place of the first instance in `s` of symbol `child`.
ArtPlace placeOfInstance(const SymbolDef& s, const std::string& child) {
    for (std::size_t l = 0; l < s.layers.size(); ++l)
        for (const KeyframeDef& k : s.layers[l].keyframes)
            for (const InstanceDef& i : k.instances)
                if (i.symbol == child) return placeOf(s, l, &k);
    return placeOf(s, s.layers.size(), nullptr);
}

// Distinct symbols placed in s, in the order they first appear.
std::vector<const std::string*> childrenOf(const SymbolDef& s) {
    std::vector<const std::string*> out;
    for (const LayerDef& l : s.layers)
        for (const KeyframeDef& k : l.keyframes)
            for (const InstanceDef& i : k.instances)
                if (std::none_of(out.begin(), out.end(), [&](const std::string* o) { return *o == i.symbol; }))
                    out.push_back(&i.symbol);
    return out;
}

void checkReferences(const std::map<std::string, SymbolDef>& symbols) {
    for (const auto& [id, s] : symbols)
        for (std::size_t l = 0; l < s.layers.size(); ++l)
            for (const KeyframeDef& k : s.layers[l].keyframes)
                for (const InstanceDef& i : k.instances) {
                    if (symbols.count(i.symbol)) continue;
                    // The ids as a list (clang 14 cannot build a keys view of the map).
                    std::vector<std::string_view> ids;
                    for (const auto& entry : symbols) ids.push_back(entry.first);
                    artFail(placeOf(s, l, &k), "symbol",
                            "unknown symbol " + inQuotes(i.symbol) + didYouMean(i.symbol, ids));
                }
}

void checkClasses(const std::map<std::string, SymbolDef>& symbols, const std::vector<std::string>& known) {
    if (known.empty()) return;
    for (const auto& [id, s] : symbols) {
        if (s.className.empty() || std::find(known.begin(), known.end(), s.className) != known.end()) continue;
        ArtPlace p;
        p.file = s.file;
        p.symbol = id;
        artFail(p, "class", "unknown class " + inQuotes(s.className) + didYouMean(s.className, known));
    }
}

// Depth-first search without recursion (a long chain of nested symbols must not exhaust
// the stack); a symbol met again while it is still open closes a cycle.
void checkCycles(const std::map<std::string, SymbolDef>& symbols) {
    enum class Mark { New, Open, Done };
    struct Frame {
        const SymbolDef* symbol;
        std::vector<const std::string*> children;
        std::size_t next = 0;
    };
    std::map<std::string, Mark> mark;
    for (const auto& [rootId, rootSymbol] : symbols) {
        if (mark[rootId] != Mark::New) continue;
        std::vector<Frame> stack;
        stack.push_back({&rootSymbol, childrenOf(rootSymbol)});
        mark[rootId] = Mark::Open;
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.children.size()) {
                mark[top.symbol->id] = Mark::Done;
                stack.pop_back();
                continue;
            }
            const std::string& child = *top.children[top.next++];
            Mark& m = mark[child];
            if (m == Mark::Done) continue;
            if (m == Mark::Open) {
                // The cycle runs from the open child through the stack back to it.
                std::size_t from = 0;
                while (stack[from].symbol->id != child) ++from;
                std::string path;
                for (std::size_t i = from; i < stack.size(); ++i) path += inQuotes(stack[i].symbol->id) + " > ";
                path += inQuotes(child);
                const SymbolDef& first = *stack[from].symbol;
                const std::string& second = from + 1 < stack.size() ? stack[from + 1].symbol->id : child;
                artFail(placeOfInstance(first, second), "symbol",
                        "symbol " + inQuotes(child) + " contains itself: " + path);
            }
            m = Mark::Open;
            const SymbolDef* def = &symbols.at(child);
            stack.push_back({def, childrenOf(*def)});
        }
    }
}

double instanceScale(const InstanceDef& i) { return std::max(std::fabs(i.scaleX), std::fabs(i.scaleY)); }

// Scales multiply down a chain of nested symbols: the largest a symbol's content can be
// blown up by its own instances, nested, stays within MaxScale. Runs after the cycle check,
// so the walk (without recursion) ends; each symbol is worked out once.
void checkNestedScales(const std::map<std::string, SymbolDef>& symbols) {
    std::map<std::string, double> deepest;  // done symbols: their largest nested scale
    for (const auto& [rootId, rootSymbol] : symbols) {
        if (deepest.count(rootId)) continue;
        std::vector<const SymbolDef*> stack{&rootSymbol};
        while (!stack.empty()) {
            const SymbolDef& s = *stack.back();
            bool waiting = false;
            for (const std::string* child : childrenOf(s))
                if (!deepest.count(*child)) {
                    stack.push_back(&symbols.at(*child));
                    waiting = true;
                }
            if (waiting) continue;
            stack.pop_back();
            if (deepest.count(s.id)) continue;  // reached twice while waiting
            double most = 1;
            for (std::size_t l = 0; l < s.layers.size(); ++l)
                for (const KeyframeDef& k : s.layers[l].keyframes)
                    for (const InstanceDef& i : k.instances) {
                        double nested = instanceScale(i) * deepest.at(i.symbol);
                        if (nested > MaxScale)
                            artFail(placeOf(s, l, &k), "scale",
                                    "instance " + inQuotes(i.name.empty() ? i.symbol : i.name) + " nests to a scale of " +
                                        ArtValue::floating(nested).dump() + " (at most " +
                                        std::to_string(static_cast<int>(MaxScale)) + ")");
                        most = std::max(most, nested);
                    }
            deepest[s.id] = most;
        }
    }
}

}  // namespace

void checkArtLibrary(const std::map<std::string, SymbolDef>& symbols, const std::vector<std::string>& knownClasses) {
    checkReferences(symbols);
    checkClasses(symbols, knownClasses);
    checkCycles(symbols);
    checkNestedScales(symbols);
}

}  // namespace pv
