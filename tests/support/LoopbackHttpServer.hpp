#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// An HTTP server on 127.0.0.1, one connection at a time: it reads each request whole, records it, then lets
/// the owner's answer write the reply.
class LoopbackHttpServer final {
  public:
    /// What the server received.
    struct Request {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };

    /// Writes the reply on the connection `fd`; `stopFd` becomes readable when the server stops (for answers
    /// that wait).
    using Answer = std::function<void(int fd, int stopFd)>;

    explicit LoopbackHttpServer(Answer answer);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// "http://127.0.0.1:<port>".
    std::string host() const;
    std::vector<Request> requests() const;

    /// Sends all of data unless the client gives up.
    static void sendAll(int fd, const std::string& data);
    /// A whole plain-text reply that closes the connection.
    static std::string response(const std::string& status, const std::string& body);

  private:
    void serve();
    void handle(int fd);

    Answer answer_;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace testsupport
