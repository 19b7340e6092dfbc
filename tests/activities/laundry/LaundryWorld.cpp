#include "activities/laundry/LaundryWorld.h"

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/art/ArtLoader.h"
#include "host/HeadlessSound.h"
#include "engine/display/Stage.h"
#include "host/AdSimulator.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "host/ObjectPath.h"
#include "host/Registration.h"
#include "kit/Data.h"
#include "kit/Sounds.h"
#include "support/FrameStep.h"

namespace pv::test {

using activities::laundry::Wash;

LaundryWorld::LaundryWorld(std::optional<AdsMode> ads, std::uint64_t seed) {
    Data::reset();
    Sounds::reset();
    rt_ = std::make_unique<Runtime>(seed);
    Services& s = rt_->services();
    s.config = std::make_unique<Config>();
    s.sound = std::make_unique<HeadlessSound>(*rt_, POSY_ART_DIR);
    s.stores = std::make_unique<StoreService>(data_.path(), s.trace);
    s.app = std::make_unique<AppControl>();
    if (ads) s.ads = std::make_unique<AdSimulator>(*rt_, *ads);
    registerGameClasses(rt_->classes());
    ArtLoadResult art = loadArtDirectory(POSY_ART_DIR, rt_->art(), rt_->classes().names());
    if (!art.ok) throw std::runtime_error("the shipped art did not load: " + art.error);
    root_ = std::dynamic_pointer_cast<Clip>(rt_->startDocument("Root"));
    if (!root_) throw std::runtime_error("the shipped art did not start");
    root_->gotoAndStop(2);
    frame();
    root_->gotoAndStop(LaundryFrame);
    frame();
    soundsBefore_ = dynamic_cast<HeadlessSound&>(*rt_->services().sound).records().size();
}

LaundryWorld::~LaundryWorld() {
    root_.reset();
    rt_.reset();
    Sounds::reset();
}

Wash& LaundryWorld::wash() {
    auto w = std::dynamic_pointer_cast<Wash>(root_->child("wash"));
    if (!w) throw std::runtime_error("the laundry is not on the stage");
    return *w;
}

DisplayObject& LaundryWorld::at(const std::string& path) {
    DisplayObjectPtr obj = findByPath(rt_->stage(), "wash/" + path);
    if (!obj) throw std::runtime_error("no \"wash/" + path + "\" on the stage");
    return *obj;
}

Clip& LaundryWorld::clipAt(const std::string& path) {
    auto* c = dynamic_cast<Clip*>(&at(path));
    if (!c) throw std::runtime_error("\"wash/" + path + "\" is not a clip");
    return *c;
}

long LaundryWorld::playCount(const std::string& asset) const {
    const auto& records = dynamic_cast<HeadlessSound&>(*rt_->services().sound).records();
    return std::count_if(records.begin() + long(soundsBefore_), records.end(),
                         [&](const PlaybackRecord& r) { return r.asset == asset; });
}

void LaundryWorld::frame() { stepFrame(*rt_); }

void LaundryWorld::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

Point LaundryWorld::centreOf(const DisplayObject& obj) const {
    Rect b = obj.boundsInStage();
    double left = std::max(b.x, 0.0), right = std::min(b.right(), Stage::Width);
    double top = std::max(b.y, 0.0), bottom = std::min(b.bottom(), Stage::Height);
    return {(left + right) / 2, (top + bottom) / 2};
}

void LaundryWorld::tap(const std::string& path) { tapOnStage("wash/" + path); }

void LaundryWorld::tapOnStage(const std::string& path) {
    DisplayObjectPtr obj = findByPath(rt_->stage(), path);
    if (!obj) throw std::runtime_error("no \"" + path + "\" on the stage");
    Point p = centreOf(*obj);
    Stage& stage = rt_->stage();
    stage.queuePointer(PointerAction::Down, p.x, p.y);
    frame();
    stage.queuePointer(PointerAction::Up, p.x, p.y);
    frame();
}

void LaundryWorld::drop(const std::string& path, double x, double y) {
    DisplayObject& item = at(path);
    Point press = centreOf(item);
    Point reg = item.parent()->localToGlobal({item.x(), item.y()});
    Point release{press.x + x - reg.x, press.y + y - reg.y};
    Stage& stage = rt_->stage();
    stage.queuePointer(PointerAction::Down, press.x, press.y);
    frame();
    stage.queuePointer(PointerAction::Move, (press.x + release.x) / 2, (press.y + release.y) / 2);
    frame();
    stage.queuePointer(PointerAction::Move, release.x, release.y);
    frame();
    stage.queuePointer(PointerAction::Up, release.x, release.y);
    frame();
}

void LaundryWorld::dropOn(const std::string& path, const std::string& place) {
    DisplayObject& target = at(place);
    Point p = target.parent()->localToGlobal({target.x(), target.y()});
    drop(path, p.x, p.y);
}

void LaundryWorld::sortAll() {
    for (int n = 1; n <= Wash::Garments; ++n) {
        dropOn("color_" + std::to_string(n), "dropzone_1");
        dropOn("white_" + std::to_string(n), "dropzone_2");
    }
}

void LaundryWorld::loadAndStart() {
    const int k = wash().washingInstance;
    if (k == 1) tap("door");
    dropOn("drag_" + std::to_string(k), "zone");
    tap("door");
    tap("tray");
    for (int bottle : {3, k}) {
        dropOn("detergent_" + std::to_string(bottle), "trayzone");
        frames(Wash::PouringTicks + FlightFrames);
    }
    tap("tray");
    tap("button");
}

void LaundryWorld::waitForWash() {
    for (int s = 0; s < Wash::WashTicks * 30 + 2 && wash().hint->currentFrame() % 10 == 0; ++s) frame();
}

void LaundryWorld::unload() {
    const int k = wash().washingInstance;
    tap("door");
    dropOn("clean_" + std::to_string(k), "dropzone_" + std::to_string(k));
}

void LaundryWorld::toDrying() {
    sortAll();
    loadAndStart();
    waitForWash();
    unload();
    loadAndStart();
    waitForWash();
    unload();
    tap("next");
}

int LaundryWorld::hangOne() {
    const int n = wash().currentGarment();
    const std::string place = "clothes/clothing_" + std::to_string(n);
    dropOn("drag_item", place);
    DisplayObject& marks = at("clothes/pin_" + std::to_string(n));
    Point p = marks.parent()->localToGlobal({marks.x(), marks.y()});
    drop("drag_pin", p.x - 44, p.y);
    drop("drag_pin", p.x + 44, p.y);
    frames(FlightFrames);  // the basket's hotspot, unseen, is back from the line
    return n;
}

}  // namespace pv::test
