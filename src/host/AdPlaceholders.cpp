// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/AdPlaceholders.h"

#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

namespace pv {

namespace {

std::shared_ptr<TextField> label(const std::string& text, double x, double y, double w, double h,
                                 double size, std::uint32_t color, bool bold) {
    auto t = std::make_shared<TextField>();
    t->setText(text);
    t->setPosition(x, y);
    t->setBox(w, h);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlign(TextAlign::Center);
    t->setBold(bold);
    // Takes no pointer input itself, so the text is not hit in place of what it labels.
    t->setMouseEnabled(false);
    return t;
}

std::shared_ptr<Shape> box(double w, double h, double radius, std::uint32_t fill, std::uint32_t line) {
    auto s = std::make_shared<Shape>();
    // Line and fill are set before drawing, since they apply to what is drawn after them. A radius
    // of 0 gives square corners.
    s->graphics().lineStyle(4, line);
    s->graphics().beginFill(fill);
    if (radius > 0)
        s->graphics().drawRoundRect(0, 0, w, h, radius);
    else
        s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

}  // namespace

ContainerPtr makeBannerStrip(double width, double height) {
    auto strip = std::make_shared<Container>();
    strip->setName("adBanner");
    strip->addChild(box(width, height, 0, 0xFFF3B0, 0xC08000));
    // The text box starts 11 above the middle: in a strip 50 high it runs from y = 14 to y = 42.
    auto text = label(BannerLoadedText, 0, height / 2 - 11, width, 28, 20, 0x5A3A00, true);
    text->setName("label");
    strip->addChild(text);
    return strip;
}

ContainerPtr makeFullStagePanel(const std::string& name, const std::string& title,
                                const std::string& note, const std::string& closeLabel,
                                std::function<void()> onClose) {
    const double w = Stage::Width, h = Stage::Height;
    auto panel = std::make_shared<Container>();
    panel->setName(name);
    auto back = box(w, h, 0, 0x2B3A55, 0xFFD23F);
    back->setName("panel");
    panel->addChild(back);
    panel->addChild(label(title, 0, h / 2 - 110, w, 90, 64, 0xFFFFFF, true));
    panel->addChild(label(note, 0, h / 2 - 10, w, 40, 26, 0xDDE6F5, false));

    const double bw = 220, bh = 80;
    auto button = std::make_shared<Container>();
    button->setName("close_btn");
    // Centred across the stage, with its top 80 below the middle. The note's box ends 30 below the
    // middle, which leaves a gap of 50.
    button->setPosition((w - bw) / 2, h / 2 + 80);
    button->addChild(box(bw, bh, 24, 0xFFD23F, 0x8A6A00));
    button->addChild(label(closeLabel, 0, bh / 2 - 20, bw, 40, 32, 0x3A2A00, true));
    // Makes the button one target: its box and caption do not take the click in place of the
    // container that has the listener.
    button->setMouseChildren(false);
    button->setButtonMode(true);
    button->addListener(events::Click, [onClose = std::move(onClose)](Event&) {
        auto fn = onClose;  // closing may destroy this listener
        if (fn) fn();
    });
    panel->addChild(button);
    // Like an advert drawn by the network over the app: no pointer input reaches the app,
    // not even the stage's own listeners.
    for (const char* type : {events::PointerDown, events::PointerMove, events::PointerUp, events::Click,
                             events::PointerOver, events::PointerOut})
        panel->addListener(type, [](Event& ev) { ev.stopPropagation(); });
    return panel;
}

}  // namespace pv
