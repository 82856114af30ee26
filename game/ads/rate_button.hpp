#pragma once
// What a star (rate) button does: it opens the rating prompt at once. The menu's and the
// ending's stars both carry it, so the two behave alike.

#include "engine/core/type_info.hpp"

namespace game {

class RateButton : public eng::Behaviour {
  public:
    void AskForRating();

    static void describe(eng::TypeInfo<RateButton>& t) {
        t.method<&RateButton::AskForRating>("AskForRating");
    }
};

} // namespace game
