/*
 * Puts a sum on a keypad dialog and runs a stored callback only when the typed digits match it.
 * ask() draws the numbers, stores the sum and the callback, and builds the panel; each tap then
 * goes to key(), which judges the entry once it is as long as the answer. Right, wrong or
 * abandoned, the question ends in close(), and the panel reference alone tells whether one is
 * open.
 */
#include "engine/services/grown_up_gate.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/ui.hpp"
#include "engine/services/dialogs.hpp"
#include "engine/services/ui_parts.hpp"
#include "engine/services/web.hpp"

namespace eng {
namespace {

constexpr Vec2 kPanel{11.8f, 7.8f};
constexpr Vec2 kKey{1.55f, 1.2f};
constexpr float kKeyStep = 1.85f;
// Each number 2 to 9, and their sum 10 or more: always two digits to tap.
constexpr int kLeast = 2, kMost = 9, kLeastSum = 10;

// Replaces the first occurrence only; a text without the key comes back unchanged.
std::string replaced(std::string text, const std::string& key, const std::string& by) {
    if (auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), by);
    return text;
}

/// What has been typed, with a blank for each digit still to come.
std::string entry_text(const std::string& typed, std::size_t digits) {
    // With "7" typed and two digits wanted, this gives "7 _".
    std::string out;
    for (std::size_t i = 0; i < digits; ++i) {
        if (i > 0) out += ' ';
        out += i < typed.size() ? typed[i] : '_';
    }
    return out;
}

} // namespace

GrownUpGate::GrownUpGate(Dialogs& dialogs, std::uint32_t seed, GateTexts texts)
    : dialogs_(dialogs)
    , texts_(std::move(texts))
    , random_(seed) {}

std::string GrownUpGate::question(int a, int b) const {
    // A number that the list of words does not reach is written in digits, so a short list still
    // gives a usable question.
    auto word = [&](int n) {
        return n >= 0 && n < static_cast<int>(texts_.numbers.size())
                   ? texts_.numbers[static_cast<std::size_t>(n)]
                   : std::to_string(n);
    };
    return replaced(replaced(texts_.question, "{a}", word(a)), "{b}", word(b));
}

void GrownUpGate::ask(std::function<void()> passed) {
    if (showing()) return;
    std::uniform_int_distribution<int> number(kLeast, kMost);
    int a = 0, b = 0;
    // Draws both numbers again until the sum is large enough: 2 + 3 is rejected, 4 + 6 = 10
    // passes, and 9 + 9 = 18 is the highest. The two blanks of the first entry text rely on this.
    do {
        a = number(random_);
        b = number(random_);
    } while (a + b < kLeastSum);
    answer_ = a + b;
    typed_.clear();
    passed_ = std::move(passed);

    GameObject& panel = dialogs_.open("GrownUpGate", kPanel, [this] { close(); });
    panel_ = ObjectRef(&panel);
    add_ui_label(panel, "GateTitle", {0, 2.95f}, texts_.title, 0.62f, kDialogInk);
    add_ui_label(panel, "GateQuestion", {0, 1.85f}, question(a, b), 0.44f, kDialogInk).width =
        kPanel.x - 1.2f;
    entry_ = ObjectRef(
        &add_ui_label(panel, "GateEntry", {0, 0.7f}, entry_text("", 2), 0.7f, kDialogInk).object());
    // Two rows of five: 1 to 5, then 6 to 9 and 0.
    for (int i = 0; i < 10; ++i) {
        // The tenth key wraps round to 0: i = 9 gives 10 % 10.
        const int digit = (i + 1) % 10;
        const Vec2 at{(static_cast<float>(i % 5) - 2) * kKeyStep, i < 5 ? -0.75f : -2.3f};
        GameObject& key = make_ui_child(panel, "GateKey" + std::to_string(digit), at);
        add_ui_image(key, "ui/button_blue", kKey);
        add_ui_button(key, kKey, [this, digit] { this->key(digit); });
        add_ui_label(key, "GateKey" + std::to_string(digit) + "Label", {0, 0.03f},
                     std::to_string(digit), 0.55f, {1, 1, 1, 1});
    }
    GameObject& x = make_ui_child(panel, "GateClose", {kPanel.x / 2 - 0.55f, kPanel.y / 2 - 0.55f});
    add_ui_image(x, "ui/close_x", {0.9f, 0.9f});
    add_ui_button(x, {0.9f, 0.9f}, [this] { close(); });
}

void GrownUpGate::open_url(const std::string& url) {
    // The address is captured by value because the callback runs long after this call returns. The
    // eng:: prefix picks the free function, not this method again.
    ask([url] { eng::open_url(url); });
}

void GrownUpGate::key(int digit) {
    if (!showing()) return;
    typed_ += static_cast<char>('0' + digit);
    const std::string answer = std::to_string(answer_);
    if (GameObject* entry = entry_.get())
        entry->require<UiText>().text = entry_text(typed_, answer.size());
    if (typed_.size() < answer.size()) return;
    const bool right = typed_ == answer;
    // Taken out first, since close() clears passed_. Running it after the close lets it ask a new
    // question, which ask() would ignore while this one shows.
    std::function<void()> passed = std::move(passed_);
    close();
    if (right && passed) passed();
}

void GrownUpGate::close() {
    passed_ = nullptr;
    if (GameObject* panel = panel_.get()) dialogs_.close(*panel);
    panel_ = ObjectRef();
}

} // namespace eng
