#pragma once
// The platform parts that plug into an engine: created right after it, they provide their
// services and join the frame, and leave both when the platform goes.

#include <memory>
#include <string>

namespace eng {

class Engine;
class PhysicsWorld;
class PointerRouter;
class AudioSystem;
class AdOverlay;
class LocalAdNetwork;
class AdNetworkClock;
class RatingPrompt;
class RenderSystems;
class Dialogs;
class GrownUpGate;
class PageOpener;

struct PlatformOptions {
    /// How the local ad network answers: "fill", "nofill" or "slow".
    std::string ads = "fill";
    /// No window: web pages are only recorded, not opened.
    bool headless = true;
};

class Platform {
  public:
    explicit Platform(Engine& engine, const PlatformOptions& options = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    PhysicsWorld& physics() { return *physics_; }
    PointerRouter& pointer() { return *pointer_; }
    AudioSystem& audio() { return *audio_; }
    LocalAdNetwork& ads() { return *ads_; }
    RenderSystems& render() { return *render_; }
    /// Counts this start of the game for the rating prompt (see RatingPrompt::count_launch).
    void count_launch();

  private:
    Engine& engine_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RenderSystems> render_; // outlives the router that calls its UI
    std::unique_ptr<PointerRouter> pointer_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<AdOverlay> ad_overlay_;
    std::unique_ptr<LocalAdNetwork> ads_;
    std::unique_ptr<AdNetworkClock> ads_clock_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<GrownUpGate> gate_;
    std::unique_ptr<PageOpener> pages_;
    std::unique_ptr<RatingPrompt> rating_;
};

} // namespace eng
