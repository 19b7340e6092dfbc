// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace pv::test {

namespace {

const char* reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

void sendAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("test server: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("test server: cannot listen on loopback");
    }
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The acceptor is joined first because it alone adds to connections_; after that the list can
    // be walked without a lock. The listening socket stays open until no thread polls it.
    acceptor_.join();
    for (auto& t : connections_) t.join();
    ::close(listenFd_);
}

void LoopbackHttpServer::route(const std::string& path, HttpReply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackHttpServer::hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Asking about a path not yet requested inserts a zero count, so this method cannot be const.
    return hits_[path];
}

int LoopbackHttpServer::totalHits() {
    std::lock_guard<std::mutex> lock(mutex_);
    int total = 0;
    for (const auto& [path, n] : hits_) total += n;
    return total;
}

void LoopbackHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms timeout bounds how long a quiet server takes to notice stopping_.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

bool LoopbackHttpServer::sleepUnlessStopping(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (stopping_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stopping_;
}

void LoopbackHttpServer::serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stopping_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
        if (!std::isupper(static_cast<unsigned char>(request[0]))) break;  // not HTTP (a TLS hello)
    }
    if (request.empty() || !std::isupper(static_cast<unsigned char>(request[0]))) {
        ::close(fd);
        return;
    }
    // "GET /path HTTP/1.1"
    std::string path;
    auto firstSpace = request.find(' ');
    if (firstSpace != std::string::npos) {
        // For "GET /feed.xml HTTP/1.1" the spaces are at 3 and 13, giving 9 characters from index
        // 4. A query string stays part of the path.
        auto secondSpace = request.find(' ', firstSpace + 1);
        if (secondSpace != std::string::npos) path = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    }
    HttpReply reply;
    {
        // The reply is copied so the lock is free during the delay and the sending. The hit is
        // counted before the delay, so an abandoned request counts too.
        std::lock_guard<std::mutex> lock(mutex_);
        ++hits_[path];
        auto it = routes_.find(path);
        if (it != routes_.end())
            reply = it->second;
        else
            reply = HttpReply(404, "not found");
    }
    if (reply.delaySeconds > 0 && !sleepUnlessStopping(reply.delaySeconds)) {
        ::close(fd);
        return;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n" +
                       "Content-Type: " + reply.contentType + "\r\nConnection: close\r\n";
    if (reply.sendContentLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
    head += "\r\n";
    sendAll(fd, head);
    sendAll(fd, reply.body);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace pv::test
