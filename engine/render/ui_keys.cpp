#include "engine/render/ui_keys.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/ui.hpp"

#include <algorithm>

namespace eng {
namespace {

bool any_key_went_down(const Input& input) {
    for (int k = 0; k < static_cast<int>(Key::count); ++k)
        if (input.key_went_down(static_cast<Key>(k))) return true;
    return false;
}

} // namespace

void UiKeys::press_buttons(const Input& input) {
    // Found first, pressed after: a press that switches another button on does not press
    // that one too, and one that switches it off keeps it from being pressed.
    std::vector<ObjectRef> pressed;
    for (UiButton* listed : engine_.all_of<UiButton>()) {
        GameObject* o = &listed->object();
        if (auto* button = o->get<UiButton>(); button == listed && button->key &&
                                               input.key_went_down(*button->key) &&
                                               button->pressable())
            pressed.emplace_back(o);
    }
    for (const ObjectRef& ref : pressed)
        if (GameObject* o = ref.get(); o && !o->destroy_requested())
            if (auto* button = o->get<UiButton>(); button && button->pressable())
                for (const Binding& binding : button->on_press)
                    binding.invoke();
}

void UiKeys::pointer_phase() {
    const Input& input = engine_.input;
    if (any_key_went_down(input)) {
        // A copy: a press may add or remove objects.
        const std::vector<EventTrigger*> triggers = engine_.all_of<EventTrigger>();
        for (EventTrigger* listed : triggers) {
            GameObject& o = listed->object();
            auto* trigger = o.get<EventTrigger>(); // an object's first trigger speaks for it
            if (trigger != listed || !trigger->key || !input.key_went_down(*trigger->key) ||
                !trigger->pressable())
                continue;
            held_.push_back({*trigger->key, ObjectRef(&o)});
            trigger->call_down();
        }
        press_buttons(input);
    }
    // A key tapped within one frame is pressed and released in it.
    std::vector<Held> released;
    std::erase_if(held_, [&](const Held& h) {
        if (input.key_held(h.key)) return false;
        released.push_back(h);
        return true;
    });
    for (const Held& h : released)
        if (GameObject* o = h.element.get())
            if (auto* trigger = o->get<EventTrigger>()) trigger->call_up();
}

} // namespace eng
