// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// HTTP GET of text documents and pictures. Transfers run with libcurl on one worker thread;
// their results are delivered on the main thread by deliverCompleted(), which the runtime
// calls between ticks through the pump that installPump registers. Every failure is a result
// with a reason, never an exception.
//
// Only https addresses are fetched, except plain http to the loopback host (127.0.0.0/8,
// localhost, [::1]) for local development and tests. TLS certificates are verified.
// Each request's callback can be cancelled through the Subscription it returns (a screen's
// Scope tracks it); a cancelled callback is never called, and the transfer is dropped.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/BitmapData.h"
#include "engine/events/EventDispatcher.h"

namespace pv {

class Runtime;
class Trace;

struct HttpLimits {
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    std::size_t maxTextBytes = 1 << 20;     // 1 MiB
    std::size_t maxPictureBytes = 8 << 20;  // 8 MiB
    int maxPictureSide = 4096;              // width and height, pixels
    // A picture is shown at most as large as the stage: a larger one is scaled down to fit.
    int fitPictureWidth = 1280, fitPictureHeight = 800;
    // The decoded pictures this service has delivered and that are still held, together.
    std::size_t maxHeldPictureBytes = 64 << 20;  // 64 MiB
    std::string caFile;                     // trusted certificates; empty: the system's
};

// True for addresses the service fetches: https, or http to the loopback host.
bool isAllowedFetchUrl(const std::string& url);

struct HttpTextResult {
    bool ok = false;
    long status = 0;    // HTTP status when a response arrived, else 0
    std::string text;   // the body, on success
    std::string error;  // the reason, on failure ("HTTP 404", "timed out", ...)
};

struct HttpPictureResult {
    bool ok = false;
    long status = 0;
    BitmapDataPtr picture;  // premultiplied ARGB32, on success
    std::string error;
};

using HttpTextCallback = std::function<void(const HttpTextResult&)>;
using HttpPictureCallback = std::function<void(const HttpPictureResult&)>;

class HttpService {
public:
    explicit HttpService(Trace& trace, HttpLimits limits = {});
    // Stops the worker; pending callbacks are never called.
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Starts fetching a text document (at most maxTextBytes).
    Subscription getText(const std::string& url, HttpTextCallback done);
    // Starts fetching a PNG or JPEG picture (at most maxPictureBytes, sides at most
    // maxPictureSide) and decodes it on the worker, scaled down to fit the stage. A picture
    // that would take the pictures still held past maxHeldPictureBytes is refused.
    Subscription getPicture(const std::string& url, HttpPictureCallback done);

    // Main thread: calls the callbacks of finished requests, in the order they finished.
    // A refused address also completes here, never inside getText/getPicture.
    void deliverCompleted();
    // Requests started and neither delivered nor cancelled.
    std::size_t pending() const;
    // Blocks until a finished result waits for delivery or the time is up (tests, tools).
    bool waitForCompleted(double seconds);

    // Registers a pump on the runtime that delivers the results of whatever HttpService its
    // services hold at that moment (safe when the service is replaced or absent).
    static void installPump(Runtime& rt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pv
