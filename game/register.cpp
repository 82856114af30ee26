#include "game/register.hpp"

namespace game {

eng::GameSetup setup() {
    eng::GameSetup s;
    s.register_types = [] {};
    return s;
}

} // namespace game
