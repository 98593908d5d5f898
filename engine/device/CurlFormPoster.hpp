#pragma once

#include <memory>

#include "engine/device/FormPoster.hpp"

namespace eng {

/// Form posts on libcurl, one worker thread each: TLS peer and host verified, timeouts, a capped reply.
class CurlFormPoster final : public FormPoster {
  public:
    struct Settings {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        /// A longer reply is a failure ("reply too large").
        std::size_t maxReplyBytes = 4096;
        /// Plain http:// is refused unless this is set (tests against a local server).
        bool allowHttp = false;
    };

    CurlFormPoster();
    explicit CurlFormPoster(Settings settings);
    /// Stops the posts in flight at once (the game is quitting); their callbacks are not called.
    ~CurlFormPoster() override;

    void post(const std::string& url, const FormFields& fields, Callback onDone) override;
    void poll() override;
    std::size_t pending() const override;
    /// Blocks until every post in flight has finished (its callback still waits for `poll`).
    void waitAll();

    const Settings& settings() const { return settings_; }

  private:
    struct Impl;
    Settings settings_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
