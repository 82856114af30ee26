#pragma once
// Records what an ad network puts on the screen and lets a test press it.

#include "engine/services/ad_presenter.hpp"

#include <map>
#include <mutex>

namespace test {

class FakeAdPresenter : public eng::AdPresenter {
  public:
    void show_fullscreen(std::uint64_t ad, eng::AdKind, eng::AdScreenActions actions) override {
        std::lock_guard lock(mutex_);
        on_screen_[ad] = std::move(actions);
    }
    void show_banner(std::uint64_t ad, eng::AdScreenActions actions) override {
        std::lock_guard lock(mutex_);
        on_screen_[ad] = std::move(actions);
    }
    void hide(std::uint64_t ad) override {
        std::lock_guard lock(mutex_);
        on_screen_.erase(ad);
    }

    std::size_t on_screen() const {
        std::lock_guard lock(mutex_);
        return on_screen_.size();
    }
    /// Presses the close button of the one ad on the screen, as the main loop would.
    void press_close() { only().close(); }
    void press_ad() { only().click(); }

  private:
    eng::AdScreenActions only() const {
        std::lock_guard lock(mutex_);
        return on_screen_.at(on_screen_.begin()->first);
    }
    mutable std::mutex mutex_;
    std::map<std::uint64_t, eng::AdScreenActions> on_screen_;
};

} // namespace test
