// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A save that cannot be written: the next hub shows a small notice naming the folder, once a
// run, that never takes the pointer; later saves try again and succeed once the folder can be
// written.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/platform/LocalStore.h"
#include "kit/Data.h"
#include "kit/SavingNotice.h"
#include "menus/MenuFixture.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace pv::test {
namespace {

namespace fs = std::filesystem;

// Leaving a game the way every game is left: its frame, then back to the hub.
void leaveAGameToTheHub(MenuWorld& w) {
    w.root().gotoAndStop(w.root().currentFrame() + 1);
    w.frame();
    w.root().gotoAndStop("LS");
    w.frame();
}

TEST(SavingNotice, AFailedSaveIsShownOnceOnTheNextHubAndLaterSavesTryAgain) {
    TempDir dir;
    // A file where the data folder should be: no store can be written there, even by root.
    const fs::path blocked = dir.path() / "data";
    writeFile(blocked, "in the way");
    MenuWorld w(MenuOptions{.dataDir = blocked});
    w.toHub();
    EXPECT_FALSE(w.find("levelSelect/savingNotice"));

    Data::dress = false;
    Data::saveState(&w.rt());
    EXPECT_FALSE(w.find("levelSelect/savingNotice"));  // the hub on show is left as it is
    leaveAGameToTheHub(w);
    auto notice = w.find("levelSelect/savingNotice");
    ASSERT_TRUE(notice);
    auto words = w.findAs<TextField>("levelSelect/savingNotice/text");
    ASSERT_TRUE(words);
    EXPECT_NE(words->text().find(blocked.string()), std::string::npos) << words->text();
    EXPECT_EQ(words->text(), SavingNotice::text(blocked));
    // On the stage, and a press on it reaches what lies beneath.
    Rect on = notice->boundsInStage();
    EXPECT_GE(on.y, 0);
    EXPECT_LE(on.y + on.height, Stage::Height);
    auto hit = w.rt().stage().hitObject(on.x + on.width / 2, on.y + on.height / 2);
    for (const DisplayObject* o = hit.get(); o; o = o->parent()) EXPECT_NE(o, notice.get());

    // Once a run: a further failure shows nothing more.
    Data::saveState(&w.rt());
    leaveAGameToTheHub(w);
    EXPECT_FALSE(w.find("levelSelect/savingNotice"));

    // The folder made writable: the next save writes what was kept in memory.
    fs::remove(blocked);
    Data::saveState(&w.rt());
    ASSERT_TRUE(fs::exists(blocked / "PosyvaleV2.json"));
    EXPECT_NE(readFile(blocked / "PosyvaleV2.json").find("\"dress\":false"), std::string::npos);
}

TEST(SavingNotice, NoNoticeWhenSavesSucceed) {
    MenuWorld w;
    w.toHub();
    Data::saveState(&w.rt());
    leaveAGameToTheHub(w);
    EXPECT_FALSE(w.find("levelSelect/savingNotice"));
}

}  // namespace
}  // namespace pv::test
