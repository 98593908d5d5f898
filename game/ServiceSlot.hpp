#pragma once

#include <stdexcept>
#include <string>

namespace game {

class Session;

/// The pointer through which a static accessor reaches a service its session owns: set when the session
/// starts the service and cleared before the service is destroyed, so no accessor can reach it afterwards.
template <typename T>
class ServiceSlot final {
  public:
    explicit constexpr ServiceSlot(const char* name) : name_(name) {}
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    const char* name() const { return name_; }
    /// The service, or null outside its session.
    T* find() const { return service_; }
    /// The service; outside its session a std::logic_error that names it.
    T& get() const {
        if (!service_) throw std::logic_error(std::string(name_) + " used outside a game session");
        return *service_;
    }

  private:
    friend class Session;
    const char* name_;
    T* service_ = nullptr;
};

}  // namespace game
