#pragma once
// What puts an ad network's ads on the screen. Called from any thread; the actions it is
// given are called on the main loop when the player presses the ad.

#include "engine/services/ad_network.hpp"

#include <cstdint>
#include <functional>

namespace eng {

struct AdScreenActions {
    /// The close button was pressed.
    std::function<void()> close{};
    /// The ad itself was pressed (the player leaves for the advertiser).
    std::function<void()> click{};
};

class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    /// `ad` identifies the ad for hide().
    virtual void show_fullscreen(std::uint64_t ad, AdKind kind, AdScreenActions actions) = 0;
    virtual void show_banner(std::uint64_t ad, AdScreenActions actions) = 0;
    virtual void hide(std::uint64_t ad) = 0;
};

} // namespace eng
