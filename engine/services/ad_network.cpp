/*
 * Keeps an ad's event handlers under a mutex and calls the matching ones from a copied list, so
 * registration and delivery can happen on different threads.
 */
#include "engine/services/ad_network.hpp"

namespace eng {

const char* ad_kind_name(AdKind kind) {
    switch (kind) {
    case AdKind::banner:
        return "banner";
    case AdKind::interstitial:
        return "interstitial";
    case AdKind::rewarded:
        return "rewarded";
    }
    return "?";
}

int Ad::add_handler(AdEvent event, AdHandler handler) {
    std::lock_guard lock(mutex_);
    int id = next_id_++;
    handlers_.push_back({id, event, std::make_shared<const AdHandler>(std::move(handler))});
    return id;
}

void Ad::remove_handler(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [&](const Entry& e) { return e.id == id; });
}

void Ad::remove_handlers() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
}

void Ad::emit(AdEvent event, const AdEventArgs& args) const {
    // Shared pointers keep the collected handlers alive: one removed after this point still runs
    // this once, and one added meanwhile waits for the next event.
    std::vector<std::shared_ptr<const AdHandler>> due;
    {
        std::lock_guard lock(mutex_);
        for (const Entry& e : handlers_)
            if (e.event == event) due.push_back(e.handler);
    }
    // Called outside the lock: a handler may register, unregister or destroy this ad.
    for (auto& h : due)
        if (*h) (*h)(args);
}

} // namespace eng
