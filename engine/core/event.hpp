#pragma once
// An argument-less event that behaviours raise and others may listen to. Raising it with no
// listeners does nothing.

#include <functional>
#include <utility>
#include <vector>

namespace eng {

class Event {
  public:
    using Listener = std::function<void()>;

    /// Returns a handle for unsubscribe.
    int subscribe(Listener listener) {
        listeners_.push_back({next_id_, std::move(listener)});
        return next_id_++;
    }
    void unsubscribe(int handle) {
        std::erase_if(listeners_, [&](auto& l) { return l.id == handle; });
    }
    bool has_listeners() const { return !listeners_.empty(); }
    /// Calls every listener, in the order they subscribed.
    void raise() const {
        // A copy, so a listener may unsubscribe itself while it runs.
        auto listeners = listeners_;
        for (auto& l : listeners)
            l.call();
    }

  private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int next_id_ = 1;
};

} // namespace eng
