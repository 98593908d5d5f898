#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Platform.hpp"
#include "game/ServiceSlot.hpp"

namespace game {

class GameplayWorld;

/// One run of the game: owns the game-wide services (the platform's handles, the clocks, the save store,
/// assets, sound, reports, notices, game services, the chapter registry, the menus' settings...) and the
/// services of the gameplay world that runs, and ends them in reverse order of their start. The static
/// accessors the game calls reach them through slots the session sets and clears, so nothing outlives its
/// session. Built by the host (window or headless) and by test fixtures; one at a time.
class Session final {
  public:
    /// Starts every game-wide service; the platform's handles are the host's.
    explicit Session(Platform platform = {});
    /// Leaves the engine's screen (while its services are there), ends the gameplay, then every service,
    /// last started first.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The running session, or null.
    static Session* current();
    /// The running session; without one a std::logic_error.
    static Session& require();

    /// Starts a service the session owns until its end; `slot` reaches it meanwhile.
    template <typename T>
    T& start(ServiceSlot<T>& slot, std::unique_ptr<T> service) {
        T& ref = *service;
        services_.push_back(std::make_unique<Owned<T>>(slot, std::move(service)));
        return ref;
    }

    /// Opens the gameplay of a world, which becomes the current one; the gameplay before it ends first.
    void beginGameplay(GameplayWorld& world);
    /// Ends the gameplay if `world` is the current one: its services go, last started first.
    void endGameplay(const GameplayWorld& world);
    /// Whether a gameplay world runs.
    bool inGameplay() const;
    /// The world of the running gameplay, or null.
    GameplayWorld* world() const;
    /// Starts a service of the running gameplay, ended with it; without a gameplay a std::logic_error.
    template <typename T>
    T& startGameplay(ServiceSlot<T>& slot, std::unique_ptr<T> service) {
        T& ref = *service;
        gameplay().push_back(std::make_unique<Owned<T>>(slot, std::move(service)));
        return ref;
    }
    /// Points a slot at an object of the running gameplay (its state) until the gameplay ends.
    template <typename T>
    void bindGameplay(ServiceSlot<T>& slot, T& object) {
        gameplay().push_back(std::make_unique<Bound<T>>(slot, object));
    }

    /// The names of the game-wide services in the order they started.
    std::vector<std::string> services() const;
    /// Hears the name of each service as it ends, gameplay ones included (tests).
    void setEndObserver(std::function<void(const std::string&)> observer) {
        endObserver_ = std::move(observer);
    }

  private:
    class Service {
      public:
        virtual ~Service() = default;
        virtual std::string name() const = 0;
    };
    template <typename T>
    class Owned final : public Service {
      public:
        Owned(ServiceSlot<T>& slot, std::unique_ptr<T> object) : slot_(slot), object_(std::move(object)) {
            slot_.service_ = object_.get();
        }
        // The slot is cleared first: nothing reaches the service while it is destroyed.
        ~Owned() override {
            slot_.service_ = nullptr;
            object_.reset();
        }
        std::string name() const override { return slot_.name(); }

      private:
        ServiceSlot<T>& slot_;
        std::unique_ptr<T> object_;
    };
    template <typename T>
    class Bound final : public Service {
      public:
        Bound(ServiceSlot<T>& slot, T& object) : slot_(slot), object_(object) { slot_.service_ = &object_; }
        ~Bound() override {
            if (slot_.service_ == &object_) slot_.service_ = nullptr;
        }
        std::string name() const override { return slot_.name(); }

      private:
        ServiceSlot<T>& slot_;
        T& object_;
    };
    using Services = std::vector<std::unique_ptr<Service>>;

    Services& gameplay();
    void end(Services& services);

    Services services_;
    Services gameplay_;
    GameplayWorld* world_ = nullptr;
    std::function<void(const std::string&)> endObserver_;
};

}  // namespace game
