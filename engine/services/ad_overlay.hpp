#pragma once
// Puts the local ad network's ads on the screen as engine objects, built on the main loop: a
// full-screen ad over everything with its "AdClose" button, and a banner strip at the top.
// A full-screen ad holds the scene still while it shows, as a phone's ad pauses the game it
// covers.

#include "engine/core/object_ref.hpp"
#include "engine/core/scene_hold.hpp"
#include "engine/services/ad_presenter.hpp"

#include <map>

namespace eng {

class AdOverlay : public AdPresenter {
  public:
    /// The engine must outlive the overlay's posted work (it runs no frame after the run).
    explicit AdOverlay(Engine& engine)
        : engine_(engine) {}

    void show_fullscreen(std::uint64_t ad, AdKind kind, AdScreenActions actions) override;
    void show_banner(std::uint64_t ad, AdScreenActions actions) override;
    void hide(std::uint64_t ad) override;

  private:
    Engine& engine_;
    struct Shown {
        ObjectRef root;
        /// Kept while a full-screen ad shows.
        SceneHold hold;
    };
    /// The ads on the screen (main loop only).
    std::map<std::uint64_t, Shown> shown_;
};

} // namespace eng
