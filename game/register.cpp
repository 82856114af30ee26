/*
 * Tells the engine what the game is made of. setup() builds the description that main completes
 * and passes on; it stores register_types as a callback and does not call it, so nothing is
 * registered at that point. When called, register_types runs one helper per area of the game, and
 * each helper adds its behaviour classes to the one shared registry under a text name. Those names
 * equal the class names, but they are separate strings that have to be kept in step by hand.
 */
#include "game/register.hpp"

#include "engine/core/registry.hpp"
#include "game/ads/ads_calling_script.hpp"
#include "game/ads/ads_consent.hpp"
#include "game/ads/concent_and_policy.hpp"
#include "game/ads/mob_ads_network.hpp"
#include "game/ads/rate_button.hpp"
#include "game/autoplay/mission.hpp"
#include "game/building/building_ufo_follow.hpp"
#include "game/building/buildings.hpp"
#include "game/building/drag_construction.hpp"
#include "game/building/drag_final.hpp"
#include "game/building/final.hpp"
#include "game/building/steered_ufo.hpp"
#include "game/frontend/blink_light_effect.hpp"
#include "game/frontend/exit_popup.hpp"
#include "game/frontend/main_menu.hpp"
#include "game/frontend/news.hpp"
#include "game/frontend/splash_script.hpp"
#include "game/launch/austro_anim_stop.hpp"
#include "game/launch/collision_script.hpp"
#include "game/launch/drag.hpp"
#include "game/launch/drive_to_moon.hpp"
#include "game/launch/earth_to_mars.hpp"
#include "game/launch/rocket_control.hpp"
#include "game/shell/bg_sound_controller.hpp"
#include "game/shell/effects/blink_effects.hpp"
#include "game/shell/effects/carry_hint.hpp"
#include "game/shell/effects/motion_effects.hpp"
#include "game/shell/effects/particle_switch.hpp"
#include "game/shell/effects/rock_jump.hpp"
#include "game/shell/effects/rotate_axix.hpp"
#include "game/shell/effects/scrolling.hpp"
#include "game/shell/follow/movers.hpp"
#include "game/shell/follow/smooth_follow.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/motion_sound.hpp"
#include "game/shell/step_on_start.hpp"
#include "game/surface/construction.hpp"
#include "game/surface/construction_coll.hpp"
#include "game/surface/drilling.hpp"
#include "game/surface/machine_controle.hpp"
#include "game/surface/stons_coll.hpp"
#include "game/surface/ufo_coll.hpp"

namespace game {
namespace {

// Adds the behaviours from the shell folder, which are not tied to one stage of the game. A new
// class needs its header included above and a line here; renaming a class does not change the
// string it is registered under.
void register_shell() {
    eng::Registry& r = eng::registry();
    r.add_behaviour<BgSoundController>("BgSoundController");
    r.add_behaviour<StepOnStart>("StepOnStart");
    r.add_behaviour<ReadyEffect>("ReadyEffect");
    r.add_behaviour<BlinkEffect>("BlinkEffect");
    r.add_behaviour<CarryHint>("CarryHint");
    r.add_behaviour<ArrowEffect>("ArrowEffect");
    r.add_behaviour<DownArrowEffect>("DownArrowEffect");
    r.add_behaviour<LeftArrowEffect>("LeftArrowEffect");
    r.add_behaviour<ScaleBtnEffect>("ScaleBtnEffect");
    r.add_behaviour<ButtonEffect>("ButtonEffect");
    r.add_behaviour<Rotation>("Rotation");
    r.add_behaviour<LoopRotate>("LoopRotate");
    r.add_behaviour<RockJump>("RockJump");
    r.add_behaviour<RockJumpUpper>("RockJumpUpper");
    r.add_behaviour<ParticleSwitch>("ParticleSwitch");
    r.add_behaviour<RotateAxix>("RotateAxix");
    // The spelling with three l's is the registered name, so a lookup has to use it exactly.
    r.add_behaviour<bgScrollling>("bgScrollling");
    r.add_behaviour<ScrollScript>("ScrollScript");
    r.add_behaviour<SmoothFollow2D>("SmoothFollow2D");
    r.add_behaviour<UFOSmoothFollow2D>("UFOSmoothFollow2D");
    r.add_behaviour<UFO2SmoothFollow2D>("UFO2SmoothFollow2D");
    r.add_behaviour<Moon>("Moon");
    r.add_behaviour<MovingTowardsPlant>("MovingTowardsPlant");
    r.add_behaviour<MotionSound>("MotionSound");
    // Registered through its own function, not as a behaviour, but still covered by the once-only
    // guard in register_types.
    register_game_manager_statics();
}

void register_frontend() {
    eng::Registry& r = eng::registry();
    r.add_behaviour<SplashScript>("SplashScript");
    r.add_behaviour<MainMenu>("MainMenu");
    r.add_behaviour<News>("News");
    r.add_behaviour<BlinkLightEffect>("BlinkLightEffect");
    r.add_behaviour<ExitPopUp>("ExitPopUp");
}

void register_launch() {
    eng::Registry& r = eng::registry();
    r.add_behaviour<DriveToMoon>("DriveToMoon");
    // One of three drag behaviours with names of their own; DragFinal and DragConstruction are
    // added in register_building.
    r.add_behaviour<Drag>("Drag");
    r.add_behaviour<AustroAnimStop>("AustroAnimStop");
    r.add_behaviour<EarthToMars>("EarthToMars");
    r.add_behaviour<RocketControl>("RocketControl");
    r.add_behaviour<CollisionScript>("CollisionScript");
}

void register_ads() {
    eng::Registry& r = eng::registry();
    r.add_behaviour<MobAdsNetwork>("MobAdsNetwork");
    r.add_behaviour<AdsCallingScript>("AdsCallingScript");
    r.add_behaviour<AdsConsent>("AdsConsent");
    r.add_behaviour<ConcentAndPolicy>("ConcentAndPolicy");
    r.add_behaviour<RateButton>("RateButton");
}

void register_building() {
    eng::Registry& r = eng::registry();
    r.add_behaviour<Final>("Final");
    r.add_behaviour<DragFinal>("DragFinal");
    r.add_behaviour<SteeredUfo>("SteeredUfo");
    r.add_behaviour<Buildings>("Buildings");
    r.add_behaviour<DragConstruction>("DragConstruction");
    // A type apart from UFOSmoothFollow2D and UFO2SmoothFollow2D, which register_shell adds.
    r.add_behaviour<BuildingUFOSmoothFollow2D>("BuildingUFOSmoothFollow2D");
}

void register_surface() {
    eng::Registry& r = eng::registry();
    r.add_behaviour<Construction>("Construction");
    r.add_behaviour<ConstructionColl>("ConstructionColl");
    r.add_behaviour<MachineControle>("MachineControle");
    r.add_behaviour<StonsCOll>("StonsCOll");
    r.add_behaviour<UFOColl>("UFOColl");
    r.add_behaviour<Drilling>("Drilling");
}

} // namespace

// The first call does the work and later ones return at once, so a process that runs several games
// registers each type a single time.
void register_types() {
    static bool done = false;
    if (done) return;
    // Set before the helpers run, so a nested call would return as well, and a helper that throws
    // is not tried again.
    done = true;
    register_shell();
    register_frontend();
    register_launch();
    register_surface();
    register_building();
    register_ads();
}

// Leaves the version and both asset locations unset; main fills them in before it starts the
// engine.
eng::GameSetup setup() {
    eng::GameSetup s;
    s.register_types = register_types;
    s.name = "lunarcrew";
    // The same text as the name but a field of its own, so the game can be renamed without moving
    // its preferences folder.
    s.prefs_folder = "lunarcrew";
    s.window = {
        .title = "Lunar Crew", .app_id = "com.moonbeamkids.lunarcrew", .icon = "icon/lunarcrew"};
    // Handed over as a callback, like register_types; the mission does not run here.
    s.autoplay = autoplay::play_mission;
    s.autoplay_goals = {"home", "replay"};
    // The two literals join into one string, so the newline inside the first is what separates the
    // sentences.
    s.notice = "Copyright (C) 2026 Moonbeam Kids\n"
               "The code is under the MIT licence; the art, sounds and scenes under CC BY 4.0.\n";
    return s;
}

} // namespace game
