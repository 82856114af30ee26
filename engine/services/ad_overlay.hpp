#pragma once
// Puts the local ad network's ads on the screen as engine objects, built on the main loop: a
// full-screen ad over everything with its "AdClose" button, and a banner strip at the top.

#include "engine/core/object_ref.hpp"
#include "engine/services/ad_presenter.hpp"

#include <map>

namespace eng {

class Engine;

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
    /// The objects of the ads on the screen (main loop only).
    std::map<std::uint64_t, ObjectRef> shown_;
};

} // namespace eng
