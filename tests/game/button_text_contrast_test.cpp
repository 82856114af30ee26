// Every text on a button reaches 3:1 against the button's colours (WCAG's contrast for large
// text), read from the scenes and the buttons' SVG files: each colour the SVG paints at full
// opacity, gradient stops included. A translucent highlight is left out: it must stay clear
// of the label.
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/services/grown_up_gate.hpp"
#include "engine/services/rating_prompt.hpp"
#include "game_support.hpp"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

using test::GameTest;

double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(eng::Color c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(eng::Color a, eng::Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// Whether an SVG element has an opacity of its own (a stop's stop-opacity does not count).
bool translucent(std::string_view tag) {
    for (std::size_t at = tag.find("opacity=\""); at != std::string_view::npos;
         at = tag.find("opacity=\"", at + 1))
        if (at > 0 && tag[at - 1] == ' ') return true;
    return false;
}

/// The colours an SVG paints at full opacity: fills and gradient stops of its elements that
/// have no opacity of their own.
std::vector<std::pair<std::string, eng::Color>> opaque_colours(const std::string& sprite) {
    std::ifstream in(std::string(LC_SOURCE_DIR) + "/assets/sprites/" + sprite + ".svg");
    std::stringstream svg;
    svg << in.rdbuf();
    const std::string text = svg.str();
    std::vector<std::pair<std::string, eng::Color>> out;
    for (std::size_t open = text.find('<'); open != std::string::npos;
         open = text.find('<', open + 1)) {
        const std::string_view tag =
            std::string_view(text).substr(open, text.find('>', open) - open);
        if (translucent(tag)) continue;
        for (std::string_view key : {"fill=\"#", "stop-color=\"#"}) {
            const std::size_t at = tag.find(key);
            if (at == std::string_view::npos || at + key.size() + 6 > tag.size()) continue;
            const std::string hex(tag.substr(at + key.size(), 6));
            const unsigned long rgb = std::stoul(hex, nullptr, 16);
            out.emplace_back("#" + hex, eng::Color{static_cast<float>((rgb >> 16) & 0xff) / 255,
                                                   static_cast<float>((rgb >> 8) & 0xff) / 255,
                                                   static_cast<float>(rgb & 0xff) / 255, 1});
        }
    }
    return out;
}

bool is_button(const eng::GameObject& o) {
    return o.get<eng::UiButton>() || o.get<eng::ToolkitButton>() || o.get<eng::EventTrigger>();
}

std::string sprite_of(const eng::GameObject& o) {
    if (auto* image = o.get<eng::UiImage>()) return image->sprite;
    if (auto* sprite = o.get<eng::SpriteRenderer>()) return sprite->image;
    return "";
}

bool kept_across_scenes(const eng::GameObject& o) {
    const eng::GameObject* root = &o;
    while (root->parent())
        root = root->parent();
    return root->persistent();
}

/// Checks the texts on the buttons of the world (those of the objects kept across scenes
/// too, when asked); returns how many there were.
int check_buttons(const eng::Engine& engine, bool kept_too) {
    int checked = 0;
    for (eng::GameObject* o : engine.all_objects()) {
        if (!kept_too && kept_across_scenes(*o)) continue;
        const auto* text = o->get<eng::UiText>();
        const eng::GameObject* button = o->parent();
        if (!text || !button || !is_button(*button) || sprite_of(*button).empty()) continue;
        const std::string sprite = sprite_of(*button);
        const auto colours = opaque_colours(sprite);
        EXPECT_FALSE(colours.empty()) << sprite << " paints no colour that can be read";
        for (const auto& [hex, colour] : colours)
            EXPECT_GE(contrast(text->color, colour), 3.0)
                << "\"" << text->text << "\" on " << sprite << " over " << hex << " in scene "
                << engine.scene_index();
        ++checked;
    }
    return checked;
}

// Every scene file, and the dialogs that services build in code over them.
TEST_F(GameTest, EveryTextOnAButtonReachesThreeToOne) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(1);
    e().service<eng::RatingPrompt>()->show();
    e().service<eng::GrownUpGate>()->ask({});
    step();
    int checked = check_buttons(e(), true);
    for (int index = 0; index < 100; ++index) {
        if (index == 1 || !e().scene_file(index)) continue;
        e().load_scene_now(index);
        checked += check_buttons(e(), false);
    }
    EXPECT_GT(checked, 20) << "the scenes' and the dialogs' buttons were found";
}

} // namespace
