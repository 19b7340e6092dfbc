// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// HTTP GET of text and pictures against a loopback server: results, limits, refusals,
// cancellation and main-thread delivery.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Runtime.h"
#include "engine/base/Trace.h"
#include "engine/platform/Http.h"
#include "engine/platform/PictureDecoder.h"
#include "engine/platform/Services.h"
#include "engine/time/Scope.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace pv {
namespace {

using test::HttpReply;
using test::LoopbackHttpServer;

// A w x h PNG; pixel (x, y) is colour(x, y) as un-premultiplied 0xAARRGGBB.
std::string makePng(int w, int h, std::uint32_t (*colour)(int, int)) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Cairo asks for a flush before its pixel memory is written directly and a mark_dirty after
    // the last write. Drop either call and the PNG writer may work from stale contents.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo chooses the stride, and it may exceed 4 * w, so rows are found by byte offset from
    // data and only then indexed as 32-bit words.
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = colour(x, y), a = c >> 24;
            // Cairo's ARGB32 holds premultiplied colour, so each channel is scaled by alpha; the
            // 127 rounds to nearest. For v = 255 and a = 128 this is (32640 + 127) / 255 = 128, so
            // 0x8000FF00 is stored as 0x80008000. With a = 0 every channel becomes 0.
            auto pm = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] =
                (a << 24) | (pm((c >> 16) & 0xFF) << 16) | (pm((c >> 8) & 0xFF) << 8) | pm(c & 0xFF);
        }
    cairo_surface_mark_dirty(s);
    std::string out;
    // Cairo may hand over the PNG in several chunks, so the callback appends to the string. It
    // must stay captureless to convert to a C function pointer, which is why the string travels
    // through the closure argument.
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* bytes, unsigned int n) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), n);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

// The first row mixes opaque, partly transparent, clear and default pixels, so one 4 x 2 picture
// covers the alpha cases. Reading a pixel of row 1 as well exercises the stride.
std::uint32_t testPattern(int x, int y) {
    if (x == 0 && y == 0) return 0xFFFF0000;  // opaque red
    if (x == 1 && y == 0) return 0x8000FF00;  // half-transparent green
    if (x == 2 && y == 0) return 0x00000000;  // clear
    return 0xFF0000FF;                         // opaque blue
}

std::uint32_t grey(int, int) { return 0xFF808080; }

// Encodes one flat colour into a fixed 1 MiB buffer, which is ample for the few pixels the tests
// ask for.
std::string makeJpeg(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF3366CC);
    std::vector<char> buf(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    IMG_SaveJPG_RW(s, rw, 0, 90);
    // The write position after encoding is the JPEG's length, since the buffer itself is far
    // longer. IMG_SaveJPG_RW is passed 0 so that it leaves the stream open; the position has to be
    // read before SDL_RWclose frees it.
    auto size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::string(buf.data(), static_cast<std::size_t>(size));
}

// Returns the stored word as it is, with colour still premultiplied. There is no bounds check, so
// x and y must lie inside the picture.
std::uint32_t rawPixel(const BitmapData& b, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(b.data() + y * b.stride())[x];
}

// Delivers results until done() holds or the time is up.
template <typename Done>
bool deliverUntil(HttpService& http, Done done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // The deadline is looked at between rounds, so a call can overrun by one wait plus one
        // delivery. If done() already holds on entry, nothing is delivered at all.
        if (std::chrono::steady_clock::now() > until) return false;
        // Sleeps until a transfer finishes or 50 ms pass, then runs the callbacks on this thread.
        // That is why done() can read plain local variables without a lock.
        http.waitForCompleted(0.05);
        http.deliverCompleted();
    }
    return true;
}

// Turns the asynchronous call into a blocking one. The returned Subscription is thrown away and
// the callback still comes, so dropping it is not a cancel. On a timeout the expectation fails and
// a default result is returned, letting the caller's own checks run on.
HttpTextResult fetchText(HttpService& http, const std::string& url) {
    std::optional<HttpTextResult> result;
    http.getText(url, [&](const HttpTextResult& r) { result = r; });
    EXPECT_TRUE(deliverUntil(http, [&] { return result.has_value(); })) << url;
    return result.value_or(HttpTextResult{});
}

HttpPictureResult fetchPicture(HttpService& http, const std::string& url) {
    std::optional<HttpPictureResult> result;
    http.getPicture(url, [&](const HttpPictureResult& r) { result = r; });
    EXPECT_TRUE(deliverUntil(http, [&] { return result.has_value(); })) << url;
    return result.value_or(HttpPictureResult{});
}

// GoogleTest builds a new fixture for each test, so routes, hit counts and trace lines never carry
// over. An HttpService declared in a test body is destroyed before these members, which it relies
// on while it lives.
class Http : public ::testing::Test {
protected:
    Trace trace;
    LoopbackHttpServer server;
};

TEST_F(Http, TextArrivesOnTheCallingThreadOnlyWhenDelivered) {
    server.route("/mobileGameAd.xml", HttpReply(200, "<games/>", "text/xml"));
    HttpService http(trace);
    std::optional<HttpTextResult> result;
    std::thread::id deliveredOn;
    http.getText(server.url("/mobileGameAd.xml"), [&](const HttpTextResult& r) {
        result = r;
        deliveredOn = std::this_thread::get_id();
    });
    // The request counts as pending as soon as getText returns. waitForCompleted then reports that
    // a transfer has finished without running its callback; that is left to deliverCompleted.
    EXPECT_EQ(http.pending(), 1u);
    ASSERT_TRUE(http.waitForCompleted(10));
    EXPECT_FALSE(result.has_value());  // finished, but not delivered yet
    http.deliverCompleted();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->text, "<games/>");
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(Http, TheRuntimePumpDeliversToAScopeThatCanDropTheCallback) {
    server.route("/a.xml", HttpReply(200, "A"));
    Runtime rt;
    rt.services().http = std::make_unique<HttpService>(rt.services().trace);
    HttpService::installPump(rt);
    // The loop below never calls deliverCompleted itself: the pump installed here does it from
    // advanceTime. Without this line pending() would stay above zero until the deadline and got
    // would stay empty.
    std::string got;
    auto screen = std::make_unique<Scope>(&rt);
    screen->track(rt.services().http->getText(server.url("/a.xml"), [&](const HttpTextResult& r) { got += r.text; }));
    auto gone = std::make_unique<Scope>(&rt);
    gone->track(rt.services().http->getText(server.url("/a.xml"), [&](const HttpTextResult&) { got += "late"; }));
    // Destroying the Scope cancels the subscription it tracks. Both requests append to the same
    // string, so a callback that slipped through would show up as "late" in got.
    gone.reset();  // its screen was removed before the download finished
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waiting for pending() to reach zero, rather than for got to be filled, gives the dropped
    // request its chance to misbehave before the check.
    while (rt.services().http->pending() > 0 && std::chrono::steady_clock::now() < until) {
        rt.services().http->waitForCompleted(0.05);
        rt.advanceTime(1.0 / 30);
    }
    EXPECT_EQ(got, "A");
    // Replacing or removing the service leaves the registered pump harmless.
    rt.services().http.reset();
    rt.advanceTime(1.0 / 30);
}

TEST_F(Http, FailuresAreResultsWithAReason) {
    server.route("/500", HttpReply(500, "oops"));
    server.route("/slow", HttpReply(200, "late").delayed(5.0));
    server.route("/big", HttpReply(200, std::string(1000, 'x')));
    // Without an announced length the client can't refuse up front and has to count bytes as they
    // arrive. The reason must be the same as for /big.
    server.route("/big-unannounced", HttpReply(200, std::string(1000, 'x')).withoutLength());
    // Exactly 100 bytes against a limit of 100 succeeds, so the limit is inclusive.
    server.route("/exact", HttpReply(200, std::string(100, 'x')).withoutLength());
    HttpLimits limits;
    // Far below the 5 second delay of /slow, so that case ends by timeout, while the other
    // loopback replies have time to finish.
    limits.totalTimeoutSeconds = 0.3;
    limits.maxTextBytes = 100;
    HttpService http(trace, limits);
    struct Case {
        const char* path;
        bool ok;
        const char* reason;
    };
    const Case cases[] = {
        {"/missing", false, "HTTP 404"},
        {"/500", false, "HTTP 500"},
        {"/slow", false, "timed out"},
        {"/big", false, "larger than 100 bytes"},
        {"/big-unannounced", false, "larger than 100 bytes"},
        {"/exact", true, ""},
    };
    for (const auto& c : cases) {
        HttpTextResult r = fetchText(http, server.url(c.path));
        EXPECT_EQ(r.ok, c.ok) << c.path << ": " << r.error;
        // The whole reason is compared, not a part of it, so a change of wording in the service
        // has to be made in the table too. Success leaves the reason empty.
        EXPECT_EQ(r.error, c.reason) << c.path;
        // A failed fetch must not leak what was received: neither the "oops" body of the 500 nor
        // the first bytes of an oversized reply may appear in text.
        if (!c.ok) {
            EXPECT_TRUE(r.text.empty()) << c.path;
        }
    }
    // Nothing listens on this port once a server is gone.
    int closedPort;
    {
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    HttpTextResult refused = fetchText(http, "http://127.0.0.1:" + std::to_string(closedPort) + "/");
    EXPECT_FALSE(refused.ok);
    // The wording of a refused connection is left open here; it is enough that there is some
    // reason.
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(Http, OnlyHttpsOrLoopbackHttpAddressesAreFetched) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to case, and plain http is limited to loopback, which
    // covers all of 127.x.x.x, localhost and [::1]. The near misses matter most: a loopback
    // address or name used as the start of a longer host name, a signed part, and parts too long
    // for an integer, which must not wrap round into an accepted value. 2130706433 is 127 *
    // 16777216 + 1, hence the same address as 127.0.0.1.
    const Case cases[] = {
        {"https://promo.posyvale.example/mobileGameAd.xml", true},
        {"HTTPS://promo.posyvale.example/", true},
        {"http://127.0.0.1:8080/feed.xml", true},
        {"http://127.3.4.5/feed.xml", true},
        {"http://localhost:8080/feed.xml", true},
        {"http://[::1]:8080/feed.xml", true},
        {"http://promo.posyvale.example/feed.xml", false},
        {"http://128.0.0.1/feed.xml", false},
        {"http://127.0.0.1.evil.example/feed.xml", false},
        {"http://127.-0.0.1/feed.xml", false},
        {"http://99999999999999999999.0.0.1/feed.xml", false},
        {"http://127.0.0.99999999999999999999/feed.xml", false},
        {"http://2130706433/feed.xml", true},  // 127.0.0.1 as one number
        {"http://localhost.evil.example/", false},
        {"ftp://127.0.0.1/feed.xml", false},
        {"file:///etc/passwd", false},
        {"https://promo.example/a b", false},
        {"", false},
        {"market://details?id=x", false},
    };
    // This judges the text of the address alone, so none of the listed hosts is contacted.
    for (const auto& c : cases) EXPECT_EQ(isAllowedFetchUrl(c.url), c.allowed) << c.url;

    HttpService http(trace);
    bool calledInside = false;
    std::optional<HttpTextResult> result;
    http.getText("http://promo.posyvale.example/mobileGameAd.xml", [&](const HttpTextResult& r) {
        result = r;
        calledInside = true;
    });
    EXPECT_FALSE(calledInside);  // even a refusal arrives through delivery
    // One delivery without any wait is enough, because a refused address starts no transfer and
    // its result is ready at once. Callers can therefore rely on their callback not running inside
    // getText, whatever the address.
    http.deliverCompleted();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("refused address"), std::string::npos) << result->error;
}

TEST_F(Http, RedirectsToPlainHttpAreNotFollowed) {
    server.route("/feed.xml", HttpReply(200, "<games/>"));
    // The target is a loopback address that would be fetched if asked for directly. The redirect
    // is still refused, so redirects follow a stricter rule than first addresses, and the hit
    // count of 0 proves the target was never requested.
    server.route("/moved", HttpReply(302).redirectTo(server.url("/feed.xml")));
    HttpService http(trace);
    HttpTextResult r = fetchText(http, server.url("/moved"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(server.hits("/feed.xml"), 0);
    // The reason names where the redirect led, not the address asked for.
    EXPECT_EQ(r.error, "redirected to " + server.url("/feed.xml") + ", which is not fetched (only https)");
}

// An openssl s_server on loopback with a fresh self-signed certificate for 127.0.0.1.
class TlsServer {
public:
    TlsServer() {
        cert_ = (dir_.path() / "cert.pem").string();
        std::string key = (dir_.path() / "key.pem").string();
        // The address goes into subjectAltName because that is where clients look when the URL
        // holds an IP address. Being self-signed, the certificate can also serve as its own
        // authority when a test passes it as caFile.
        std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -addext "
                           "subjectAltName=IP:127.0.0.1 -days 1 -keyout " + key + " -out " + cert_ +
                           " >/dev/null 2>&1";
        // Leaves port_ at 0 and pid_ at -1, so listening() fails and the destructor has nothing to
        // stop. The test notices through its assertion on listening().
        if (std::system(make.c_str()) != 0) return;
        // Chosen before the fork so that parent and child agree on the number.
        port_ = freePort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The server's input and output go to /dev/null, which keeps them out of the test's
            // own output.
            int devnull = ::open("/dev/null", O_RDWR);
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            // With -www the server answers a GET with a status page, which is what gives the test
            // its HTTP 200. execlp returns only on failure; _exit then ends the child at once,
            // without running the test program's exit handlers a second time.
            std::string accept = "127.0.0.1:" + std::to_string(port_);
            ::execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert_.c_str(), "-key",
                     key.c_str(), "-www", "-quiet", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Polls for at most 200 * 25 ms, about 5 seconds plus the time of the probes, because the
        // child needs a moment before it accepts connections.
        for (int i = 0; i < 200 && !listening(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~TlsServer() {
        // The guard matters: kill with a pid of -1 would signal every process the user may signal.
        // Waiting after the kill reaps the child, and dir_ is destroyed after this body, so the
        // certificate files outlive the server using them.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // Probes with a real TCP connection that is closed straight away. It shows that the port
    // accepts connections, not that TLS works.
    bool listening() const {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<std::uint16_t>(port_));
        bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
    const std::string& certFile() const { return cert_; }

private:
    // Binding with port 0, left so by the zeroed address, makes the kernel pick an unused port.
    // getsockname reads it back in network byte order, and closing the socket frees it for the
    // server.
    static int freePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }
    test::TempDir dir_;
    std::string cert_;
    int port_ = 0;
    pid_t pid_ = -1;
};

TEST(HttpTls, AnUntrustedCertificateIsRefusedAndATrustedOneAccepted) {
    TlsServer tls;
    ASSERT_TRUE(tls.listening()) << "openssl s_server did not start";
    Trace trace;
    HttpLimits limits;
    limits.totalTimeoutSeconds = 5;
    {
        HttpService http(trace, limits);
        HttpTextResult r = fetchText(http, tls.url());
        EXPECT_FALSE(r.ok);
        // Looking for "certificate" in the reason tells a refusal over trust from a server that
        // merely failed to answer.
        EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
    }
    // The one setting that differs from the first service; the server and its certificate are the
    // same, so the success below is due to this line.
    limits.caFile = tls.certFile();
    HttpService trusting(trace, limits);
    HttpTextResult r = fetchText(trusting, tls.url());
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
}

TEST_F(Http, HttpsToAPlainServerFails) {
    // A plain server cannot complete a TLS handshake: the fetch fails, nothing is read.
    server.route("/x", HttpReply(200, "plain"));
    // Short limits keep the test brief should the two sides wait for each other instead of failing
    // at once.
    HttpLimits limits;
    limits.connectTimeoutSeconds = 3;
    limits.totalTimeoutSeconds = 3;
    HttpService http(trace, limits);
    HttpTextResult r = fetchText(http, "https://127.0.0.1:" + std::to_string(server.port()) + "/x");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.text.empty());
}

TEST_F(Http, CancelledCallbacksAreNeverCalledAndTheirTransfersDropped) {
    server.route("/slow", HttpReply(200, "late").delayed(0.5));
    server.route("/fast", HttpReply(200, "now"));
    HttpService http(trace);
    bool slowCalled = false;
    Subscription slow = http.getText(server.url("/slow"), [&](const HttpTextResult&) { slowCalled = true; });
    std::optional<HttpTextResult> fast;
    http.getText(server.url("/fast"), [&](const HttpTextResult& r) { fast = r; });
    slow.cancel();
    // Two requests were made, and cancel() takes the slow one out of the count immediately,
    // without waiting for its reply.
    EXPECT_EQ(http.pending(), 1u);
    ASSERT_TRUE(deliverUntil(http, [&] { return fast.has_value(); }));
    // Waits past the 0.5 second delay of /slow and then delivers once more. Checking right after
    // the fast reply would prove nothing, as the slow one could not have arrived yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    http.deliverCompleted();
    EXPECT_FALSE(slowCalled);
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(Http, DestroyingTheServiceWithTransfersInFlightCallsNothing) {
    server.route("/slow", HttpReply(200, "late").delayed(2.0));
    bool called = false;
    Subscription sub;
    {
        HttpService http(trace);
        sub = http.getText(server.url("/slow"), [&](const HttpTextResult&) { called = true; });
        // Gives the transfer time to get under way, while its reply is still about two seconds off
        // when the service is destroyed. The subscription is declared outside the block so that it
        // outlives the service.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    sub.cancel();  // harmless after the service is gone
    EXPECT_FALSE(called);
}

TEST_F(Http, APictureIsDecodedIntoPremultipliedPixels) {
    server.route("/p.png", HttpReply(200, makePng(4, 2, testPattern), "image/png"));
    server.route("/p.jpg", HttpReply(200, makeJpeg(6, 3), "image/jpeg"));
    HttpService http(trace);
    HttpPictureResult png = fetchPicture(http, server.url("/p.png"));
    ASSERT_TRUE(png.ok) << png.error;
    ASSERT_TRUE(png.picture);
    EXPECT_EQ(png.picture->width(), 4);
    EXPECT_EQ(png.picture->height(), 2);
    // PNG stores colour without premultiplying, so these values show the decoder doing it again:
    // green 255 at alpha 128 gives 128, or 0x80. Pixel (3, 1) lies in the second row and would be
    // wrong if the stride were ignored.
    EXPECT_EQ(rawPixel(*png.picture, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(rawPixel(*png.picture, 1, 0), 0x80008000u);  // green premultiplied by 128/255
    EXPECT_EQ(rawPixel(*png.picture, 2, 0), 0x00000000u);
    EXPECT_EQ(rawPixel(*png.picture, 3, 1), 0xFF0000FFu);

    HttpPictureResult jpeg = fetchPicture(http, server.url("/p.jpg"));
    ASSERT_TRUE(jpeg.ok) << jpeg.error;
    EXPECT_EQ(jpeg.picture->width(), 6);
    EXPECT_EQ(jpeg.picture->height(), 3);
    // JPEG is lossy, so the colour may be a little off and only the alpha is checked. The format
    // has no alpha, and the decoder must fill in fully opaque.
    EXPECT_EQ(rawPixel(*jpeg.picture, 2, 1) >> 24, 0xFFu);
}

TEST_F(Http, BadPicturesAreFailuresWithAReason) {
    std::string png = makePng(8, 8, grey);
    std::string broken = png;
    // The signature (8 bytes) and the IHDR chunk (25) end at offset 33, and the closing IEND chunk
    // takes the last 12. Overwriting from 40 up to there spoils the content but keeps a believable
    // header and end.
    for (std::size_t i = 40; i < broken.size() - 12; ++i) broken[i] = static_cast<char>(0x5A);
    std::string lyingHeader = png;  // IHDR says 9000 x 8
    // The width is a big-endian number at offset 16, after the signature (8), chunk length (4) and
    // chunk type (4). 0x2328 is 35 * 256 + 40 = 9000. The chunk's checksum is not updated, yet the
    // expected reason is the size, so dimensions are judged before the picture is decoded.
    lyingHeader[16] = 0;
    lyingHeader[17] = 0;
    lyingHeader[18] = 0x23;
    lyingHeader[19] = 0x28;
    server.route("/broken.png", HttpReply(200, broken, "image/png"));
    server.route("/garbage.png", HttpReply(200, "<html>not a picture</html>", "image/png"));
    // Twenty bytes hold the signature and the width but stop just before the height.
    server.route("/short.png", HttpReply(200, png.substr(0, 20), "image/png"));
    server.route("/wide.png", HttpReply(200, makePng(4097, 1, grey), "image/png"));
    server.route("/tall.png", HttpReply(200, makePng(1, 4097, grey), "image/png"));
    server.route("/lying.png", HttpReply(200, lyingHeader, "image/png"));
    server.route("/edge.png", HttpReply(200, makePng(4096, 1, grey), "image/png"));
    // The 300 padding bytes push the reply over the 250 byte limit however well the picture itself
    // compresses.
    server.route("/heavy.png", HttpReply(200, png + std::string(300, '\0'), "image/png"));
    HttpLimits limits;
    limits.maxPictureBytes = 250;
    HttpService small(trace, limits);
    HttpService http(trace);
    struct Case {
        HttpService& service;
        const char* path;
        const char* reason;  // empty: success
    };
    const Case cases[] = {
        {http, "/broken.png", "malformed picture"},
        {http, "/garbage.png", "not a PNG or JPEG picture"},
        {http, "/short.png", "malformed picture"},
        {http, "/wide.png", "picture too large: 4097 x 1"},
        {http, "/tall.png", "picture too large: 1 x 4097"},
        {http, "/lying.png", "picture too large: 9000 x 8"},
        {http, "/missing.png", "HTTP 404"},
        {small, "/heavy.png", "larger than 250 bytes"},
        {http, "/edge.png", ""},
    };
    for (const auto& c : cases) {
        HttpPictureResult r = fetchPicture(c.service, server.url(c.path));
        EXPECT_EQ(r.ok, std::string(c.reason).empty()) << c.path << ": " << r.error;
        // rfind(reason, 0) == 0 means "starts with", so a reason may carry further detail. An
        // empty reason matches anything, which leaves the success row to the check on ok.
        EXPECT_EQ(r.error.rfind(c.reason, 0), 0u) << c.path << ": " << r.error;
        EXPECT_EQ(r.picture != nullptr, r.ok) << c.path;
    }
}

TEST_F(Http, PicturesAreHeldNoLargerThanTheStageAndBoundedTogether) {
    // Big in pixels, small in bytes: twelve of them once held 64 MiB each.
    server.route("/big.png", HttpReply(200, makePng(4096, 2048, grey), "image/png"));
    server.route("/half.png", HttpReply(200, makePng(4, 2, testPattern), "image/png"));
    HttpLimits limits;
    // One scaled picture takes 1280 * 640 * 4 = 3276800 bytes, or 3200 KiB, so three fill the
    // limit exactly at 9600 KiB, the figure in the refusal below.
    limits.maxHeldPictureBytes = 3 * 1280 * 640 * 4;  // room for three scaled pictures
    HttpService http(trace, limits);
    std::vector<BitmapDataPtr> held;
    for (int i = 0; i < 3; ++i) {
        HttpPictureResult r = fetchPicture(http, server.url("/big.png"));
        ASSERT_TRUE(r.ok) << r.error;
        // The smaller factor wins: 1280 / 4096 = 0.3125 against 800 / 2048 = 0.39, and 2048 *
        // 0.3125 = 640.
        EXPECT_EQ(r.picture->width(), 1280);  // fits 1280 x 800, keeping its shape
        EXPECT_EQ(r.picture->height(), 640);
        EXPECT_EQ(rawPixel(*r.picture, 640, 320), rawPixel(*r.picture, 0, 0));  // the grey, averaged
        // The limit counts pictures still referenced. r ends with each round, so without this copy
        // of the pointer the memory would be let go and the fourth fetch would succeed.
        held.push_back(r.picture);
    }
    HttpPictureResult refused = fetchPicture(http, server.url("/big.png"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error.rfind("the pictures already held take 9600 KiB", 0), 0u) << refused.error;
    held.pop_back();  // one let go: room again
    // This result is a temporary that is gone at the end of the statement, so its share is free
    // again for the small picture below.
    EXPECT_TRUE(fetchPicture(http, server.url("/big.png")).ok);
    // A picture within the stage keeps its size.
    HttpPictureResult small = fetchPicture(http, server.url("/half.png"));
    ASSERT_TRUE(small.ok) << small.error;
    EXPECT_EQ(small.picture->width(), 4);
}

TEST(PictureDecoder, JpegWithoutAFrameHeaderIsMalformed) {
    std::string jpeg = makeJpeg(4, 4);
    auto good = decodePicture(jpeg, 4096);
    // The untouched JPEG has to decode first; otherwise the failure after the cut could come from
    // the encoder or the test data.
    ASSERT_TRUE(good.picture) << good.error;
    // Take out the start-of-frame segment (FF C0, then its length).
    auto sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // The segment length is big-endian and counts its own two bytes but not the two marker bytes.
    // Skipping sof + 2 + length therefore lands exactly on the next marker.
    std::size_t length = (static_cast<unsigned char>(jpeg[sof + 2]) << 8) | static_cast<unsigned char>(jpeg[sof + 3]);
    std::string noFrame = jpeg.substr(0, sof) + jpeg.substr(sof + 2 + length);
    auto cut = decodePicture(noFrame, 4096);
    EXPECT_FALSE(cut.picture);
    EXPECT_EQ(cut.error.rfind("malformed picture", 0), 0u) << cut.error;
    // The second argument is the longest side allowed, so a 4 x 4 picture is refused at 3 although
    // the same bytes passed at 4096.
    auto small = decodePicture(jpeg, 3);
    EXPECT_EQ(small.error, "picture too large: 4 x 4 (at most 3 x 3)");
}

// A chunk stating more bytes than the file holds, or a file ending before IEND, is refused
// before decoding: the decoder would checksum gigabytes that are not there (a 196-byte
// download once took 1.6 s), or read on past the end, meeting the last chunk again forever.
TEST(PictureDecoder, AChunkRunningPastTheEndIsRefusedBeforeDecoding) {
    const std::string png = makePng(2, 2, grey);
    const std::size_t second = 8 + 12 + 13;  // after the signature and IHDR
    std::string huge = png;
    huge.replace(second, 4, "\xF8\x78\x78\x78");
    struct Case {
        const char* name;
        std::string bytes;
        bool decodes;
    };
    const Case cases[] = {
        {"whole", png, true},
        {"bytes after IEND", png + "trailing", true},
        {"a chunk stating 4 GB", huge, false},
        {"cut inside the pixels", png.substr(0, second + 12), false},
        {"cut inside a chunk's framing", png.substr(0, second + 5), false},
        {"ending before IEND", png.substr(0, png.size() - 12), false},
    };
    for (const auto& c : cases) {
        auto r = decodePicture(c.bytes, 4096);
        EXPECT_EQ(r.picture != nullptr, c.decodes) << c.name << ": " << r.error;
        if (!c.decodes) {
            EXPECT_EQ(r.error, "malformed picture (cut short: a chunk runs past the end, or no IEND)") << c.name;
        }
    }
}

}  // namespace
}  // namespace pv
