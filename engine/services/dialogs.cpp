#include "engine/services/dialogs.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/ui.hpp"
#include "engine/services/ui_parts.hpp"

#include <algorithm>

namespace eng {
namespace {
constexpr Vec2 kScreen{17.708334f, 10};
// In front of the game's own canvases and the rating prompt, behind full-screen ads.
constexpr int kDialogOrder = 950;
} // namespace

GameObject& Dialogs::open(const std::string& name, Vec2 size, std::function<void()> on_back) {
    GameObject& root = make_ui_root(engine_, name, kDialogOrder + static_cast<int>(open_.size()));
    // A canvas draws its children: the dimmed backdrop is one of them.
    GameObject& backdrop = make_ui_child(root, name + "Backdrop", {});
    add_ui_image(backdrop, "ui/black", kScreen, {0, 0, 0, 0.7f});
    backdrop.require<UiImage>().block = true;
    GameObject& panel = make_ui_child(root, name + "Panel", {});
    add_ui_image(panel, "ui/panel", size);
    open_.push_back({ObjectRef(&root), SceneHold(engine_), std::move(on_back)});
    return panel;
}

void Dialogs::close(const GameObject& part) {
    const GameObject* root = &part;
    while (root->parent())
        root = root->parent();
    auto it = std::find_if(open_.begin(), open_.end(),
                           [&](const Open& o) { return o.root.get() == root; });
    if (it == open_.end()) return;
    if (GameObject* o = it->root.get()) o->destroy();
    open_.erase(it);
}

void Dialogs::held_frame(float) {
    std::erase_if(open_, [](const Open& o) { return o.root.get() == nullptr; });
    if (open_.empty() || !engine_.input.key_went_down(Key::escape)) return;
    // The handler may close it, or open another: it runs on a copy.
    const ObjectRef root = open_.back().root;
    const std::function<void()> back = open_.back().on_back;
    if (back) back();
    if (GameObject* r = root.get()) close(*r);
}

} // namespace eng
