#pragma once

#include <string>
#include <vector>

#include "engine/device/FormPoster.hpp"

namespace eng {

/// A form poster that sends nothing: it records each post and answers it with a set reply on the next `poll`.
class RecordingFormPoster final : public FormPoster {
  public:
    /// One post as it was asked for.
    struct Post {
        std::string url;
        FormFields fields;
    };

    /// Every post is answered with this reply (by default a failure: nothing was sent).
    void setReply(HttpReply reply) { reply_ = std::move(reply); }
    const std::vector<Post>& posts() const { return posts_; }

    void post(const std::string& url, const FormFields& fields, Callback onDone) override;
    void poll() override;
    std::size_t pending() const override { return waiting_.size(); }

  private:
    HttpReply reply_{false, 0, {}, "not sent"};
    std::vector<Post> posts_;
    std::vector<Callback> waiting_;
};

}  // namespace eng
