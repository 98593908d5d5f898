// Quitting the headless game while the error report is being posted to a peer that never answers.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/GameHost.hpp"
#include "app/Runner.hpp"
#include "tests/support/LoopbackHttpServer.hpp"
#include "tests/support/RunFixture.hpp"

namespace {

class ReportRun : public testsupport::RunFixture {
  protected:
    ReportRun() : RunFixture("report") {}
};

// The game at a frame every 5 ms, so the post has the time it would have in a window (undrawn headless
// frames take next to none).
class PacedHost final : public app::Host {
  public:
    void start(const app::RunOptions& options) override { host_.start(options); }
    void applyEvent(const app::ScriptEvent& event) override { host_.applyEvent(event); }
    void frame(double dt) override {
        host_.frame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    void screenshot(const std::string& path) override { host_.screenshot(path); }
    bool quitRequested() const override { return host_.quitRequested(); }
    const app::DumpProvider& dumps() const override { return host_.dumps(); }

  private:
    app::GameHost host_;
};

// The post would wait out its 15 s timeout; quitting ends it at once instead.
TEST_F(ReportRun, QuittingDuringAPostEndsItAtOnce) {
    testsupport::LoopbackHttpServer silent([](int fd, int stopFd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
        while (poll(fds, 2, -1) < 0) {
        }
    });
    // A save folder that is a file fails the database step, which opens the report window; the touch
    // presses its Send button.
    std::ofstream(path("not-a-folder")) << "x";
    script("0.1 down 45 174\n0.15 up\n");
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(app::run({"--headless", "--frames", "40", "--save-dir", path("not-a-folder"), "--report-url",
                        silent.host(), "--input", path("in.txt"), "--state", path("end.json")},
                       [](const app::RunOptions&) { return std::make_unique<PacedHost>(); }),
              0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const auto end = read(path("end.json"));
    ASSERT_TRUE(has(end, R"("send":"Sending")")) << end;
    ASSERT_EQ(silent.requests().size(), 1u) << "the post reached the peer";
    EXPECT_LT(seconds, 5.0) << "the run waited for the post";
}

}  // namespace
