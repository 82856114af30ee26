/*
 * Shows a string as a dialog with a title, a wrapped body and an OK button. The title, body width
 * and OK button are placed from kPanel, so resizing it moves them along.
 */
#include "engine/services/text_page.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/ui.hpp"
#include "engine/services/dialogs.hpp"
#include "engine/services/ui_parts.hpp"

namespace eng {
namespace {
constexpr Vec2 kPanel{15.0f, 9.2f};
constexpr Vec2 kOk{3.0f, 1.0f};

/// A blank line between paragraphs.
std::string spaced(const std::string& paragraphs) {
    std::string out;
    for (char c : paragraphs) {
        out += c;
        // The second newline makes the gap: "a\nb" becomes "a\n\nb".
        if (c == '\n') out += '\n';
    }
    return out;
}
} // namespace

void show_text_page(Dialogs& dialogs, const std::string& title, const std::string& text) {
    // The back key closes it as OK does.
    GameObject& panel = dialogs.open("TextPage", kPanel, {});
    // Holds a reference that can turn null, so a press after the panel has gone does nothing.
    auto close = [&dialogs, page = ObjectRef(&panel)] {
        if (GameObject* p = page.get()) dialogs.close(*p);
    };
    add_ui_label(panel, "TextPageTitle", {0, kPanel.y / 2 - 0.85f}, title, 0.55f, kDialogInk);
    UiText& body = add_ui_label(panel, "TextPageBody", {0, 0.05f}, spaced(text), 0.27f, kDialogInk);
    // 15 - 1.8 = 13.2, which leaves 0.9 free on each side.
    body.width = kPanel.x - 1.8f;
    body.align = "left";
    GameObject& ok = make_ui_child(panel, "TextPageOk", {0, -kPanel.y / 2 + 0.9f});
    add_ui_image(ok, "ui/button_green", kOk);
    add_ui_button(ok, kOk, close);
    add_ui_label(ok, "TextPageOkLabel", {0, 0.02f}, "OK", 0.5f);
}

} // namespace eng
