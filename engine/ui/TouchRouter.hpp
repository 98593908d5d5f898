#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/TouchEvent.hpp"

namespace eng {

class DisplayObject;
class Renderer;
class Stage;

/// Routes the one touch to the top-most visible touchable object under it and bubbles it up through the
/// parents to the stage. A began captures its target until the ended. Listeners are kept per object in a side
/// table and die with their objects.
class TouchRouter final {
  public:
    using Listener = std::function<void(TouchEvent&)>;
    using Id = std::uint64_t;

    explicit TouchRouter(Stage& stage);
    TouchRouter(const TouchRouter&) = delete;
    TouchRouter& operator=(const TouchRouter&) = delete;

    /// Adds a listener for touches passing `object`. Objects owned by a shared_ptr are held weakly (the
    /// listener goes with them); others (a stage held by value) must outlive the listener or remove it.
    Id addListener(DisplayObject& object, Listener fn);
    /// Removes one listener; false when it was not there.
    bool removeListener(Id id);
    /// Removes every listener of an object.
    void removeListeners(const DisplayObject& object);
    /// The number of live listeners of an object.
    std::size_t numListeners(const DisplayObject& object);

    /// Routes one touch; true when a listener stopped it.
    bool dispatch(TouchPhase phase, Point stagePosition, double timestamp);
    /// A device pixel (the mouse) in stage coordinates, through the renderer's letterbox.
    static Point stagePoint(const Renderer& renderer, double deviceX, double deviceY);
    /// The object holding the current touch (from its began to its ended), or null.
    DisplayObject* capturedTarget() const;

  private:
    struct Entry {
        Id id = 0;
        std::weak_ptr<DisplayObject> owner;
        bool owned = false;
        bool removed = false;
        Listener fn;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;
    // What one dispatch holds on to; kept between touches (one per nesting depth) so a touch allocates
    // nothing.
    struct Scratch {
        std::vector<DisplayObject*> chain;
        std::vector<std::shared_ptr<DisplayObject>> keep;
        Entries entries;
    };

    DisplayObject* routeTarget(TouchPhase phase, Point p);
    /// The object's live listeners into `out` (emptied first).
    void liveEntries(const DisplayObject& object, Entries& out);
    void purge();
    static bool alive(const Entry& e, const DisplayObject* object);

    Stage& stage_;
    std::unordered_map<const DisplayObject*, Entries> table_;
    Id next_ = 1;
    std::weak_ptr<DisplayObject> captured_;
    DisplayObject* capturedRaw_ = nullptr;  // for a captured object not owned by a shared_ptr (the stage)
    bool hasCapture_ = false;
    std::vector<std::unique_ptr<Scratch>> scratch_;
    std::size_t depth_ = 0;  // dispatches running (a listener may dispatch)
};

}  // namespace eng
