#pragma once
// Keys that stand in for the pointer on UI elements with an event trigger (the arrow keys on
// held on-screen buttons). A key going down presses every element bound to it that takes a
// press now; its release lets go of the elements it pressed, even if they were switched off
// meanwhile, as the pointer does. A plain button with a key is pressed when the key goes
// down (Enter on a next button), if it takes a press then.

#include "engine/core/object_ref.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/input/input.hpp"

#include <vector>

namespace eng {

class Engine;

class UiKeys : public Subsystem {
  public:
    explicit UiKeys(Engine& engine)
        : engine_(engine) {}
    void pointer_phase() override;
    void scene_replaced() override { held_.clear(); }

  private:
    void press_buttons(const Input& input);
    struct Held {
        Key key;
        ObjectRef element;
    };
    Engine& engine_;
    std::vector<Held> held_;
};

} // namespace eng
