// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Runtime.h"
#include "engine/base/BoundedFile.h"
#include "engine/platform/PictureDecoder.h"
#include "engine/platform/Services.h"
#include "engine/platform/UrlOpener.h"

namespace pv {

namespace {

std::string lowerAscii(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Four decimal parts of at most 255, the first 127 (curl normalises other IPv4 spellings to
// this form). Parts too long for a number are refused, not read.
bool isLoopbackIpv4(std::string_view host) {
    unsigned first = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && !host.starts_with('.')) return false;
        if (i > 0) host.remove_prefix(1);
        unsigned part = 0;
        auto [end, ec] = std::from_chars(host.data(), host.data() + host.size(), part);
        // from_chars reports an error for a missing number, a sign or an overflow, so "127..0.1"
        // and "127.-1.0.1" both stop here.
        if (ec != std::errc() || part > 255) return false;
        if (i == 0) first = part;
        host.remove_prefix(static_cast<std::size_t>(end - host.data()));
    }
    // Text left after the fourth part means a host name that merely begins like an address, as in
    // "127.0.0.1.example".
    return host.empty() && first == 127;
}

bool isLoopbackHost(const std::string& rawHost) {
    std::string host = lowerAscii(rawHost);
    // curl returns an IPv6 host with its brackets, hence "[::1]".
    return host == "localhost" || host == "[::1]" || isLoopbackIpv4(host);
}

struct UrlParts {
    std::string scheme, host;
};

// Spaces and control characters are refused before curl sees the text; bytes from 0x80 up pass
// this first check because c is unsigned. With no flags set, curl does not guess a missing scheme,
// so such an address gives nullopt.
std::optional<UrlParts> parseUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return std::nullopt;
    CURLU* h = curl_url();
    if (!h) return std::nullopt;
    std::optional<UrlParts> out;
    if (curl_url_set(h, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(h, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(h, CURLUPART_HOST, &host, 0) == CURLUE_OK)
            out = UrlParts{lowerAscii(scheme), host};
        // Both strings are allocated by curl. They start as null, which curl_free accepts, so this
        // also holds when only the scheme was obtained.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(h);
    return out;
}

enum class Kind { Text, Picture };

// One request. The worker owns the transfer fields while the request is in flight; the
// callbacks are touched on the main thread only.
struct Request {
    Kind kind;
    std::string url;
    std::size_t maxBytes;
    // Set on the main thread, read by the worker and its curl callbacks. Delivery sets it too, so
    // a finished request no longer counts as pending.
    std::atomic<bool> cancelled{false};

    // Worker side.
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    // curl writes here during the transfer, so the buffer must live as long as the easy handle. It
    // starts empty, which is how failureReason knows whether curl left any detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Result, complete before the request is queued for delivery.
    bool ok = false;
    long status = 0;
    std::string text;
    BitmapDataPtr picture;
    std::string error;

    // Main thread.
    HttpTextCallback textDone;
    HttpPictureCallback pictureDone;
};

using RequestPtr = std::shared_ptr<Request>;

// Returning fewer bytes than were offered makes curl abort the transfer. With a limit of 10 and 8
// bytes held, a chunk of 2 is stored, but a chunk of 3 sets tooLarge and stops it.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* req = static_cast<Request*>(user);
    std::size_t n = size * count;
    if (req->cancelled.load()) return 0;
    if (req->body.size() + n > req->maxBytes) {
        req->tooLarge = true;
        return 0;  // aborts the transfer
    }
    req->body.append(data, n);
    return n;
}

// A non-zero return aborts the transfer. This catches a cancellation even while no body data
// arrives and onBody is not called.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Request*>(user)->cancelled.load() ? 1 : 0;
}

// Shared by all HttpService objects, because curl's global set-up belongs to the process.
std::once_flag curlInitOnce;

}  // namespace

bool isAllowedFetchUrl(const std::string& url) {
    auto parts = parseUrl(url);
    if (!parts || parts->host.empty()) return false;
    if (parts->scheme == "https") return true;
    // The host comes from curl's parser, not from a text prefix: in "localhost@other" the part
    // before the "@" is user info, the host is other, and plain http is refused.
    return parts->scheme == "http" && isLoopbackHost(parts->host);
}

struct HttpService::Impl {
    Trace& trace;
    HttpLimits limits;
    // Null when curl could not create it. No worker runs then, and submit turns each request into
    // a failed result.
    CURLM* multi = nullptr;
    std::thread worker;

    // Guards stopping, incoming and completed. inFlight and decoded need no lock because each is
    // used by one thread only.
    std::mutex mutex;
    std::condition_variable completedChanged;
    bool stopping = false;
    std::deque<RequestPtr> incoming;   // main -> worker
    std::deque<RequestPtr> completed;  // worker (or a refusal) -> main

    std::vector<RequestPtr> inFlight;  // main thread: started, not yet delivered

    // Worker: the pictures decoded so far and their sizes; those still held count together.
    std::vector<std::pair<std::weak_ptr<BitmapData>, std::size_t>> decoded;

    // Expired entries go first, so a picture that its holders have released gives its share back
    // to the limit.
    std::size_t heldPictureBytes() {
        std::erase_if(decoded, [](const auto& d) { return d.first.expired(); });
        std::size_t total = 0;
        for (const auto& d : decoded) total += d.second;
        return total;
    }

    Impl(Trace& t, HttpLimits l) : trace(t), limits(std::move(l)) {
        std::call_once(curlInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        prepareDecoding();
        multi = curl_multi_init();
        // The thread starts in the constructor's body because run uses the mutex and queues, which
        // are declared after worker and must already exist.
        if (multi)
            worker = std::thread([this] { run(); });
        else
            trace.line("HTTP: cannot start the transfer engine; every download will fail");
    }

    ~Impl() {
        if (!multi) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        // Without the wake-up the worker could sleep in its poll for up to a second before it saw
        // stopping. The join must come before the cleanup, since the worker uses multi until it
        // ends.
        curl_multi_wakeup(multi);
        worker.join();
        curl_multi_cleanup(multi);
    }

    void submit(const RequestPtr& req) {
        // Refused requests are listed as well, so pending() counts them until deliverCompleted
        // reports the refusal.
        inFlight.push_back(req);
        std::lock_guard<std::mutex> lock(mutex);
        if (!isAllowedFetchUrl(req->url) || !multi) {
            req->error = multi ? "refused address (only https, or http on loopback): " + req->url
                               : std::string("the transfer engine is not running");
            completed.push_back(req);
            completedChanged.notify_all();
            return;
        }
        incoming.push_back(req);
        curl_multi_wakeup(multi);
    }

    // The handle receives raw pointers to the request and its error buffer. The active map in run
    // holds the request until the handle is cleaned up, which keeps them valid.
    CURL* makeEasy(Request& req) {
        CURL* e = curl_easy_init();
        if (!e) return nullptr;
        curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // At most five redirects are followed, and only to https; even a transfer that began as
        // http on loopback cannot be led to another http address.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!limits.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, limits.caFile.c_str());
        // Keeps curl from using signals for timeouts, which would be unsound in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutSeconds * 1000));
        // Stops a transfer early when the server announces too large a size. onBody enforces the
        // same limit when the size is not announced or proves wrong.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBytes));
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Posyvale/1");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &req);
        // curl calls the progress function only when this option is switched off.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &req);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, req.errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &req);
        return e;
    }

    std::string failureReason(Request& req, CURLcode code) {
        // Checked first because a transfer aborted by onBody ends with curl's general write error,
        // which would hide the real reason.
        if (req.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return "larger than " + std::to_string(req.maxBytes) + " bytes";
        if (code == CURLE_OPERATION_TIMEDOUT) return "timed out";
        // A redirect that is not followed: the fault is the address it leads to, not this one.
        char* target = nullptr;
        if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_TOO_MANY_REDIRECTS) {
            // The target string belongs to the easy handle, so it must be used before the handle
            // is cleaned up. If curl names no pending redirect, the last address it used serves
            // instead; when that equals the requested one, the general message below applies.
            curl_easy_getinfo(req.easy, CURLINFO_REDIRECT_URL, &target);
            if (!target) curl_easy_getinfo(req.easy, CURLINFO_EFFECTIVE_URL, &target);
            if (target && req.url != target) {
                if (code == CURLE_TOO_MANY_REDIRECTS) return "redirected too many times (the last to " + printableUrl(target) + ")";
                return "redirected to " + printableUrl(target) + ", which is not fetched (only https)";
            }
        }
        std::string reason = curl_easy_strerror(code);
        if (req.errorBuffer[0]) reason += std::string(": ") + req.errorBuffer;
        return reason;
    }

    // Worker: builds the result of a finished transfer.
    void finish(Request& req, CURLcode code) {
        // Stays 0 when no response arrived. A response with a failing status still reports that
        // status beside the error.
        curl_easy_getinfo(req.easy, CURLINFO_RESPONSE_CODE, &req.status);
        if (code != CURLE_OK) {
            req.error = failureReason(req, code);
        } else if (req.status < 200 || req.status > 299) {
            req.error = "HTTP " + std::to_string(req.status);
        } else if (req.kind == Kind::Text) {
            req.ok = true;
            req.text = std::move(req.body);
        } else {
            PictureDecodeResult picture =
                decodePicture(req.body, limits.maxPictureSide, limits.fitPictureWidth, limits.fitPictureHeight);
            if (picture.picture) {
                // The size counted is the decoded one, not the download's. With a stride of 5120
                // and a height of 800 a picture takes 4,096,000 bytes, so 16 fit in the default 64
                // MiB and a 17th is refused while the others are held.
                std::size_t bytes = static_cast<std::size_t>(picture.picture->stride()) * picture.picture->height();
                std::size_t held = heldPictureBytes();
                if (held + bytes > limits.maxHeldPictureBytes) {
                    picture.picture.reset();
                    picture.error = "the pictures already held take " + byteSizeText(held) + ", and this one " +
                                    byteSizeText(bytes) + " more would pass " + byteSizeText(limits.maxHeldPictureBytes);
                } else {
                    decoded.emplace_back(picture.picture, bytes);
                }
            }
            // A failed decode and a refusal for lack of room both leave the picture null, so one
            // test covers them.
            req.ok = picture.picture != nullptr;
            req.picture = std::move(picture.picture);
            req.error = std::move(picture.error);
        }
        req.body.clear();
        req.body.shrink_to_fit();
    }

    // Each round takes over new requests, lets curl work, hands over finished transfers, drops
    // cancelled ones and then sleeps in the poll. The lock is held only to swap the queue and
    // check stopping, so the main thread never waits for network work.
    void run() {
        std::map<CURL*, RequestPtr> active;
        auto drop = [&](CURL* e) {
            // The map entry goes last: it may be the final owner of the request whose buffers the
            // handle still points to.
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
            active.erase(e);
        };
        for (;;) {
            std::deque<RequestPtr> starting;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                starting.swap(incoming);
            }
            for (auto& req : starting) {
                // A request cancelled while still queued never opens a connection.
                if (req->cancelled.load()) continue;
                req->easy = makeEasy(*req);
                if (!req->easy) {
                    req->error = "cannot start a transfer";
                    deliver(req);
                    continue;
                }
                curl_multi_add_handle(multi, req->easy);
                active[req->easy] = req;
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Copied out first, because msg is no longer valid once drop removes its handle.
                CURL* e = msg->easy_handle;
                CURLcode code = msg->data.result;
                RequestPtr req = active[e];
                if (!req->cancelled.load()) {
                    finish(*req, code);
                    deliver(req);
                }
                drop(e);
            }
            for (auto it = active.begin(); it != active.end();) {
                CURL* e = it->first;
                // Advanced before drop, which erases the entry the iterator stood on.
                ++it;
                if (active[e]->cancelled.load()) drop(e);
            }
            // New requests and shutdown wake the poll; cancellations are seen within 100 ms.
            curl_multi_poll(multi, nullptr, 0, active.empty() ? 1000 : 100, nullptr);
        }
        // On shutdown, unfinished transfers are released without a result. The map itself, and
        // with it the requests, goes only when the function returns, after their handles.
        for (auto& [e, req] : active) {
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
        }
        finishDecodingThread();
    }

    void deliver(const RequestPtr& req) {
        // run cleans the handle up through its own copy right after this, so the request must not
        // carry the pointer on to the main thread.
        req->easy = nullptr;
        std::lock_guard<std::mutex> lock(mutex);
        completed.push_back(req);
        completedChanged.notify_all();
    }

    void deliverCompleted() {
        // The queue is swapped out so that callbacks run without the lock. A callback may call
        // getText, which locks the same mutex in submit and would otherwise deadlock. Results
        // completed meanwhile wait for the next call.
        std::deque<RequestPtr> ready;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ready.swap(completed);
        }
        for (auto& req : ready) {
            inFlight.erase(std::remove(inFlight.begin(), inFlight.end(), req), inFlight.end());
            // A request may be cancelled after its result was queued; its callback must still not
            // run.
            if (req->cancelled.load()) continue;
            // Take the callback out first: it may cancel its own subscription or start more.
            if (req->kind == Kind::Text) {
                HttpTextCallback done = std::move(req->textDone);
                req->cancelled = true;
                HttpTextResult r{req->ok, req->status, std::move(req->text), std::move(req->error)};
                if (done) done(r);
            } else {
                HttpPictureCallback done = std::move(req->pictureDone);
                req->cancelled = true;
                HttpPictureResult r{req->ok, req->status, std::move(req->picture), std::move(req->error)};
                if (done) done(r);
            }
        }
        // Cancelled requests are forgotten here; the worker drops their transfers.
        inFlight.erase(std::remove_if(inFlight.begin(), inFlight.end(),
                                      [](const RequestPtr& r) { return r->cancelled.load(); }),
                       inFlight.end());
    }

    // Cancelled requests remain in inFlight until the next deliverCompleted, so they are filtered
    // out here.
    std::size_t pending() const {
        return static_cast<std::size_t>(
            std::count_if(inFlight.begin(), inFlight.end(), [](const RequestPtr& r) { return !r->cancelled.load(); }));
    }
};

namespace {

RequestPtr newRequest(Kind kind, const std::string& url, std::size_t maxBytes) {
    auto req = std::make_shared<Request>();
    req->kind = kind;
    req->url = url;
    req->maxBytes = maxBytes;
    return req;
}

// The weak pointer means a subscription kept after delivery does not keep the request alive, and
// cancelling it then has no effect. Clearing the callbacks at once releases whatever they
// captured, without waiting for the worker to drop the transfer.
Subscription cancellerOf(const RequestPtr& req) {
    std::weak_ptr<Request> weak = req;
    return Subscription([weak] {
        if (auto r = weak.lock()) {
            r->cancelled = true;
            r->textDone = nullptr;
            r->pictureDone = nullptr;
        }
    });
}

}  // namespace

HttpService::HttpService(Trace& trace, HttpLimits limits) : impl_(std::make_unique<Impl>(trace, std::move(limits))) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
HttpService::~HttpService() = default;

Subscription HttpService::getText(const std::string& url, HttpTextCallback done) {
    auto req = newRequest(Kind::Text, url, impl_->limits.maxTextBytes);
    req->textDone = std::move(done);
    impl_->submit(req);
    return cancellerOf(req);
}

Subscription HttpService::getPicture(const std::string& url, HttpPictureCallback done) {
    auto req = newRequest(Kind::Picture, url, impl_->limits.maxPictureBytes);
    req->pictureDone = std::move(done);
    impl_->submit(req);
    return cancellerOf(req);
}

void HttpService::deliverCompleted() { impl_->deliverCompleted(); }

std::size_t HttpService::pending() const { return impl_->pending(); }

// Returns true at once if a result is already queued and false when the time runs out. It delivers
// nothing itself, and the waiting result may belong to a request cancelled since it finished.
bool HttpService::waitForCompleted(double seconds) {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    return impl_->completedChanged.wait_for(lock, std::chrono::duration<double>(seconds),
                                            [this] { return !impl_->completed.empty(); });
}

void HttpService::installPump(Runtime& rt) {
    // The service is looked up on each run instead of being captured, so no pointer to a replaced
    // one is kept.
    rt.addPump([&rt] {
        if (HttpService* http = rt.services().http.get()) http->deliverCompleted();
    });
}

}  // namespace pv
