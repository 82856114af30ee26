/*
 * Turns trigger contacts into the site's progress. A laser contact counts only on the rock whose
 * name carries the current RockCounter: it bursts that rock, sets its pieces hopping and advances
 * the counter. After rocks 10 and 20 it hands the rover over to Construction for an automatic
 * drive. On the camera-stop zone the same script keeps the rover camera off while the rover is
 * inside and turns it on again when the rover leaves.
 */
#include "game/surface/construction_coll.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/shell/effects/rock_jump.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/surface/construction.hpp"
#include "game/surface/rover_camera.hpp"

#include <string>

namespace game {
namespace {
using C = Construction;

bool is_camera_stop_and_rover(const eng::GameObject& own, const eng::Collider& other) {
    return own.name == "CameraStop" && other.object().name == "Machine";
}

} // namespace

void ConstructionColl::describe(eng::TypeInfo<ConstructionColl>& t) {
    t.reaches<eng::Animator>("Laser")
        .reaches("Explosion")
        .reaches_series<eng::SpriteRenderer>("Rock#Piece#",
                                             {{1, C::kRocks}, {1, C::kPiecesPerRock}})
        .reaches<Construction>("Construction")
        .reaches(rover_camera_reaches())
        .adds<RockJump, RockJumpUpper>();
}

void ConstructionColl::trigger_enter(eng::Collider& other) {
    // Each contact compares with the counter as it is now: one contact clears one rock.
    if (object().name == "Rock" + std::to_string(Construction::RockCounter) &&
        other.object().name == "Laser")
        rock_hit(other);
}

// Repeats the switch-off for as long as the contact lasts, so a camera turned on inside the zone,
// as LaserBack does after a shot, goes off again.
void ConstructionColl::trigger_stay(eng::Collider& other) {
    if (is_camera_stop_and_rover(object(), other)) set_rover_camera(false);
}

// During an automatic drive MyCamera is set, and leaving the zone then does not bring the camera
// follow back.
void ConstructionColl::trigger_exit(eng::Collider& other) {
    if (is_camera_stop_and_rover(object(), other) && !Construction::MyCamera) {
        set_rover_camera(true);
        Construction::MyCamera = false;
    }
}

void ConstructionColl::rock_hit(eng::Collider& laser) {
    // The number of the rock just hit, which also names its pieces: 4 gives "Rock4Piece1" to
    // "Rock4Piece3".
    const int n = Construction::RockCounter;
    eng::GameObject& rock = object();
    eng::log::info(laser.object().name + " + " + rock.name);
    // Both go at the end of the frame: the rock's place is still read below.
    if (auto* outline = rock.get<eng::Collider>()) rock.remove(*outline);
    rock.destroy();
    // The scene's state (frozen: docs/scene-files.md).
    named("Laser").require<eng::Animator>().play("LazerOffAnim");
    // Placed before it plays: a burst leaves from where its system is at the moment of play.
    eng::GameObject& explosion = named("Explosion");
    eng::Vec3 at = rock.local_position();
    explosion.set_local_position({at.x, at.y, 0});
    for (int i = 0; i < explosion.child_count(); ++i)
        explosion.child(i).require<eng::ParticleSystem>().play();
    for (int k = 1; k <= C::kPiecesPerRock; ++k) {
        eng::GameObject& piece = named("Rock" + std::to_string(n) + "Piece" + std::to_string(k));
        piece.require<eng::SpriteRenderer>().color = {1, 1, 1, 1};
        // The lower ground's pieces only hop aside.
        if (n <= C::kLowerRocks)
            piece.add<RockJump>();
        else
            piece.add<RockJumpUpper>();
    }
    // Counts up before the two checks: the hit on rock 10 makes 11, which is kLowerRocksDone, and
    // the hit on rock 20 makes 21, which is kRocksDone.
    ++Construction::RockCounter;
    if (Construction::RockCounter == C::kLowerRocksDone) {
        // Both flags are up before the drive begins, so the LaserBack that ends this shot leaves
        // the camera and the pedals off.
        Construction::MyCamera = true;
        Construction::ButtonHandler = true;
        set_rover_camera(false);
        named("Construction").require<Construction>().MachineOutM();
    }
    if (Construction::RockCounter == C::kRocksDone) {
        Construction::ButtonHandler = true;
        Construction::MyCamera = true;
        set_rover_camera(false);
        named("Construction").require<Construction>().MachineFinalM();
    }
}

} // namespace game
