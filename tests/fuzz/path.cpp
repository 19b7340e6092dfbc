// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Path patterns of the automation driver ("**/buttons_mc/play_*", "panel/[2]") matched over
// a small display list: the first line of the input is the pattern, the rest names objects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/display/Clip.h"
#include "host/ObjectPath.h"

namespace {

// A tree two levels deep under the root clip, its objects named from the input's words.
std::unique_ptr<pv::Runtime> makeTree(const std::string& names) {
    auto rt = std::make_unique<pv::Runtime>(1);
    auto root = std::make_shared<pv::Clip>();
    rt->stage().addChild(root);
    std::size_t start = 0;
    std::shared_ptr<pv::Clip> parent = root;
    for (int n = 0; n < 24 && start <= names.size(); ++n) {
        std::size_t end = names.find(' ', start);
        if (end == std::string::npos) end = names.size();
        auto child = std::make_shared<pv::Clip>();
        child->setName(names.substr(start, end - start));
        parent->addChild(child);
        parent = n % 3 == 2 ? root : child;
        start = end + 1;
    }
    return rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t newline = input.find('\n');
    std::string pattern = input.substr(0, newline);
    std::string names = newline == std::string::npos ? "play_1 buttons_mc play_2" : input.substr(newline + 1);
    auto rt = makeTree(names);
    pv::findAllByPath(rt->stage(), pattern);
    if (auto first = pv::findByPath(rt->stage(), pattern)) (void)pv::pathOf(*first);
    pv::segmentMatches(pattern, names);
    return 0;
}
