#pragma once
// Starts a scene's step chain from its data: calls a method by name on a target object a
// while after the scene starts (a loop that no step of its own begins, such as the menu's
// laser show).

#include "engine/core/game_object.hpp"
#include "engine/core/registry.hpp"

namespace game {

class StepOnStart : public eng::Behaviour {
  public:
    eng::ObjectRef target;
    std::string method;
    float delay = 0;

    void start() override { start_routine(call_later()); }
    void for_each_binding(const std::function<void(const eng::BindingSite&)>& fn) const override {
        fn({target.get(), method, "method"});
    }
    static void describe(eng::TypeInfo<StepOnStart>& t) {
        t.field("target", &StepOnStart::target)
            .field("method", &StepOnStart::method, eng::method_name())
            .field("delay", &StepOnStart::delay, eng::not_below(0));
    }

  private:
    eng::Routine call_later() {
        co_await eng::wait_seconds(delay);
        (*target).send(method);
    }
};

} // namespace game
