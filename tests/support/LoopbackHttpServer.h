// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// A small HTTP/1.1 server on 127.0.0.1 (a free port) for tests: fixed replies by path,
// optionally delayed or sent without a length. It runs on its own threads and stops when
// destroyed (a delayed reply is abandoned at once).
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pv::test {

struct HttpReply {
    explicit HttpReply(int status = 200, std::string body = {}, std::string contentType = "text/plain")
        : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
    // Waits before answering.
    HttpReply& delayed(double seconds) { delaySeconds = seconds; return *this; }
    // Sends no Content-Length: the body ends when the connection closes.
    HttpReply& withoutLength() { sendContentLength = false; return *this; }
    HttpReply& redirectTo(std::string url) { location = std::move(url); return *this; }

    int status;
    std::string body;
    std::string contentType;
    double delaySeconds = 0;
    bool sendContentLength = true;
    std::string location;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Serves `reply` for GET `path` ("/feed.xml"); other paths get 404.
    void route(const std::string& path, HttpReply reply);
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    // How many requests arrived for the path.
    int hits(const std::string& path);
    // How many requests arrived in all (a proxy's CONNECT included).
    int totalHits();

private:
    void acceptLoop();
    void serve(int fd);
    bool sleepUnlessStopping(double seconds);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, HttpReply> routes_;
    std::map<std::string, int> hits_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace pv::test
