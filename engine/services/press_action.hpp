#pragma once
// A behaviour whose "press" method runs a function given in code: the target of the buttons
// that services build (the ad overlay, the rating prompt).

#include "engine/core/type_info.hpp"

#include <functional>

namespace eng {

class PressAction : public Behaviour {
  public:
    std::function<void()> action;
    void press() {
        if (action) action();
    }
    static void describe(TypeInfo<PressAction>& t) { t.method<&PressAction::press>("press"); }
};

/// Registers the services' behaviour types. Runs once.
void register_service_types();

} // namespace eng
