#pragma once

#include <string>
#include <vector>

#include "tests/support/LoopbackHttpServer.hpp"

namespace reporttest {

/// An HTTP server on 127.0.0.1, one connection at a time, that answers every request with the same status and
/// body.
class ReplyServer final {
  public:
    /// What the server received.
    using Request = testsupport::LoopbackHttpServer::Request;

    ReplyServer(const std::string& status, const std::string& body)
        : server_([reply = testsupport::LoopbackHttpServer::response(status, body)](int fd, int) {
              testsupport::LoopbackHttpServer::sendAll(fd, reply);
          }) {}

    /// "http://127.0.0.1:<port>".
    std::string host() const { return server_.host(); }
    std::vector<Request> requests() const { return server_.requests(); }

  private:
    testsupport::LoopbackHttpServer server_;
};

}  // namespace reporttest
