#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/device/FormFields.hpp"

namespace eng {

/// How a form post ended: `ok` with the reply's body for a complete 2xx reply, else the reason.
struct HttpReply final {
    bool ok = false;
    /// The HTTP status, 0 when none arrived.
    long status = 0;
    std::string body;
    std::string error;
};

/// Posts URL-encoded forms off the main thread; `poll`, called by the main loop, delivers the outcomes.
class FormPoster {
  public:
    using Callback = std::function<void(const HttpReply&)>;

    virtual ~FormPoster() = default;
    /// Starts a POST of the fields to url and returns at once.
    virtual void post(const std::string& url, const FormFields& fields, Callback onDone) = 0;
    /// Calls the callbacks of finished posts on the calling thread.
    virtual void poll() = 0;
    /// Posts started and not yet delivered by `poll`.
    virtual std::size_t pending() const = 0;
};

}  // namespace eng
