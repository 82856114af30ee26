#include "engine/services/ad_overlay.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/ui.hpp"
#include "engine/services/ui_parts.hpp"

namespace eng {
namespace {
// The view is 10 units high and 1.7708334 times as wide.
constexpr Vec2 kScreen{17.708334f, 10};
constexpr float kBannerHeight = 1.2f;
constexpr int kAdOrder = 1000;
// Flat and dark on white, square-cornered: nothing like the game's own round, glossy buttons.
constexpr Color kInk{0.125f, 0.13f, 0.14f, 1};
constexpr Vec2 kClose{1.2f, 1.2f}; // 12 % of the screen's height, for a child's finger
constexpr float kFooterHeight = 1.7f;
constexpr Vec2 kLearnMore{3.6f, 1.0f};

/// The ad's picture over the whole screen: it takes every press away from the game below, and
/// does nothing with it.
void add_picture(GameObject& root) {
    GameObject& picture = make_ui_child(root, "AdPicture", {0, 0});
    add_ui_image(picture, "ui/ad_fullscreen", kScreen);
    picture.require<UiImage>().block = true;
}

/// The "Ad" mark in the top-left corner, as networks mark their ads.
void add_mark(GameObject& root) {
    GameObject& mark = make_ui_child(root, "AdMark", {-kScreen.x / 2 + 0.8f, kScreen.y / 2 - 0.5f});
    add_ui_image(mark, "ui/ad_mark", {1.1f, 0.6f});
    add_ui_label(mark, "AdMarkLabel", {0, 0.02f}, "Ad", 0.4f, kInk);
}

/// A strip along the bottom with the advertiser's line and the one button that leads away.
void add_footer(GameObject& root, std::function<void()> click) {
    GameObject& footer = make_ui_child(root, "AdFooter", {0, -kScreen.y / 2 + kFooterHeight / 2});
    add_ui_image(footer, "ui/black", {kScreen.x, kFooterHeight}, {0.125f, 0.13f, 0.14f, 0.88f});
    add_ui_label(footer, "AdLabel", {-2.4f, 0}, "Test ad: Bubble Buddies, a game for everyone",
                 0.42f, {1, 1, 1, 1});
    GameObject& learn = make_ui_child(footer, "AdLearnMore", {kScreen.x / 2 - 2.5f, 0});
    add_ui_image(learn, "ui/ad_cta", kLearnMore);
    add_ui_button(learn, kLearnMore, std::move(click));
    add_ui_label(learn, "AdLearnMoreLabel", {0, 0.02f}, "Learn more", 0.42f, kInk);
}

} // namespace

void AdOverlay::show_fullscreen(std::uint64_t ad, AdKind kind, AdScreenActions actions) {
    engine_.post([this, ad, kind, actions = std::move(actions)] {
        GameObject& root = make_ui_root(engine_, "AdFullScreen", kAdOrder + 1);
        shown_[ad] = {ObjectRef(&root), SceneHold(engine_)};
        root.tag = ad_kind_name(kind);
        // A canvas draws its children only: the ad's picture is a child too.
        add_picture(root);
        add_mark(root);
        add_footer(root, actions.click);
        GameObject& close =
            make_ui_child(root, "AdClose", {kScreen.x / 2 - 0.85f, kScreen.y / 2 - 0.85f});
        add_ui_image(close, "ui/ad_close", kClose);
        add_ui_button(close, kClose, actions.close);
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
