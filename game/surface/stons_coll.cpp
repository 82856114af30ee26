#include "game/surface/stons_coll.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {

void StonsCOll::describe(eng::TypeInfo<StonsCOll>& t) {
    t.state("ufo", &StonsCOll::ufo)
        .state("timeStamp", &StonsCOll::timeStamp)
        .state("moveToUfo", &StonsCOll::moveToUfo)
        .beside<eng::RigidBody>()
        .reaches("UfoMachine");
}

void StonsCOll::trigger_enter(eng::Collider& other) {
    if (other.object().name != "UfoMainBeam") return;
    eng::ScriptEngine& e = engine();
    timeStamp = static_cast<float>(e.clock.since_start);
    // Spelt so on purpose: the drop zone reads it (frozen: docs/scene-files.md).
    object().tag = "Stons";
    ufo = &named("UfoMachine");
    moveToUfo = true;
}

void StonsCOll::update() {
    if (!moveToUfo) return;
    eng::Vec3 d = object().position() - (*ufo).position();
    float length = d.length();
    // At the crane's very point there is no direction to pull in.
    eng::Vec3 u = length > 0 ? -d * (1 / length) : eng::Vec3{};
    double now = engine().clock.since_start;
    // A contact at the game's first instant would divide by zero: pull at the base speed.
    float factor = timeStamp > 0 ? static_cast<float>(now / timeStamp) : 1.0f;
    object().require<eng::RigidBody>().set_velocity(eng::Vec2{u.x, u.y} * (4 * factor));
}

} // namespace game
