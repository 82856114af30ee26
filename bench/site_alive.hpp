#pragma once
// The site-clearing scene with everything alive at once: the rover driving on its wheel
// joints, the twenty rocks and the sixty pieces with their bodies, as they are when the
// crane's beam comes on. The busiest frame of the mission.

#include "engine/core/engine.hpp"
#include "engine/core/script_engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/surface/machine_controle.hpp"
#include "game/surface/stons_coll.hpp"

#include <string>

namespace bench {

inline void bring_site_alive(eng::Engine& engine) {
    engine.load_scene_now(6);
    for (int i = 0; i < 30; ++i)
        engine.step(1.0f / 60.0f);
    // The pieces come alive as the crane phase makes them, while the rocks still stand.
    for (int n = 1; n <= 20; ++n)
        for (int k = 1; k <= 3; ++k) {
            eng::GameObject& piece =
                eng::named("Rock" + std::to_string(n) + "Piece" + std::to_string(k));
            piece.require<eng::SpriteRenderer>().color = {1, 1, 1, 1};
            piece.add<eng::Collider>().shape = eng::Collider::Shape::circle;
            piece.add<eng::RigidBody>().type = eng::RigidBody::Type::kinematic;
            piece.add<game::StonsCOll>();
        }
    eng::named("Machine").require<game::MachineControle>().GasBtn();
    engine.step(1.0f / 60.0f);
}

} // namespace bench
