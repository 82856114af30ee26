#include "engine/services/rating_prompt_view.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/ui.hpp"
#include "engine/services/dialogs.hpp"
#include "engine/services/ui_parts.hpp"

namespace eng {
namespace {
constexpr int kPromptOrder = 900;
// Three abreast inside the panel's frame.
constexpr Vec2 kButton{2.4f, 1.0f};
constexpr float kButtonStep = 2.8f;

/// A button of the panel that closes the prompt and makes its choice.
void add_choice(GameObject& root, GameObject& panel, const std::string& name,
                const std::string& sprite, const std::string& caption, float x,
                std::function<void()> choose) {
    GameObject& button = make_ui_child(panel, name, {x, -1.2f});
    add_ui_image(button, sprite, kButton);
    add_ui_button(button, kButton, [root = ObjectRef(&root), choose = std::move(choose)] {
        if (GameObject* r = root.get()) r->destroy();
        choose();
    });
    add_ui_label(button, name + "Caption", {}, caption, 0.45f);
}
} // namespace

RatingView rating_prompt_view(Engine& engine) {
    return [&engine](RatingChoices choices) {
        engine.post([&engine, choices = std::move(choices)] {
            GameObject& root = make_ui_root(engine, "RatingPrompt", kPromptOrder);
            // A canvas draws its children: the dimmed backdrop is one of them.
            GameObject& backdrop = make_ui_child(root, "RatingBackdrop", {});
            add_ui_image(backdrop, "ui/black", {17.708334f, 10}, {0, 0, 0, 0.6f});
            add_ui_button(backdrop, {17.708334f, 10}, {}); // the game below waits for a choice
            GameObject& panel = make_ui_child(root, "RatingPanel", {});
            add_ui_image(panel, "ui/panel", {9, 5});
            add_ui_label(panel, "RatingQuestion", {0, 1.0f}, "Enjoying the game? Please rate it!",
                         0.5f, kDialogInk)
                .width = 7.6f;
            add_choice(root, panel, "RateButton", "ui/button_green", "Rate", -kButtonStep,
                       choices.rate);
            add_choice(root, panel, "LaterButton", "ui/button_blue", "Later", 0, choices.later);
            add_choice(root, panel, "NeverButton", "ui/button_red", "Never", kButtonStep,
                       choices.never);
        });
    };
}

} // namespace eng
