// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/WindowHost.h"

#include <SDL_syswm.h>
#ifdef POSY_HAVE_X11
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/Runtime.h"
#include "engine/display/BitmapData.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "host/AppIcon.h"
#include "host/AppQuit.h"
#include "host/SystemAllocations.h"
#include "kit/ParentalGate.h"

namespace pv {

namespace {

constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 800;
// While the frame rate is 0 the loop still wakes this often for timers and OS events.
constexpr double IdleWait = 0.05;
// Ticks that fall this far behind the clock are dropped rather than caught up in a burst.
constexpr double MaxLag = 0.25;

double seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The window's icon from the art ("AppIcon"), un-premultiplied as SDL wants it; nothing when
// the art has none.
void setWindowIcon(SDL_Window* window, Runtime& rt) {
    constexpr int Size = 64;
    auto icon = drawAppIcon(rt, Size);
    if (!icon) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, Size, Size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    for (int y = 0; y < Size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < Size; ++x) row[x] = icon->getPixel32(x, y);
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

WindowHost::WindowHost(Runtime& rt, WindowOptions opts) : rt_(rt), opts_(std::move(opts)) {
    for (auto& [frame, file] : opts_.screenshots) screenshots_.emplace(frame, file);
}

WindowHost::~WindowHost() {
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
}

bool WindowHost::startVideo(std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Touch drives the pointer itself: no mouse events made up from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The stage is drawn by Cairo into one picture the size of the window; showing it is a
    // plain copy. SDL's software renderer does that without loading a GL driver (with Mesa's
    // software GL that alone is some 70 MB resident). SDL_RENDER_DRIVER in the environment
    // still picks another.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    auto unset = [](const char* name) {
        const char* v = SDL_getenv(name);
        return !v || !*v;
    };
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverAsked = asked && *asked;
    constexpr const char* NoDisplay = "no display to open the window on (DISPLAY and WAYLAND_DISPLAY reach none); --headless "
                            "runs without a window";
    if (!driverAsked && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
        error = NoDisplay;
        return false;
    }
    // Wayland needs XDG_RUNTIME_DIR; without it SDL's probe of Wayland can only fail, and the
    // Wayland library prints an error on the way. Go straight to X11 then.
    if (!driverAsked && unset("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SystemAllocations systemLibraries;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a game nobody can see
    // would run on until killed. Those drivers are used only when asked for by name.
    const char* chosen = SDL_GetCurrentVideoDriver();
    bool invisible = chosen && (std::strcmp(chosen, "offscreen") == 0 || std::strcmp(chosen, "dummy") == 0);
    if (invisible && !driverAsked) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = NoDisplay;
        return false;
    }
    return true;
}

bool WindowHost::open(std::string& error) {
    if (!startVideo(error)) return false;
    SystemAllocations systemLibraries;  // the window's X11 and GL set-up
    int w = opts_.width > 0 ? opts_.width : DefaultWidth;
    int h = opts_.height > 0 ? opts_.height : DefaultHeight;
    SDL_Rect usable;
    if (opts_.width <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Fit 1280 x 800 to the screen, keeping the stage's aspect ratio.
        double fit = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.9 / h});
        w = static_cast<int>(w * fit);
        h = static_cast<int>(h * fit);
    }
    // A window first, full screen after: the switch checks what the X server really did (with
    // no window manager a window created full screen keeps its size while SDL draws for the
    // display's), and leaving full screen returns to this window.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow("Posyvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 160, 100);
    setWindowIcon(window_, rt_);
    // Cairo draws straight into the window's own pixels, and only the changed rectangle goes
    // to the display: no copy through a texture, no clear, no full present. A renderer is
    // used only when SDL_RENDER_DRIVER asks for another than the software one, or when the
    // window's pixels are not 32-bit RGB.
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    if (!driver || !*driver || std::strcmp(driver, "software") == 0) {
        SDL_Surface* ws = SDL_GetWindowSurface(window_);
        direct_ = ws && ws->format->BytesPerPixel == 4 &&
                  (ws->format->format == SDL_PIXELFORMAT_RGB888 || ws->format->format == SDL_PIXELFORMAT_ARGB8888);
    }
    if (!direct_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!direct_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!direct_ && !renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (opts_.fullscreen) {
        settle([&] { return drawableSize().w == w && drawableSize().h == h; });
        setFullscreen(true);
    }
    return true;
}

bool WindowHost::fullscreen() const {
    return window_ && (borderlessFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

WindowHost::Size WindowHost::drawableSize() const {
    Size size;
    if (!window_) return size;
#ifdef POSY_HAVE_X11
    // SDL records the size it asked for; without a window manager that honours full-screen
    // requests the X window keeps its old size. Ask the X server.
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11) {
        ::Window root;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        if (XGetGeometry(wm.info.x11.display, wm.info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) {
            int pointW = 1, pointH = 1, pixelW = 1, pixelH = 1;
            SDL_GetWindowSize(window_, &pointW, &pointH);
            pixelSize(pixelW, pixelH);
            // X sizes are pixels; keep SDL's pixels-per-point (1 on X11).
            size.w = static_cast<int>(w) * std::max(pixelW, 1) / std::max(pointW, 1);
            size.h = static_cast<int>(h) * std::max(pixelH, 1) / std::max(pointH, 1);
            return size;
        }
    }
#endif
    pixelSize(size.w, size.h);
    return size;
}

void WindowHost::settle(const std::function<bool()>& done) {
    // The window system answers asynchronously; its events stay queued for the loop.
    for (int waited = 0; waited < SettleMs && !done(); waited += 10) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
    SDL_PumpEvents();
}

void WindowHost::askFullscreen(bool on) {
    ParentalGate::ask(rt_, [this, on] { setFullscreen(on); }, ParentalGate::Guarding::Controls);
}

void WindowHost::setFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect display{};
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        auto covers = [&] {
            Size real = drawableSize();
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            return real.w >= display.w && real.h >= display.h && w == display.w && h == display.h;
        };
        settle(covers);
        if (covers()) return;
        // No window manager made the window full screen (SDL believes it is, and would draw
        // at the display's size into the old window). Do it by hand: a borderless window
        // over the whole display.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        borderlessFullscreen_ = true;
        settle([&] { return drawableSize().w == display.w && drawableSize().h == display.h; });
    } else {
        if (borderlessFullscreen_) {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            borderlessFullscreen_ = false;
        } else {
            SDL_SetWindowFullscreen(window_, 0);
        }
        // Back to the window as it was, also where SDL kept the full-screen size for it.
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        settle([&] { return drawableSize().w == windowed_.w && drawableSize().h == windowed_.h; });
    }
}

WindowHost::Letterbox WindowHost::letterbox() const {
    int w = 0, h = 0;
    pixelSize(w, h);
    return letterboxFor(w, h);
}

WindowHost::Letterbox WindowHost::letterboxFor(int pixelW, int pixelH) {
    Letterbox b;
    b.pixelW = pixelW;
    b.pixelH = pixelH;
    b.pixelW = std::max(b.pixelW, 1);
    b.pixelH = std::max(b.pixelH, 1);
    b.scale = std::min(b.pixelW / Stage::Width, b.pixelH / Stage::Height);
    b.stageW = std::clamp(static_cast<int>(std::lround(Stage::Width * b.scale)), 1, b.pixelW);
    b.stageH = std::clamp(static_cast<int>(std::lround(Stage::Height * b.scale)), 1, b.pixelH);
    b.offX = (b.pixelW - b.stageW) / 2;
    b.offY = (b.pixelH - b.stageH) / 2;
    return b;
}

Point WindowHost::windowToStage(double wx, double wy) const {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    Letterbox b = letterbox();
    double px = wx * b.pixelW / std::max(ww, 1);
    double py = wy * b.pixelH / std::max(wh, 1);
    return {(px - b.offX) / b.scale, (py - b.offY) / b.scale};
}

void WindowHost::pixelSize(int& w, int& h) const {
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
}

bool WindowHost::ensureWindowSurface(Letterbox& box) {
    // SDL makes the window's pixels anew after a resize: draw into whichever it has now.
    SDL_Surface* ws = SDL_GetWindowSurface(window_);
    if (!ws || !ws->pixels) return false;
    if (surface_ && ws == windowSurface_ && ws->pixels == cairo_image_surface_get_data(surface_) &&
        ws->w == box_.pixelW && ws->h == box_.pixelH) {
        box = box_;
        return false;
    }
    if (surface_) cairo_surface_destroy(surface_);
    // The letterbox follows the pixels there really are.
    box = letterboxFor(ws->w, ws->h);
    box_ = box;
    windowSurface_ = ws;
    // SDL's RGB888 and ARGB8888 are Cairo's RGB24 and ARGB32 in memory on little-endian
    // machines; the window shows no alpha.
    surface_ = cairo_image_surface_create_for_data(static_cast<unsigned char*>(ws->pixels), CAIRO_FORMAT_RGB24, ws->w,
                                                   ws->h, ws->pitch);
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 0, 0, 0);  // the letterbox bars
    cairo_paint(cr);
    cairo_destroy(cr);
    textureFresh_ = true;
    return true;
}

bool WindowHost::ensureSurfaces(const Letterbox& box) {
    if (surface_ && box.pixelW == box_.pixelW && box.pixelH == box_.pixelH) return false;
    if (surface_) cairo_surface_destroy(surface_);
    if (texture_) SDL_DestroyTexture(texture_);
    box_ = box;
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.pixelW, box.pixelH);
    // The letterbox bars are black; the renderer paints only the stage's rectangle.
    cairo_t* cr = cairo_create(surface_);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo's ARGB32 is SDL's ARGB8888 in memory on little-endian machines.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, box.pixelW,
                                 box.pixelH);
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureFresh_ = true;
    return true;
}

bool WindowHost::present(const std::string* file, bool force) {
    if (!renderer_ && !direct_) return false;
    Letterbox box = letterbox();
    const bool resized = direct_ ? ensureWindowSurface(box) : ensureSurfaces(box);
    if (!surface_) return false;
    // A frame whose picture did not change is neither drawn nor shown again: the window keeps
    // showing it (an idle screen costs next to nothing). Nothing on the stage changed when
    // neither its revision nor any bitmap data moved; exposures, resizes and screenshots
    // show the frame anyway.
    Stage& stage = rt_.stage();
    const bool mustShow = force || file || resized || textureFresh_;
    if (!mustShow && stage.revision() == drawnRevision_ && BitmapData::changesOfAny() == drawnBitmaps_) return true;
    double t = seconds();
    // Adds the time since `t` to one of the frame's costs.
    auto lap = [&t](double& into) {
        const double now = seconds();
        into += 1000 * (now - t);
        t = now;
    };
    StageDrawing::Box changed = drawing_.draw(stage, surface_, box.scale, box.offX, box.offY);
    drawnRevision_ = stage.revision();
    drawnBitmaps_ = BitmapData::changesOfAny();
    cairo_surface_flush(surface_);
    lap(cost_.render);
    const bool pictureChanged = changed.w > 0 && changed.h > 0;
    if (!mustShow && !pictureChanged) return true;
    if (direct_) {
        bool ok = showWindowSurface(mustShow, changed, file);
        lap(cost_.present);
        return ok;
    }
    if (texture_) {
        // The texture keeps the last frame: only what the renderer repainted goes up again.
        const unsigned char* pixels = cairo_image_surface_get_data(surface_);
        int stride = cairo_image_surface_get_stride(surface_);
        SDL_Rect area{0, 0, box.pixelW, box.pixelH};
        SDL_Rect dirty{changed.x, changed.y, changed.w, changed.h};
        if (!textureFresh_ && !SDL_IntersectRect(&dirty, &area, &area)) area.w = 0;
        if (area.w > 0 && area.h > 0)
            SDL_UpdateTexture(texture_, &area, pixels + area.y * stride + area.x * 4, stride);
        textureFresh_ = false;
    }
    lap(cost_.upload);
    auto show = [this] {
        // The renderer's viewport follows the window only when SDL sees a size event, which
        // some full-screen toggles do not send: set it to the whole drawable every time.
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderClear(renderer_);
        if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    };
    show();
    lap(cost_.copy);
    if (resized) {
        // The first frame after a resize can land in a back buffer of the old size (the
        // GL driver notices the new size at the swap): show the picture once more.
        SDL_RenderPresent(renderer_);
        show();
    }
    bool ok = true;
    if (file) ok = saveWindow(*file, box.pixelW, box.pixelH);
    SDL_RenderPresent(renderer_);
    lap(cost_.present);
    lastShown_ = {0, 0, box.pixelW, box.pixelH};
    ++presented_;
    return ok;
}

bool WindowHost::showWindowSurface(bool whole, const StageDrawing::Box& changed, const std::string* file) {
    bool ok = true;
    if (file) {
        cairo_surface_flush(surface_);
        ok = writeSurfacePng(surface_, *file, error_);
    }
    // Only the changed rectangle goes to the display; the window keeps the rest.
    SDL_Rect area{0, 0, box_.pixelW, box_.pixelH};
    SDL_Rect dirty{changed.x, changed.y, changed.w, changed.h};
    if (!whole && !textureFresh_ && !SDL_IntersectRect(&dirty, &area, &area)) return ok;
    if (SDL_UpdateWindowSurfaceRects(window_, &area, 1) != 0) {
        // The window's pixels went away (a resize between draw and show): next frame redraws.
        windowSurface_ = nullptr;
        return ok;
    }
    textureFresh_ = false;
    lastShown_ = {area.x, area.y, area.w, area.h};
    ++presented_;
    return ok;
}

bool WindowHost::saveWindow(const std::string& file, int w, int h) {
    // What the window shows, read back from the renderer.
    cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(shot);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(shot),
                                   cairo_image_surface_get_stride(shot)) == 0;
    if (!ok) {
        error_ = "cannot read the window's pixels for " + file + ": " + SDL_GetError();
    } else {
        cairo_surface_mark_dirty(shot);
        ok = writeSurfacePng(shot, file, error_);
    }
    cairo_surface_destroy(shot);
    return ok;
}

void WindowHost::takeScreenshots(std::uint64_t tick, bool force) {
    auto end = screenshots_.upper_bound(tick);
    bool drawn = false;
    for (auto it = screenshots_.begin(); it != end; ++it) {
        if (!present(&it->second)) closed_ = true;
        drawn = true;
    }
    screenshots_.erase(screenshots_.begin(), end);
    if (!drawn) present(nullptr, force);
}

void WindowHost::pointer(PointerAction action, double wx, double wy) {
    Point p = windowToStage(wx, wy);
    rt_.stage().queuePointer(action, p.x, p.y);
}

void WindowHost::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    Event ev(on ? events::Activate : events::Deactivate);
    rt_.stage().dispatch(ev);
}

void WindowHost::updateCursor() {
    Stage& stage = rt_.stage();
    int shown = stage.pointerVisible() ? SDL_ENABLE : SDL_DISABLE;
    if (shown != cursorShown_) {
        SDL_ShowCursor(shown);
        cursorShown_ = shown;
    }
    bool hand = stage.handCursorWanted();
    if (hand != handShown_ && hand_ && arrow_) {
        SDL_SetCursor(hand ? hand_ : arrow_);
        handShown_ = hand;
    }
}

void WindowHost::handleEvent(const SDL_Event& ev) {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    switch (ev.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                pointer(ev.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, ev.button.x,
                        ev.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID) pointer(PointerAction::Move, ev.motion.x, ev.motion.y);
            break;
        case SDL_FINGERDOWN:
            if (!finger_) {
                finger_ = ev.tfinger.fingerId;
                pointer(PointerAction::Down, ev.tfinger.x * ww, ev.tfinger.y * wh);
            }
            break;
        case SDL_FINGERMOTION:
            if (finger_ && *finger_ == ev.tfinger.fingerId)
                pointer(PointerAction::Move, ev.tfinger.x * ww, ev.tfinger.y * wh);
            break;
        case SDL_FINGERUP:
            if (finger_ && *finger_ == ev.tfinger.fingerId) {
                pointer(PointerAction::Up, ev.tfinger.x * ww, ev.tfinger.y * wh);
                finger_.reset();
            }
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode key = ev.key.keysym.sym;
            bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT);
            if (!ev.key.repeat && (key == SDLK_F11 || altEnter)) askFullscreen(!fullscreen());
            // Esc leaves full screen, as on any desktop; it does nothing else.
            if (!ev.key.repeat && key == SDLK_ESCAPE && fullscreen()) askFullscreen(false);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                // On a desktop the background is a minimised or hidden window. Losing focus to
                // another window is not: the game stays as it is, and its background quit
                // timer must not start.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: setActive(false); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: setActive(true); break;
                case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
        case SDL_APP_TERMINATING: closed_ = true; break;
        default: break;
    }
}

int WindowHost::run() {
    Stage& stage = rt_.stage();
    std::uint64_t frames = 0;
    double last = seconds();
    double nextTick = last;
    double lastRate = stage.frameRate();
    bool redraw = false;
    takeScreenshots(0, true);
    while (!closed_ && !(opts_.frames && frames >= *opts_.frames)) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            handleEvent(ev);
            if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
                redraw = true;
        }
        if (closed_) break;
        double now = seconds();
        rt_.advanceTime(now - last);
        last = now;
        if (auto status = requestedExit(rt_)) return *status;

        double rate = stage.frameRate();
        if (rate != lastRate) {
            nextTick = now;  // a new rate (or ticks resuming after 0) starts from now
            lastRate = rate;
        }
        double wait = IdleWait;
        if (rate > 0) {
            double period = 1.0 / rate;
            if (now >= nextTick) {
                cost_ = {};
                const double t0 = seconds();
                rt_.tick();
                cost_.tick = 1000 * (seconds() - t0);
                ++frames;
                if (auto status = requestedExit(rt_)) return *status;
                updateCursor();
                takeScreenshots(frames, redraw);
                redraw = false;
                if (frameObserver_) frameObserver_(cost_);
                if (!error_.empty()) return 1;
                nextTick += period;
                if (now - nextTick > MaxLag) nextTick = now + period;
            }
            wait = std::max(0.0, nextTick - seconds());
        }
        if (redraw) {
            present(nullptr, true);
            redraw = false;
        }
        int ms = static_cast<int>(wait * 1000);
        if (ms > 0 && SDL_WaitEventTimeout(&ev, ms)) {
            handleEvent(ev);
            if (ev.type == SDL_WINDOWEVENT) redraw = true;
        }
    }
    return error_.empty() ? 0 : 1;
}

}  // namespace pv
