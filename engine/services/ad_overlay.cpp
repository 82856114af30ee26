#include "engine/services/ad_overlay.hpp"

#include "engine/services/ui_parts.hpp"

namespace eng {
namespace {
// The view is 10 units high and 1.7708334 times as wide.
constexpr Vec2 kScreen{17.708334f, 10};
constexpr float kBannerHeight = 1.2f;
constexpr int kAdOrder = 1000;
} // namespace

void AdOverlay::show_fullscreen(std::uint64_t ad, AdKind kind, AdScreenActions actions) {
    engine_.post([this, ad, kind, actions = std::move(actions)] {
        GameObject& root = make_ui_root(engine_, "AdFullScreen", kAdOrder + 1);
        shown_[ad] = {ObjectRef(&root), SceneHold(engine_)};
        root.tag = ad_kind_name(kind);
        // A canvas draws its children only: the ad's picture is a child too.
        GameObject& picture = make_ui_child(root, "AdPicture", {0, 0});
        add_ui_image(picture, "ui/ad_fullscreen", kScreen);
        add_ui_button(picture, kScreen, actions.click);
        add_ui_text(make_ui_child(root, "AdLabel", {-kScreen.x / 2 + 1.4f, kScreen.y / 2 - 0.6f}),
                    "Test ad", 0.4f);
        GameObject& close =
            make_ui_child(root, "AdClose", {kScreen.x / 2 - 0.8f, kScreen.y / 2 - 0.8f});
        add_ui_image(close, "ui/close_x", {0.9f, 0.9f});
        add_ui_button(close, {0.9f, 0.9f}, actions.close);
    });
}

void AdOverlay::show_banner(std::uint64_t ad, AdScreenActions actions) {
    engine_.post([this, ad, actions = std::move(actions)] {
        GameObject& root = make_ui_root(engine_, "AdBanner", kAdOrder);
        shown_[ad] = {ObjectRef(&root), {}};
        GameObject& strip =
            make_ui_child(root, "AdBannerStrip", {0, (kScreen.y - kBannerHeight) / 2});
        add_ui_image(strip, "ui/ad_banner", {kScreen.x, kBannerHeight});
        add_ui_button(strip, {kScreen.x, kBannerHeight}, actions.click);
    });
}

void AdOverlay::hide(std::uint64_t ad) {
    engine_.post([this, ad] {
        auto it = shown_.find(ad);
        if (it == shown_.end()) return;
        if (GameObject* o = it->second.root.get()) o->destroy();
        shown_.erase(it);
    });
}

} // namespace eng
