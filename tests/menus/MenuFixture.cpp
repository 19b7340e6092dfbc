// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "menus/MenuFixture.h"

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "engine/art/ArtLoader.h"
#include "engine/base/Trace.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Http.h"
#include "engine/platform/LocalStore.h"
#include "engine/platform/Services.h"
#include "host/AdSimulator.h"
#include "host/HeadlessSound.h"
#include "host/ObjectPath.h"
#include "host/Registration.h"
#include "kit/Data.h"
#include "kit/Sounds.h"

namespace pv::test {

MenuWorld::MenuWorld(MenuOptions options) {
    Data::reset();
    Sounds::reset();
    dataDir_ = options.dataDir.empty() ? data_.path() : options.dataDir;
    rt_ = std::make_unique<Runtime>(1);
    Services& s = rt_->services();
    auto config = std::make_unique<Config>();
    // Without a feed server of its own, a test points the feeds at a closed loopback port:
    // they fail at once instead of waiting for a name lookup.
    config->feedBaseUrl = options.feedBaseUrl.empty() ? "http://127.0.0.1:1/" : options.feedBaseUrl;
    config->parentalGate = options.parentalGate;
    config->exitBehindGate = options.exitBehindGate;
    config->adsMode = options.ads.value_or(AdsMode::None);
    s.config = std::move(config);
    s.sound = std::make_unique<HeadlessSound>(*rt_, POSY_ART_DIR);
    s.stores = std::make_unique<StoreService>(dataDir_, s.trace);
    s.app = std::make_unique<AppControl>();
    auto urls = std::make_unique<RecordingUrlOpener>(s.trace);
    urls_ = urls.get();
    s.urls = std::move(urls);
    if (options.withHttp) {
        s.http = std::make_unique<HttpService>(s.trace);
        HttpService::installPump(*rt_);
    }
    if (options.ads) s.ads = std::make_unique<AdSimulator>(*rt_, *options.ads);
    registerGameClasses(rt_->classes());
    ArtLoadResult art = loadArtDirectory(POSY_ART_DIR, rt_->art(), rt_->classes().names());
    EXPECT_TRUE(art.ok) << art.error;
    root_ = std::dynamic_pointer_cast<MainClass>(rt_->startDocument("Root"));
    if (!root_) throw std::runtime_error("the shipped art did not start: " + art.error);
}

MenuWorld::~MenuWorld() {
    // Stores are written on the way out, as the hosts do.
    if (rt_ && rt_->services().stores) rt_->services().stores->flushAll();
    root_.reset();
    rt_.reset();
    Sounds::reset();
}

bool MenuWorld::traced(const std::string& line) const { return rt_->services().trace.contains(line); }

std::string MenuWorld::traceStarting(const std::string& prefix) const {
    for (const auto& l : rt_->services().trace.lines())
        if (l.rfind(prefix, 0) == 0) return l;
    return "";
}

std::string MenuWorld::traceContaining(const std::string& part) const {
    for (const auto& l : rt_->services().trace.lines())
        if (l.find(part) != std::string::npos) return l;
    return "";
}

long MenuWorld::playCount(const std::string& asset) const {
    const auto& records = dynamic_cast<HeadlessSound&>(*rt_->services().sound).records();
    return std::count_if(records.begin(), records.end(), [&](const PlaybackRecord& r) { return r.asset == asset; });
}

void MenuWorld::settleDownloads(double seconds) {
    HttpService* http = rt_->services().http.get();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The deadline is real time, not the runtime's clock. A frame runs only when a download has
    // completed, so the number of ticks varies; the one after the loop runs even without HTTP.
    while (http && http->pending() > 0 && std::chrono::steady_clock::now() < deadline) {
        if (http->waitForCompleted(0.2)) frame();
    }
    frame();
}

void MenuWorld::toTitle() {
    root_->gotoAndStop(2);
    frame();
}

void MenuWorld::toHub() {
    if (root_->currentFrame() < 2) toTitle();
    root_->gotoAndStop("LS");
    frame();
}

DisplayObjectPtr MenuWorld::find(const std::string& path) { return findByPath(rt_->stage(), path); }

Point MenuWorld::centreOf(const DisplayObject& obj) const {
    // Only the part on stage counts: bounds from -40 to 100 give x = 50, not 30. An object wholly
    // off stage yields no usable point, so bring it into view first.
    Rect b = obj.boundsInStage();
    double left = std::max(b.x, 0.0), right = std::min(b.right(), Stage::Width);
    double top = std::max(b.y, 0.0), bottom = std::min(b.bottom(), Stage::Height);
    return {(left + right) / 2, (top + bottom) / 2};
}

void MenuWorld::tap(const DisplayObject& obj) {
    // Taken once, so press and release share a point even if the object moves in between.
    Point p = centreOf(obj);
    down(p.x, p.y);
    up(p.x, p.y);
}

}  // namespace pv::test
