// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "activities/farm/FarmTaskPanel.h"

#include "activities/farm/FarmDays.h"
#include "engine/art/ArtContract.h"
#include "kit/IndexedName.h"

namespace pv::activities::farm {

namespace {

bool onLastFrame(const Clip& clip) { return clip.currentFrame() == clip.totalFrames(); }

}  // namespace

FarmTaskPanel::FarmTaskPanel(const Container& farm) : panel_(farm.childAs<Container>("task_pannel")) {}

ClipPtr FarmTaskPanel::slotPart(const char* prefix, int slot) const {
    return panel_ ? panel_->childAs<Clip>(IndexedName::make(prefix, slot)) : nullptr;
}

void FarmTaskPanel::setUp(int day, int seedKinds) {
    if (!panel_) return;
    if (auto dayMc = panel_->childAs<Clip>("day_mc")) dayMc->gotoAndStop(day);
    // Runs ahead of the slot number when the first crop is not asked. On that day slot 1 skips to
    // picture 2 and shows the quota of crop 2, slot 2 shows picture 3 with crop 3, and so on.
    int symbolFrame = 1;
    for (int i = 1; i <= FarmDays::TaskSlots; ++i) {
        ClipPtr anim = slotPart("anim_", i);
        ClipPtr symbol = slotPart("symbol_", i);
        ClipPtr count = slotPart("count_", i);
        if (anim) {
            anim->setVisible(false);
            anim->gotoAndStop(1);
        }
        if (i > seedKinds) {
            for (const ClipPtr& part : {symbol, count}) {
                if (!part) continue;
                part->gotoAndStop(1);
                part->setVisible(false);
            }
        } else {
            int k = i - 1;
            if (FarmDays::quota(day, k + 1) == 0) ++symbolFrame;  // a crop not asked has no line
            if (day == FarmDays::DayWithoutFirstCrop) ++k;
            if (count) count->gotoAndStop(FarmDays::quota(day, k + 1));
            if (symbol) symbol->gotoAndStop(symbolFrame);
        }
        ++symbolFrame;
    }
}

void FarmTaskPanel::countDelivery(int day, int crop) {
    if (FarmDays::quota(day, crop) < 1) return;
    int slot = FarmDays::slotOfCrop(day, crop);
    ClipPtr count = slotPart("count_", slot);
    // A finished line must stay on its last frame; stepping back from there would open it again.
    if (!count || onLastFrame(*count)) return;
    // An order of 3 runs through frames 3, 2, 1 and then jumps to the last frame on the third
    // delivery.
    if (count->currentFrame() == 1) {
        count->gotoAndStop(count->totalFrames());
        if (ClipPtr anim = slotPart("anim_", slot)) {
            anim->setVisible(true);
            anim->gotoAndPlay(1);
        }
    } else {
        count->prevFrame();
    }
}

int FarmTaskPanel::stillWanted(int day, int crop) const {
    if (FarmDays::quota(day, crop) < 1) return 0;
    ClipPtr count = slotPart("count_", FarmDays::slotOfCrop(day, crop));
    return !count || onLastFrame(*count) ? 0 : count->currentFrame();
}

bool FarmTaskPanel::allLinesDone(int day) const {
    for (int i = 1; i <= FarmDays::lineCount(day); ++i) {
        ClipPtr count = slotPart("count_", i);
        // A missing counter counts as not done, so incomplete art cannot win the day.
        if (!count || !onLastFrame(*count)) return false;
    }
    return true;
}

void FarmTaskPanel::declare(ArtNeeds& needs) {
    needs.child("task_pannel/day_mc");
    for (const char* prefix : {"symbol_", "count_", "anim_"}) {
        for (int i = 1; i <= FarmDays::TaskSlots; ++i) needs.child("task_pannel/" + IndexedName::make(prefix, i));
    }
}

}  // namespace pv::activities::farm
