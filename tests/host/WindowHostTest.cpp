// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The window host on a virtual X display (Xvfb): the letterboxed stage in the window's
// pixels, pointer input through the letterbox, activation on focus changes, and the real
// binary opening its window.
#include <gtest/gtest.h>

#include <cairo.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/display/Clip.h"
#include "engine/events/Event.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/Services.h"
#include "engine/time/Timer.h"
#include "engine/time/Scope.h"
#include "host/App.h"
#include "host/HostFixture.h"
#include "kit/Buttons.h"
#include "kit/ParentalGate.h"
#include "host/ObjectPath.h"
#include "host/Subprocess.h"
#include "host/WindowHost.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace pv {
namespace {

// An Xvfb server on a display number it picks itself (-displayfd: no race with tests
// starting servers in parallel), stopped at the end of the test program.
class VirtualDisplay : public ::testing::Environment {
public:
    static inline std::string display;

    void SetUp() override {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test program
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   nullptr);
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&p, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) {
            display = ":";
            display += number;
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = -1;
};

const auto* const displayEnv = ::testing::AddGlobalTestEnvironment(new VirtualDisplay);

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(VirtualDisplay::display.empty()) << "no Xvfb display could be started";
    }
    test::TempDir tmp;
    std::string dir = tmp.path().string();
};

WindowOptions sized(int width, int height) {
    WindowOptions opts;
    opts.width = width;
    opts.height = height;
    return opts;
}

// Opens the window; false (and the reason as a failure) when it cannot.
bool opened(WindowHost& host) {
    std::string error;
    const bool ok = host.open(error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
}

// A left mouse button going down or up at a window point, then one tick.
void mouseButton(WindowHost& host, Runtime& rt, Uint32 type, int x, int y) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
    host.handleEvent(ev);
    rt.tick();
}

// The size of the pixels SDL draws into: the window's own (or a renderer's, where one is used).
void drawnPixels(SDL_Window* window, int& w, int& h) {
    if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(r, &w, &h);
    else if (SDL_Surface* ws = SDL_GetWindowSurface(window)) w = ws->w, h = ws->h;
}

TEST_F(Window, ShowsTheStageLetterboxed) {
    auto rt = test::makeFixtureRuntime();
    WindowOptions opts;
    opts.width = 1000;  // narrower than the stage's aspect: bars above and below
    opts.height = 800;
    opts.frames = 3;
    opts.screenshots = {{3, dir + "/window.png"}};
    WindowHost host(*rt, opts);
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(host.run(), 0) << host.error();
    EXPECT_EQ(rt->ticks(), 3u);
    EXPECT_GE(rt->clock().now(), 2.0 / 30);  // the real clock drove the frames

    cairo_surface_t* png = cairo_image_surface_create_from_png((dir + "/window.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png), 1000);
    ASSERT_EQ(cairo_image_surface_get_height(png), 800);
    // Scale 1000/1280: the stage is 1000 x 625, 87 pixels below the top.
    EXPECT_EQ(test::pixelAt(png, 500, 40), 0x000000u);    // bar above
    EXPECT_EQ(test::pixelAt(png, 500, 760), 0x000000u);   // bar below
    EXPECT_EQ(test::pixelAt(png, 500, 100), 0x3366CCu);   // stage background
    EXPECT_EQ(test::pixelAt(png, 156, 556), 0xFF0000u);   // play_1 at stage (200, 600)
    cairo_surface_destroy(png);

    // A change repaints and uploads only its own area; the rest of the window stays.
    auto play1 = std::dynamic_pointer_cast<Clip>(findByPath(rt->stage(), "buttons_mc/play_1"));
    play1->gotoAndStop(2);
    std::string changed = dir + "/changed.png";
    ASSERT_TRUE(host.present(&changed)) << host.error();
    png = cairo_image_surface_create_from_png(changed.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(test::pixelAt(png, 156, 556), 0x00FF00u);
    EXPECT_EQ(test::pixelAt(png, 500, 100), 0x3366CCu);
    EXPECT_EQ(test::pixelAt(png, 500, 40), 0x000000u);
    cairo_surface_destroy(png);

    Point p = host.windowToStage(156.25, 87 + 468.75);
    EXPECT_NEAR(p.x, 200, 1);
    EXPECT_NEAR(p.y, 600, 1);
}

TEST_F(Window, PointerAndFocusEvents) {
    auto rt = test::makeFixtureRuntime();
    WindowHost host(*rt, sized(1000, 800));
    ASSERT_TRUE(opened(host));
    std::vector<std::string> seen;
    Scope scope(rt.get());
    for (const char* type : {events::Deactivate, events::Activate})
        scope.listen(rt->stage(), type, [&seen, type](Event&) { seen.push_back(type); });

    // A mouse click at play_1's place in the window toggles it.
    mouseButton(host, *rt, SDL_MOUSEBUTTONDOWN, 156, 556);
    mouseButton(host, *rt, SDL_MOUSEBUTTONUP, 156, 556);
    auto play1 = std::dynamic_pointer_cast<Clip>(findByPath(rt->stage(), "buttons_mc/play_1"));
    EXPECT_EQ(play1->currentFrame(), 2);

    // In the bar above the stage nothing is hit, though the button at the stage's corner
    // (1280, 0) reaches out under it.
    auto corner = std::dynamic_pointer_cast<Clip>(findByPath(rt->stage(), "buttons_mc/[3]"));
    mouseButton(host, *rt, SDL_MOUSEBUTTONDOWN, 990, 70);
    mouseButton(host, *rt, SDL_MOUSEBUTTONUP, 990, 70);
    EXPECT_EQ(corner->currentFrame(), 1);
    // Just inside the stage: the same button is hit.
    mouseButton(host, *rt, SDL_MOUSEBUTTONDOWN, 990, 95);
    mouseButton(host, *rt, SDL_MOUSEBUTTONUP, 990, 95);
    EXPECT_EQ(corner->currentFrame(), 2);

    // The first finger drives the pointer; a second finger is ignored.
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 7;
    touch.tfinger.x = 156.0f / 1000;
    touch.tfinger.y = 556.0f / 800;
    host.handleEvent(touch);
    SDL_Event other = touch;
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.9f;
    host.handleEvent(other);
    touch.type = SDL_FINGERUP;
    host.handleEvent(touch);
    rt->tick();
    EXPECT_EQ(play1->currentFrame(), 1);

    // Only minimising or hiding the window sends the app to the background; switching to
    // another window (focus loss) leaves it running. Each change is announced once.
    struct Case {
        Uint8 event;
        const char* expected;  // nullptr: no notification
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, nullptr},      {SDL_WINDOWEVENT_FOCUS_GAINED, nullptr},
        {SDL_WINDOWEVENT_MINIMIZED, "deactivate"},  {SDL_WINDOWEVENT_FOCUS_LOST, nullptr},
        {SDL_WINDOWEVENT_HIDDEN, nullptr},          {SDL_WINDOWEVENT_RESTORED, "activate"},
        {SDL_WINDOWEVENT_FOCUS_GAINED, nullptr},    {SDL_WINDOWEVENT_HIDDEN, "deactivate"},
        {SDL_WINDOWEVENT_SHOWN, "activate"},        {SDL_WINDOWEVENT_SHOWN, nullptr},
    };
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    for (const Case& c : cases) {
        seen.clear();
        w.window.event = c.event;
        host.handleEvent(w);
        std::vector<std::string> expected;
        if (c.expected) expected.push_back(c.expected);
        EXPECT_EQ(seen, expected) << "window event " << int(c.event);
    }
    seen.clear();
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    host.handleEvent(bg);
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    host.handleEvent(bg);
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));

    // F11 toggles full screen.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    host.handleEvent(key);
    EXPECT_TRUE(host.fullscreen());
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    host.handleEvent(key);
    EXPECT_FALSE(host.fullscreen());
}

// The window's own pixels while a wired button is held: shrunk about its centre, and whole
// again after the release.
TEST_F(Window, AHeldButtonLooksPressed) {
    auto rt = test::makeFixtureRuntime();
    auto play1 = findByPath(rt->stage(), "buttons_mc/play_1");  // a red circle of radius 50 at (200, 600)
    Scope scope(rt.get());
    Buttons::wire(scope, play1, [] {});
    WindowHost host(*rt, sized(1280, 800));  // one stage unit a pixel
    ASSERT_TRUE(opened(host));
    auto rimAfter = [&](Uint32 type, const std::string& name, std::uint32_t face) {
        mouseButton(host, *rt, type, 200, 600);
        std::string file = dir + "/" + name;
        EXPECT_TRUE(host.present(&file)) << host.error();
        cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
        EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        std::uint32_t rim = test::pixelAt(png, 248, 600);  // 48.5 from the centre
        EXPECT_EQ(test::pixelAt(png, 200, 600), face) << name;
        cairo_surface_destroy(png);
        return rim;
    };
    EXPECT_EQ(rimAfter(SDL_MOUSEBUTTONDOWN, "held.png", 0xFF0000u), 0x3366CCu);  // radius 47 while held
    // Whole again, and toggled green by the click.
    EXPECT_EQ(rimAfter(SDL_MOUSEBUTTONUP, "released.png", 0x00FF00u), 0x00FF00u);
}

// Full screen on and off, and resizes: after each the picture fills the window's real
// drawable (letterboxed) and a click at a button's place in the window reaches it.
TEST_F(Window, FullScreenAndResizesKeepThePictureAndTheClicksInTheWindow) {
    auto rt = test::makeFixtureRuntime();
    auto play1 = std::dynamic_pointer_cast<Clip>(findByPath(rt->stage(), "buttons_mc/play_1"));
    WindowHost host(*rt, sized(1000, 800));
    ASSERT_TRUE(opened(host));
    struct Step {
        const char* what;
        std::function<void()> act;
        int w, h;  // the drawable afterwards (the virtual screen is 1280 x 1024)
    };
    const Step steps[] = {
        {"full screen", [&] { host.setFullscreen(true); }, 1280, 1024},  // F11 and Alt+Enter toggle this
        {"full screen off", [&] { host.setFullscreen(false); }, 1000, 800},
        {"full screen again", [&] { host.setFullscreen(true); }, 1280, 1024},
        {"and off", [&] { host.setFullscreen(false); }, 1000, 800},
        {"resized wide", [&] { SDL_SetWindowSize(host.window(), 1200, 500); }, 1200, 500},
        {"resized tall", [&] { SDL_SetWindowSize(host.window(), 640, 900); }, 640, 900},
    };
    int n = 0;
    for (const Step& step : steps) {
        step.act();
        // Let the X server and SDL settle, handling what they send as the loop would.
        for (int i = 0; i < 40; ++i) {
            SDL_Delay(10);
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) host.handleEvent(ev);
        }
        std::string file = dir + "/step" + std::to_string(++n) + ".png";
        ASSERT_TRUE(host.present(&file)) << host.error();
        int pw = 0, ph = 0;
        drawnPixels(host.window(), pw, ph);
        WindowHost::Size real = host.drawableSize();
        EXPECT_EQ(real.w, pw) << step.what;  // what SDL draws for is what the window has
        EXPECT_EQ(real.h, ph) << step.what;
        EXPECT_EQ(real.w, step.w) << step.what;
        EXPECT_EQ(real.h, step.h) << step.what;
        EXPECT_EQ(host.fullscreen(), step.h == 1024) << step.what;
        cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(png), pw) << step.what;
        EXPECT_EQ(cairo_image_surface_get_height(png), ph) << step.what;
        // The stage's letterbox in the drawable: play_1's centre at stage (200, 600).
        double scale = std::min(pw / 1280.0, ph / 800.0);
        double offX = (pw - 1280 * scale) / 2, offY = (ph - 800 * scale) / 2;
        int cx = static_cast<int>(offX + 200 * scale), cy = static_cast<int>(offY + 600 * scale);
        std::uint32_t face = play1->currentFrame() == 1 ? 0xFF0000u : 0x00FF00u;
        EXPECT_EQ(test::pixelAt(png, cx, cy), face) << step.what << " " << pw << "x" << ph;
        EXPECT_EQ(test::pixelAt(png, static_cast<int>(offX + 640 * scale), static_cast<int>(offY + 50 * scale)),
                  0x3366CCu) << step.what;
        cairo_surface_destroy(png);
        // A click there, in window coordinates, toggles the button.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(host.window(), &ww, &wh);
        int before = play1->currentFrame();
        mouseButton(host, *rt, SDL_MOUSEBUTTONDOWN, cx * ww / pw, cy * wh / ph);
        mouseButton(host, *rt, SDL_MOUSEBUTTONUP, cx * ww / pw, cy * wh / ph);
        EXPECT_NE(play1->currentFrame(), before) << step.what << " " << ww << "x" << wh;
    }
}

// Started in full screen on an X server without a window manager (Xvfb, 1280 x 1024): the
// window covers the display, the picture is letterboxed in it and a click at a button's place
// reaches it. Esc leaves full screen (back to a window inside the display) and does nothing
// else: pressed again in the window it changes nothing.
TEST_F(Window, StartingInFullScreenFillsTheDisplayAndEscLeavesIt) {
    auto rt = test::makeFixtureRuntime();
    auto play1 = std::dynamic_pointer_cast<Clip>(findByPath(rt->stage(), "buttons_mc/play_1"));
    WindowOptions opts;
    opts.fullscreen = true;
    opts.frames = 2;
    WindowHost host(*rt, opts);
    ASSERT_TRUE(opened(host));
    EXPECT_TRUE(host.fullscreen());
    WindowHost::Size real = host.drawableSize();
    EXPECT_EQ(real.w, 1280);
    EXPECT_EQ(real.h, 1024);
    int pw = 0, ph = 0, ww = 0, wh = 0;
    drawnPixels(host.window(), pw, ph);
    SDL_GetWindowSize(host.window(), &ww, &wh);
    EXPECT_EQ(pw, 1280);  // SDL draws for the size the window really has
    EXPECT_EQ(ph, 1024);
    std::string file = dir + "/full.png";
    ASSERT_TRUE(host.present(&file)) << host.error();
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(png), 1024);
    // Scale 1: the stage is 1280 x 800, 112 pixels below the top.
    EXPECT_EQ(test::pixelAt(png, 640, 50), 0x000000u);   // bar above
    EXPECT_EQ(test::pixelAt(png, 640, 980), 0x000000u);  // bar below
    EXPECT_EQ(test::pixelAt(png, 200, 712), 0xFF0000u);  // play_1 at stage (200, 600)
    cairo_surface_destroy(png);
    mouseButton(host, *rt, SDL_MOUSEBUTTONDOWN, 200 * ww / pw, 712 * wh / ph);
    mouseButton(host, *rt, SDL_MOUSEBUTTONUP, 200 * ww / pw, 712 * wh / ph);
    EXPECT_EQ(play1->currentFrame(), 2);

    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    host.handleEvent(esc);
    EXPECT_FALSE(host.fullscreen());
    real = host.drawableSize();
    EXPECT_LT(real.w, 1280);
    EXPECT_LT(real.h, 1024);
    host.handleEvent(esc);
    EXPECT_FALSE(host.fullscreen());
    EXPECT_EQ(host.drawableSize().w, real.w);
    rt->tick();
    EXPECT_EQ(play1->currentFrame(), 2);
    // Nor did Esc close the window: the run goes on for its frames.
    const std::uint64_t ticks = rt->ticks();
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(rt->ticks(), ticks + 2);
}

// With the controls behind the grown-ups' gate, F11 and Esc ask first: the window changes only
// once the gate is passed, and a cancelled gate leaves it as it was.
TEST_F(Window, WithTheControlsBehindTheGateTheFullScreenKeysAskAGrownUp) {
    Options opts;
    opts.headless = true;  // the headless sound and URL recorder; the window comes below
    opts.artDir = POSY_ART_DIR;
    opts.dataDir = dir + "/data";
    opts.exitBehindGate = true;
    AppBuild app = buildApp(opts);
    ASSERT_TRUE(app.runtime) << app.error;
    Runtime& rt = *app.runtime;
    WindowHost host(rt, sized(640, 400));
    ASSERT_TRUE(opened(host));
    auto press = [&](SDL_Keycode k) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = k;
        host.handleEvent(key);
        rt.tick();
    };
    auto pass = [&] {
        auto gate = ParentalGate::showing(rt);
        ASSERT_TRUE(gate);
        for (int d : gate->answer()) gate->pressKey(d);
    };
    press(SDLK_F11);
    EXPECT_FALSE(host.fullscreen());
    ASSERT_TRUE(ParentalGate::showing(rt));
    ParentalGate::showing(rt)->cancel();
    EXPECT_FALSE(host.fullscreen());
    press(SDLK_F11);
    pass();
    EXPECT_TRUE(host.fullscreen());
    press(SDLK_ESCAPE);
    EXPECT_TRUE(host.fullscreen());
    pass();
    EXPECT_FALSE(host.fullscreen());
    // Out of full screen, Esc has nothing to leave and asks nothing.
    press(SDLK_ESCAPE);
    EXPECT_FALSE(ParentalGate::showing(rt));
}

// An idle screen is neither drawn again nor presented: only frames whose picture changed
// reach the window.
TEST_F(Window, OnlyFramesThatChangeArePresented) {
    auto rt = test::makeFixtureRuntime();
    auto play1 = std::dynamic_pointer_cast<Clip>(findByPath(rt->stage(), "buttons_mc/play_1"));
    struct Case {
        const char* what;
        bool moving;
        std::uint64_t atLeast, atMost;
    } cases[] = {{"static", false, 1, 5}, {"moving every tick", true, 20, 25}};
    for (const auto& c : cases) {
        WindowOptions opts;
        opts.width = 640;
        opts.height = 400;
        opts.frames = 20;
        WindowHost host(*rt, opts);
        std::string error;
        ASSERT_TRUE(host.open(error)) << error;
        Scope scope(rt.get());
        if (c.moving) scope.onTick([&] { play1->setX(play1->x() + 1); });
        EXPECT_EQ(host.run(), 0) << host.error();
        EXPECT_GE(host.presented(), c.atLeast) << c.what;
        EXPECT_LE(host.presented(), c.atMost) << c.what;
    }
}

// What reaches the display is the changed rectangle only; a frame that changed nothing sends
// nothing, also when an object was touched without a visible change.
TEST_F(Window, OnlyTheChangedRectangleIsShown) {
    auto rt = test::makeFixtureRuntime();
    auto play1 = findByPath(rt->stage(), "buttons_mc/play_1");
    WindowHost host(*rt, sized(640, 400));  // the stage at half size
    ASSERT_TRUE(opened(host));
    ASSERT_TRUE(host.present());
    const std::uint64_t first = host.presented();
    EXPECT_EQ(host.lastShown().w, 640);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool shown;
    } cases[] = {
        {"nothing", [] {}, false},
        {"set to what it was", [&] { play1->setX(play1->x()); play1->setAlpha(play1->alpha()); }, false},
        {"moved", [&] { play1->setX(play1->x() + 8); }, true},
    };
    std::uint64_t expected = first;
    for (const Case& c : cases) {
        c.change();
        ASSERT_TRUE(host.present());
        if (c.shown) ++expected;
        EXPECT_EQ(host.presented(), expected) << c.what;
    }
    // The moved button's old and new places, in window pixels, and little else.
    Rect now = play1->boundsInStage();
    auto shown = host.lastShown();
    EXPECT_LE(shown.x, now.x / 2 - 4);
    EXPECT_GE(shown.x + shown.w, now.right() / 2);
    EXPECT_LE(shown.y, now.y / 2);
    EXPECT_GE(shown.y + shown.h, now.bottom() / 2);
    EXPECT_LT(double(shown.w) * shown.h, 0.25 * 640 * 400);
}

TEST_F(Window, TheCursorFollowsTheStage) {
    auto rt = test::makeFixtureRuntime();
    findByPath(rt->stage(), "buttons_mc/play_1")->setButtonMode(true);
    WindowHost host(*rt, sized(1000, 800));
    ASSERT_TRUE(opened(host));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 156;  // over play_1
    move.motion.y = 556;
    host.handleEvent(move);
    rt->tick();
    host.updateCursor();
    EXPECT_NE(SDL_GetCursor(), SDL_GetDefaultCursor());  // the hand
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    move.motion.x = 900;  // over the background
    host.handleEvent(move);
    rt->stage().setPointerVisible(false);
    rt->tick();
    host.updateCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    SDL_Cursor* away = SDL_GetCursor();
    move.motion.x = 156;
    host.handleEvent(move);
    rt->tick();
    host.updateCursor();
    EXPECT_NE(SDL_GetCursor(), away);
}

TEST_F(Window, ClosingTheWindowEndsTheRun) {
    auto rt = test::makeFixtureRuntime();
    WindowHost host(*rt, {});
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(host.run(), 0);
    EXPECT_LE(rt->ticks(), 1u);
}

TEST_F(Window, AtFrameRateZeroTimersRunWithoutTicksAndTheAppQuitsWithItsStatus) {
    auto rt = test::makeFixtureRuntime();
    rt->stage().setFrameRate(0);
    // The app quits from a timer, as the background quit timer does.
    auto timer = rt->scheduler().createTimer(100, 3);
    auto sub = timer->addListener(events::Complete, [&](Event&) { rt->services().app->quit(3); });
    timer->start();
    WindowHost host(*rt, {});
    std::string error;
    ASSERT_TRUE(host.open(error)) << error;
    EXPECT_EQ(host.run(), 3);
    EXPECT_EQ(rt->ticks(), 0u);
    EXPECT_GE(rt->clock().now(), 0.3);
}

TEST_F(Window, TheBinaryOpensItsWindow) {
    std::filesystem::create_directories(dir + "/art");
    test::writeFile(dir + "/art/fixture.json", test::fixtureArtWithoutClasses());
    auto r = test::runProcess(test::posyvaleBinary(),
                              {"--art-dir", dir + "/art", "--data-dir", dir + "/data", "--frames", "4",
                               "--screenshot", "4:" + dir + "/shot.png"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    cairo_surface_t* png = cairo_image_surface_create_from_png((dir + "/shot.png").c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    EXPECT_EQ(w * 800, h * 1280);  // 1280 x 800 or fitted to the screen at the same aspect
    EXPECT_EQ(test::pixelAt(png, w / 2, h / 10), 0x3366CCu);
    cairo_surface_destroy(png);
}

// The window with the shipped art stays within its memory budget: showing one picture
// needs no GL driver (Mesa's software GL alone costs some 70 MB).
TEST_F(Window, TheBinaryShowsTheShippedArtWithinItsMemoryBudget) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's shadow memory is no part of the budget";
#endif
    auto r = test::runProcess(test::posyvaleBinary(),
                              {"--art-dir", POSY_ART_DIR, "--data-dir", dir + "/data", "--ads", "none", "--frames", "150"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);  // the largest child waited for: this run or a smaller one
    EXPECT_LE(children.ru_maxrss / 1024, 150) << "MB resident at the peak";
}

TEST_F(Window, WithoutADisplayTheBinarySaysSoInsteadOfRunningUnseen) {
    std::filesystem::create_directories(dir + "/art");
    test::writeFile(dir + "/art/fixture.json", test::FixtureArt);
    auto r = test::runProcess(test::posyvaleBinary(),
                              {"--art-dir", dir + "/art", "--data-dir", dir + "/data", "--frames", "4"},
                              {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR="});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("posyvale: no display to open the window on"), std::string::npos) << r.output;
    // Nothing else: no stray complaint of a windowing library about XDG_RUNTIME_DIR.
    EXPECT_EQ(r.output.find("XDG_RUNTIME_DIR"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace pv
