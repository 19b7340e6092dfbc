// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "support/CareWorld.h"

#include <filesystem>
#include <stdexcept>

#include "engine/art/ArtLoader.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "host/Registration.h"
#include "kit/Data.h"
#include "kit/Sounds.h"

namespace pv::test {

CareWorld::CareWorld(const std::string& gameClass, CareWorldOptions options) {
    Data::reset();
    Sounds::reset();
    rt_ = std::make_unique<Runtime>(1);
    Services& s = rt_->services();
    auto sound = std::make_unique<HeadlessSound>(*rt_, POSY_ART_DIR);
    sound_ = sound.get();
    s.sound = std::move(sound);
    s.stores = std::make_unique<StoreService>(data_.path(), s.trace);
    // Classes are registered before the art is loaded because the loader is handed the registry's
    // names.
    registerGameClasses(rt_->classes());
    if (options.registerExtra) options.registerExtra(rt_->classes());
    ArtLoadResult art = loadArtDirectory(std::string(POSY_SOURCE_DIR) + "/tests/fixtures/art/care", rt_->art(),
                                         rt_->classes().names());
    if (!art.ok) throw std::runtime_error(art.error);
    // The class is swapped in the library before the document starts, so the instance on the
    // "game" frame is made as gameClass.
    rt_->art().mutableSymbols()["CareGame"].className = gameClass;
    if (options.editArt) options.editArt(rt_->art());
    root_ = rt_->startDocument("Root");
    root_->gotoAndStop("game");
    game_ = root_->childAs<CareEngine>("game");
    if (!game_) throw std::runtime_error("the fixture game is not a care game: " + gameClass);
    frame();
}

CareWorld::~CareWorld() {
    // The clips are released before the runtime they came from; data_ outlives all three, so the
    // store's directory is removed last.
    game_.reset();
    root_.reset();
    rt_.reset();
    Sounds::reset();
}

bool CareWorld::completeStep() {
    int from = game_->step();
    auto at = [this](const char* name) { return child(name); };
    switch (from) {
    case 1:
        downOn(*at("tool_1"));
        for (const char* item : {"move_1_1", "move_1_2"}) {
            move(at(item)->x(), at(item)->y());
            move(at("drop_1")->x(), at("drop_1")->y());
        }
        break;
    case 2:
        downOn(*at("drawTool_2"));
        // Scribbles over 100 distinct points in x 500 to 599, y 300 to 399: (500, 300), (507, 313)
        // and so on. The pattern repeats after 100 moves, so the limit allows two passes.
        for (int i = 0; i < 200 && state().currentTool; ++i) move(500 + (i * 7) % 100, 300 + (i * 13) % 100);
        break;
    case 3:
        downOn(*at("alphaTool_3"));
        for (const char* item : {"showItem_1", "showItem_2"})
            for (int i = 0; i < 200 && at(item)->alpha() < 1; ++i) move(at(item)->x() + i % 2, at(item)->y());
        break;
    case 4: clickOn(*at("clickTool_4")); break;
    case 5:
        clickOn(*at("clickItem_1"));
        clickOn(*at("clickItem_2"));
        break;
    default: return false;
    }
    up(640, 700);
    // 150 frames are the 5 s limit. A jump to any step other than the next one also ends the wait,
    // but returns false.
    for (int i = 0; i < 150 && game_->step() == from; ++i) frame();
    return game_->step() == from + 1;
}

int CareWorld::plays(const std::string& asset) const {
    int n = 0;
    for (const auto& r : sound_->records()) n += r.asset == asset;
    return n;
}

bool CareWorld::stateSaved() const {
    return !std::filesystem::is_empty(data_.path());
}

bool CareWorld::traced(const std::string& part) const {
    for (const auto& line : rt_->services().trace.lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace pv::test
