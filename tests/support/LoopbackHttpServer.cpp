/*
 * Accepts loopback connections on one background thread and takes each through the same path: read
 * the request, record it, call the owner's answer, close. A pipe carries the stop signal from the
 * destructor to the thread and is also handed to the answer, so that a waiting answer can end
 * early. The recorded requests are shared with the test's thread under a mutex.
 */
#include "tests/support/LoopbackHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>
#include <utility>

namespace testsupport {
namespace {

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void LoopbackHttpServer::sendAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client gave up
        done += static_cast<std::size_t>(n);
    }
}

std::string LoopbackHttpServer::response(const std::string& status, const std::string& body) {
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

LoopbackHttpServer::LoopbackHttpServer(Answer answer) : answer_(std::move(answer)) {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd_, 8) != 0 || getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        pipe(stopPipe_) != 0) {
        throw std::runtime_error("loopback HTTP server: cannot listen");
    }
    port_ = ntohs(addr.sin_port);
    // Started last, since serve() uses the listening socket and the pipe at once.
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    const char stop = 1;
    if (write(stopPipe_[1], &stop, 1) != 1) {
        // the thread still ends when the listening socket closes below
    }
    // Joined before the descriptors close, because the thread still polls them until it returns.
    thread_.join();
    close(listenFd_);
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

std::string LoopbackHttpServer::host() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::serve() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        // Checked before the listening socket, so a stop wins over a waiting client. The byte
        // stays unread here, which keeps the pipe readable.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        handle(fd);
        close(fd);
    }
}

void LoopbackHttpServer::handle(int fd) {
    std::string data;
    char buf[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    Request req;
    for (;;) {
        // The 4 is the blank line's "\r\n\r\n": with headerEnd 60 and a content length of 5, 69
        // bytes are needed. Without that header the length stays 0 and the request ends at the
        // blank line.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        // A client that closes early is neither recorded nor answered.
        if (n <= 0) return;
        data.append(buf, static_cast<std::size_t>(n));
        // Searches all data so far, as the blank line may be split between two reads.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = data.substr(0, headerEnd);
            const auto firstSpace = head.find(' ');
            const auto secondSpace = head.find(' ', firstSpace + 1);
            req.method = head.substr(0, firstSpace);
            // For "POST /a HTTP/1.1" the spaces are at 4 and 7, so the path is 2 characters from
            // 5.
            req.path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
            std::size_t pos = head.find("\r\n");
            while (pos != std::string::npos) {
                const auto next = head.find("\r\n", pos + 2);
                const std::string line =
                    head.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
                const auto colon = line.find(':');
                if (colon != std::string::npos) {
                    const std::string name = lower(line.substr(0, colon));
                    std::string value = line.substr(colon + 1);
                    while (!value.empty() && value[0] == ' ') value.erase(0, 1);
                    if (name == "content-length") contentLength = std::stoul(value);
                    if (name == "content-type") req.contentType = value;
                }
                pos = next;
            }
        }
    }
    req.body = data.substr(headerEnd + 4, contentLength);
    {
        // Recorded before the answer, so a client holding its reply finds its request listed;
        // unlocked before it, so requests() does not block while an answer waits.
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
    }
    answer_(fd, stopPipe_[0]);
}

}  // namespace testsupport
