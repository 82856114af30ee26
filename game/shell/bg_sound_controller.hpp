#pragma once
// Keeps one background-music object alive across scene loads; later copies remove themselves.

#include "engine/core/type_info.hpp"

namespace game {

class BgSoundController : public eng::Behaviour {
  public:
    static inline BgSoundController* instance = nullptr;
    static BgSoundController* Instance() { return instance; }

    void awake() override;
    void on_destroy() override;

    static void describe(eng::TypeInfo<BgSoundController>& t) {
        t.static_field("instance", &BgSoundController::instance,
                       [](const BgSoundController* p) { return p != nullptr; });
    }
};

} // namespace game
