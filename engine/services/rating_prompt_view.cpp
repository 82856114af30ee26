/*
 * Turns the prompt's choices into a dialog with three buttons. The view itself only posts a task,
 * and the panel is built when the engine runs it. Each button closes the panel and then runs its
 * choice.
 */
#include "engine/services/rating_prompt_view.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/ui.hpp"
#include "engine/services/dialogs.hpp"
#include "engine/services/ui_parts.hpp"

namespace eng {
namespace {
constexpr Vec2 kPanel{9, 5};
// Three abreast inside the panel's frame.
constexpr Vec2 kButton{2.4f, 1.0f};
// Buttons 2.4 wide with centres at -2.8, 0 and 2.8 leave gaps of 0.4 and reach from -4 to 4,
// inside the panel's 9.
constexpr float kButtonStep = 2.8f;

/// A button of the panel that closes the prompt and makes its choice.
void add_choice(Dialogs& dialogs, GameObject& panel, const std::string& name,
                const std::string& sprite, const std::string& caption, float x,
                std::function<void()> choose) {
    GameObject& button = make_ui_child(panel, name, {x, -1.2f});
    add_ui_image(button, sprite, kButton);
    add_ui_button(button, kButton,
                  [&dialogs, prompt = ObjectRef(&panel), choose = std::move(choose)] {
                      // The reference gives null once the panel is gone; the choice runs either
                      // way.
                      if (GameObject* p = prompt.get()) dialogs.close(*p);
                      choose();
                  });
    add_ui_label(button, name + "Caption", {}, caption, 0.45f);
}
} // namespace

RatingView rating_prompt_view(Engine& engine, Dialogs& dialogs) {
    return [&engine, &dialogs](RatingChoices choices) {
        engine.post([&dialogs, choices = std::move(choices)] {
            // The back key puts it off, as Later does.
            GameObject& panel = dialogs.open("RatingPrompt", kPanel, choices.later);
            add_ui_label(panel, "RatingQuestion", {0, 1.0f}, "Enjoying the game? Please rate it!",
                         0.5f, kDialogInk)
                .width = 7.6f;
            add_choice(dialogs, panel, "RateButton", "ui/button_green", "Rate", -kButtonStep,
                       choices.rate);
            // The posted function holds its choices as const, so later is copied, once for the
            // back key and once for this button.
            add_choice(dialogs, panel, "LaterButton", "ui/button_blue", "Later", 0, choices.later);
            add_choice(dialogs, panel, "NeverButton", "ui/button_red", "Never", kButtonStep,
                       choices.never);
        });
    };
}

} // namespace eng
