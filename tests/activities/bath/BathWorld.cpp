// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/bath/BathWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/display/Stage.h"
#include "kit/IndexedName.h"

namespace pv::test {

BathWorld::BathWorld(BathWorldOptions options) : World(WorldOptions::shippedSounds()) {
    // Both hooks run before start(), so the clips it makes can already use the extra classes and
    // the edited art.
    if (options.registerExtra) options.registerExtra(rt().classes());
    std::string error;
    if (!loadShippedArt(&error)) throw std::runtime_error(error);
    if (options.editArt) options.editArt(rt().art());
    root_ = start();
    root_->gotoAndStop(2);  // the title: the shell's start-up
    root_->gotoAndStop(7);
    frame();
    game_ = std::dynamic_pointer_cast<activities::bath::BathEngine>(find("bath_mc"));
    if (!game_) throw std::runtime_error("no bath game on the root's frame 7");
}

void BathWorld::downOn(const DisplayObject& obj) {
    Rect b = obj.boundsInStage();
    down(b.x + b.width / 2, b.y + b.height / 2);
}

void BathWorld::tap(const std::string& name) {
    DisplayObjectPtr obj = child(name);
    if (obj) click(*obj);
    frame();
}

void BathWorld::choose(int variant) {
    seconds(0.6);  // the panel slides in
    auto buttons = clip("panel_buttons");
    if (auto button = buttons ? buttons->child(IndexedName::make("change_", variant)) : nullptr) click(*button);
    // A release over the game is a paint tool's release too: its press waits for its return.
    seconds(0.4);
}

void BathWorld::sweep(const DisplayObject& obj, double spacing) {
    Rect b = obj.boundsInStage();
    // A box 100 high with spacing 40 gives 3 rows, at 20, 50 and 80 from its top. Even rows run
    // left to right and odd rows back, so the stroke is continuous. A single row goes through the
    // middle, which also avoids dividing by rows - 1 = 0.
    int rows = std::max(1, int(std::ceil(b.height / spacing)));
    int moves = std::max(1, int(std::ceil(b.width / spacing)));
    for (int row = 0; row < rows; ++row) {
        double y = rows == 1 ? b.y + b.height / 2 : b.y + spacing / 2 + (b.height - spacing) * row / (rows - 1);
        for (int i = 0; i <= moves; ++i) move(b.x + b.width * (row % 2 == 0 ? i : moves - i) / moves, y);
    }
}

bool BathWorld::stateSaved() const {
    if (!std::filesystem::exists(dataDir())) return false;
    for (const auto& file : std::filesystem::directory_iterator(dataDir()))
        if (file.path().filename().string().find("PosyvaleV2") != std::string::npos) return true;
    return false;
}

bool BathWorld::waitForNextStep(double seconds) {
    int from = step();
    // Counts 30 frames to the second: the default 15 seconds allows at most 450 frames.
    for (int i = 0; i < int(seconds * 30) && step() == from; ++i) frame();
    return step() != from;
}

bool BathWorld::completeStep() {
    const int s = step();
    const std::string n = std::to_string(s);
    if (s == 1) {
        tap("fill");
    } else if (s <= 3) {
        tap("next");
    } else if (s == 4) {
        auto tool = child("playAnimTool_4");
        auto zone = child("hitZone");
        downOn(*tool);
        Rect z = zone->boundsInStage();
        Point grab = rt().stage().pointer();
        // The tool keeps its grab offset: the pointer goes where the tool lands in the zone.
        move(z.x + z.width / 2 + grab.x - tool->x(), z.y + z.height / 2 + grab.y - tool->y());
        frames(90);
        up(rt().stage().pointer().x, rt().stage().pointer().y);
    } else if (auto tool = child("drawTool_" + n)) {
        // A step without a "drawTool_" child gets no gesture and is just waited for.
        downOn(*tool);
        sweep(*child("maskMc_" + n));
        up(rt().stage().pointer().x, rt().stage().pointer().y);
    }
    return waitForNextStep();
}

bool BathWorld::reach(int target) {
    // A target already passed skips the loop and gives false.
    while (step() < target)
        if (!completeStep()) return false;
    return step() == target;
}

}  // namespace pv::test
