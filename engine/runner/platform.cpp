/*
 * Builds the parts that surround an engine and plugs them into it for the lifetime of one object.
 * The constructor makes the parts first, then hands the engine pointers to the services others
 * look up and adds those that take part in the frame. The engine gets raw pointers while ownership
 * stays here, so the destructor has to withdraw them before the parts are freed.
 */
#include "engine/runner/platform.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/input/pointer_router.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_systems.hpp"
#include "engine/runner/snapshot.hpp"
#include "engine/services/ad_overlay.hpp"
#include "engine/services/dialogs.hpp"
#include "engine/services/grown_up_gate.hpp"
#include "engine/services/local_ad_network.hpp"
#include "engine/services/page_opener.hpp"
#include "engine/services/rating_prompt_view.hpp"
#include "engine/services/web.hpp"

namespace eng {

// The initialisers run in the order the header declares the fields, and later parts take
// references to earlier ones: the ad network to its overlay, the clock to the network, the gate
// and the rating view to the dialogs. Moving a field above one it uses would dereference a null
// pointer here. An ads word that does not parse falls back to fill.
Platform::Platform(Engine& engine, const PlatformOptions& options)
    : engine_(engine)
    , physics_(std::make_unique<PhysicsWorld>(engine))
    , render_(std::make_unique<RenderSystems>(engine))
    , pointer_(std::make_unique<PointerRouter>(engine))
    , audio_(std::make_unique<AudioSystem>(engine))
    , ad_overlay_(std::make_unique<AdOverlay>(engine))
    , ads_(std::make_unique<LocalAdNetwork>(parse_ad_fill(options.ads).value_or(AdFill::fill),
                                            *ad_overlay_))
    , ads_clock_(std::make_unique<AdNetworkClock>(*ads_))
    , dialogs_(std::make_unique<Dialogs>(engine))
    , gate_(std::make_unique<GrownUpGate>(*dialogs_, engine.config().seed))
    , pages_(std::make_unique<PageOpener>())
    , rating_(
          std::make_unique<RatingPrompt>(engine.prefs, "", rating_prompt_view(engine, *dialogs_))) {
    pointer_->set_ui_layer(&render_->ui);
    engine_.provide<PhysicsWorld>(physics_.get());
    engine_.add_subsystem(*physics_);
    engine_.provide<PointerRouter>(pointer_.get());
    engine_.add_subsystem(*pointer_);
    engine_.provide<AudioSystem>(audio_.get());
    engine_.add_subsystem(*audio_);
    engine_.provide<AdNetwork>(ads_.get());
    engine_.add_subsystem(*ads_clock_);
    engine_.provide<Dialogs>(dialogs_.get());
    engine_.add_subsystem(*dialogs_);
    engine_.provide<GrownUpGate>(gate_.get());
    engine_.provide<PageOpener>(pages_.get());
    engine_.add_subsystem(*pages_);
    // The store is left only once a grown-up has passed the gate.
    rating_->set_guard(
        [gate = gate_.get()](std::function<void()> go) { gate->ask(std::move(go)); });
    engine_.provide<RatingPrompt>(rating_.get());
    // Headless runs swap the process spawner for one that starts nothing and reports the opener as
    // done at once.
    if (options.headless)
        set_spawner([](const std::vector<std::string>&, const OpenerWatch& watch) {
            if (watch) *watch = OpenerEnd::done;
            return true;
        });
    set_snapshot_section("web", [] { return Json{{"opened", opened_urls()}}; });
}

void Platform::count_launch() {
    rating_->count_launch();
}

// Undoes the constructor's steps in exact reverse, before the members themselves are destroyed.
Platform::~Platform() {
    engine_.provide<RatingPrompt>(nullptr);
    engine_.remove_subsystem(*pages_);
    engine_.provide<PageOpener>(nullptr);
    engine_.provide<GrownUpGate>(nullptr);
    engine_.remove_subsystem(*dialogs_);
    engine_.provide<Dialogs>(nullptr);
    engine_.remove_subsystem(*ads_clock_);
    engine_.provide<AdNetwork>(nullptr);
    engine_.remove_subsystem(*audio_);
    engine_.provide<AudioSystem>(nullptr);
    engine_.remove_subsystem(*pointer_);
    engine_.provide<PointerRouter>(nullptr);
    engine_.remove_subsystem(*physics_);
    engine_.provide<PhysicsWorld>(nullptr);
}

} // namespace eng
