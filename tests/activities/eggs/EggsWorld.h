// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The app on the shipped art, on the eggs' root frame: the holder clip, its two screens, and
// pointer input at stage points.
#pragma once

#include <gtest/gtest.h>

#include "activities/eggs/DecorationScreen.h"
#include "activities/eggs/DressupDraw.h"
#include "engine/display/Stage.h"
#include "kit/Data.h"
#include "shell/ShellFixture.h"

namespace pv::test {

struct EggsWorld : World {
    static WorldOptions shippedSounds() {
        WorldOptions o;
        o.soundArtDir = POSY_ART_DIR;
        return o;
    }

    EggsWorld() : World(shippedSounds()) {
        std::string error;
        EXPECT_TRUE(loadShippedArt(&error)) << error;
        root = start();
        root->gotoAndStop(2);  // the title: the shell's start-up
        root->gotoAndStop("easter");
        frame();
    }

    ClipPtr holder() { return findClip("easter_mc"); }
    std::shared_ptr<activities::eggs::DecorationScreen> deco() {
        return std::dynamic_pointer_cast<activities::eggs::DecorationScreen>(find("easter_mc/deco"));
    }
    std::shared_ptr<activities::eggs::DressupDraw> draw() {
        return std::dynamic_pointer_cast<activities::eggs::DressupDraw>(find("easter_mc/draw"));
    }
    // The holder to one of its labels, and a frame for it to settle.
    void to(const std::string& label) {
        holder()->gotoAndStop(label);
        frame();
    }
    // The drawing screen for egg n, as the decoration screen opens it.
    void drawEgg(int n) {
        Data::eggs.nailType = Data::eggs.selectedNail = n;
        to("egg");
    }
    void tap(const std::string& path) {
        auto o = find(path);
        ASSERT_TRUE(o) << path;
        click(*o);
    }
    // Pointer input at a point of the drawing screen (its coordinates), one frame each.
    void at(PointerAction a, Point local) {
        Point p = draw()->localToGlobal(local);
        rt().stage().queuePointer(a, p.x, p.y);
        frame();
    }
    void stroke(std::initializer_list<Point> points) {
        bool first = true;
        for (Point p : points) {
            at(first ? PointerAction::Down : PointerAction::Move, p);
            first = false;
        }
        at(PointerAction::Up, *(points.end() - 1));
    }
    // A category chosen and its panel settled in place.
    void category(int n) {
        tap("easter_mc/draw/catButton_" + std::to_string(n));
        frames(25);
    }
    ClipPtr root;
};

}  // namespace pv::test
