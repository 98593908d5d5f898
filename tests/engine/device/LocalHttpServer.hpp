#pragma once

#include <string>
#include <vector>

#include "tests/support/LoopbackHttpServer.hpp"

namespace devtest {

/// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request the same way.
class LocalHttpServer final {
  public:
    enum class Reply { One, Zero, Junk, ServerError, Slow, Huge };

    /// What the server received.
    using Request = testsupport::LoopbackHttpServer::Request;

    explicit LocalHttpServer(Reply reply);

    /// "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path) const { return server_.host() + path; }
    std::vector<Request> requests() const { return server_.requests(); }

    static constexpr std::size_t kHugeSize = 64 * 1024;

  private:
    testsupport::LoopbackHttpServer server_;
};

}  // namespace devtest
