#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace reporttest {

/// An HTTP server on 127.0.0.1, one connection at a time, that answers every request with the same status and
/// body.
class ReplyServer final {
  public:
    /// What the server received.
    struct Request {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };

    ReplyServer(std::string status, std::string body);
    ~ReplyServer();
    ReplyServer(const ReplyServer&) = delete;
    ReplyServer& operator=(const ReplyServer&) = delete;

    /// "http://127.0.0.1:<port>".
    std::string host() const;
    std::vector<Request> requests() const;

  private:
    void serve();
    void handle(int fd);

    std::string status_;
    std::string body_;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace reporttest
