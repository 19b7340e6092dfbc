// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// DressupDraw: the drawing screen, where one egg is decorated. The work piece "holder_1" is
// painted (category 1: a colour and a brush size), given stickers (category 2: a sticker
// follows the pointer from the press on its button and stays only where the egg's sticker
// area is black), and a pattern (category 4; the same one twice takes it off). Category 3
// has no behaviour. "done" hands the pattern and a picture of the work piece to the egg
// being decorated, "setAll" to all five, "reset" clears them all; each goes back to the eggs.
//
// An egg opened again shows what it was given: its pattern, and its picture (the paint and
// the stickers) at the bottom of the paint layer, where new paint goes over it; so "done"
// without a touch hands back the same egg, and "reset" is the one way to start afresh. A
// sticker stays only when it lies wholly on the egg (every point of it that is drawn lies on
// the egg's shape "maskMc_"), besides its point being black in the compare image.
//
// After the idle time without a touch the kit's hand taps at the first category button until a
// category has been opened, then at "done".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/eggs/EggBrush.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Clip.h"
#include "kit/IdleHint.h"
#include "kit/LeaveGamePanel.h"
#include "kit/ToolCursor.h"

namespace pv {
class ArtNeeds;
}

namespace pv::activities::eggs {

class DressupDraw : public Clip {
public:
    static constexpr int Categories = 4;
    static constexpr int PaintCategory = 1, StickerCategory = 2, EmptyCategory = 3, PatternCategory = 4;
    static constexpr double PanelDrop = 800;
    static constexpr double PanelSeconds = 0.3;
    static constexpr int CompareWidth = 1200, CompareHeight = 600;
    static constexpr double CompareX = 800, CompareY = -200;  // sticker point -> compare image
    static constexpr int PictureWidth = 800, PictureHeight = 600;
    static constexpr double LineSizes[3] = {10, 20, 30};
    static constexpr const char* StickerSymbol = "Sticker";
    // The sticker's bounds are checked against the egg's shape on a grid this many points a side.
    static constexpr int StickerSamples = 16;
    static constexpr double PickedUpScale = 1.15;  // a sticker picked up by a tap shows it so
    static constexpr unsigned PaintReadyTicks = 4;  // the picture's drawings follow a stroke this often

    explicit DressupDraw(const ClipInit& init);

    void changeCategory(int n);
    void setCatFrame(int n);
    void setDrawSize(int n);
    void setNewSticker(int kind);
    void setStickerPos();
    void stickerReleased();
    void holdAcc();
    void setCustomMouse();
    void setDefaultMouse();
    void moveCursor();
    void goEnd2();
    // The egg handed back as it is now (its pattern and its picture), for "Done!" and leaving.
    void keepEgg();
    LeaveGamePanel::Options leaveOptions();
    void setAllNails();
    void resetNails();

    int currentCat() const { return currentCat_; }
    double lineSize() const { return lineSize_; }
    const EggBrush& brush() const { return brush_; }
    const BitmapData& compareImage() const { return *compare_; }
    // Whether a sticker at this point of the screen may stay (black in the compare image).
    bool stickerMayStay(Point at) const;
    // Whether every drawn point of the object lies on the egg's shape.
    bool whollyOnEgg(const DisplayObject& object) const;

    // What the hint taps at now.
    IdleHint::Gesture nextMove() const;
    IdleHint& idleHint() { return idle_; }
    LeaveGamePanel& leavePanel() { return leavePanel_; }

    static void declare(ArtNeeds& needs);
    // The sub-button panel: its frame per category, with colours and sizes on frame 1.
    static void declarePanel(ArtNeeds& needs);
    static constexpr const char* PanelSymbol = "EggPanel";

private:
    void showPanel();
    void wireSubButtons();
    void clearPanelFilters(bool buttonsOnly);
    // The panel's children "prefix1", "prefix2", ... up to the first gap.
    std::vector<DisplayObjectPtr> panelRow(const std::string& prefix) const;
    void setUpDrawAction(const DisplayObject& colourButton);
    // The work piece, the pattern layer hidden, drawn into a transparent 800 x 600 bitmap.
    BitmapDataPtr finishedPicture();
    void toContainer(const char* label);
    // The chosen egg's stored pattern and picture back on the work piece.
    void showStoredEgg();
    // While a stroke is painted, the picture's drawings follow it (see keepEgg).
    void keepPaintReady();
    void drawPictureAhead();

    EggBrush brush_;
    ToolCursor toolCursor_;
    std::shared_ptr<Container> work_;
    ClipPtr panel_, cursor_, pattern_, eggShape_;
    std::shared_ptr<Container> nn_;
    BitmapDataPtr compare_;
    BitmapDataPtr paintReady_;  // what keepPaintReady draws into (its pixels are not used)
    bool wasStroking_ = false;
    unsigned strokeTicks_ = 0;
    int currentCat_ = 0;
    bool isCategorySelected_ = false;
    double lineSize_ = 20;
    double shownY_ = 0, hiddenY_ = 0;
    Subscription panelTween_, stickerMove_, stickerUp_, stickerPress_;
    std::vector<Subscription> subButtons_;
    ClipPtr sticker_;
    bool holding_ = false;
    // Tap, then tap: a sticker button tapped (released within the tap slop of its press) keeps
    // the sticker up, grown a little, until the next release puts it down where it is.
    Point stickerPressPoint_;
    bool stickerTapHeld_ = false;
    IdleHint idle_;
    LeaveGamePanel leavePanel_;
};

}  // namespace pv::activities::eggs
