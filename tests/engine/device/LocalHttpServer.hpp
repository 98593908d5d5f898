#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devtest {

/// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request the same way.
class LocalHttpServer final {
public:
    enum class Reply { One, Zero, Junk, ServerError, Slow, Huge };

    /// What the server received.
    struct Request {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };

    explicit LocalHttpServer(Reply reply);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path) const;
    std::vector<Request> requests() const;

    static constexpr std::size_t kHugeSize = 64 * 1024;

private:
    void serve();
    void handle(int fd);

    Reply reply_;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace devtest
