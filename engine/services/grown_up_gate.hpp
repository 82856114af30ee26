#pragma once
// A check that a grown-up passes and a small child does not, in front of whatever leaves the
// game (a web page, the app store): a sum of two numbers written as words, answered by tapping
// its two digits on a keypad. A wrong answer, the close button or the back key returns to the
// game; what the gate guards runs only once the right answer is given.

#include "engine/core/object_ref.hpp"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace eng {

class Dialogs;
class GameObject;

/// The gate's words. In `question`, {a} and {b} stand for the two numbers, written as
/// `numbers` has them (zero to nine).
struct GateTexts {
    std::string title = "For grown-ups";
    std::string question = "To go on, tap the answer.\nWhat is {a} plus {b}?";
    std::vector<std::string> numbers{"zero", "one", "two",   "three", "four",
                                     "five", "six", "seven", "eight", "nine"};
};

class GrownUpGate {
  public:
    /// The dialogs must outlive the gate; `seed` picks the questions.
    GrownUpGate(Dialogs& dialogs, std::uint32_t seed, GateTexts texts = {});

    /// Shows the gate with a new question, unless one shows already; `passed` runs once it
    /// is answered right (on the main loop, as everything here).
    void ask(std::function<void()> passed);
    /// Opens a web address once the gate is passed.
    void open_url(const std::string& url);
    bool showing() const { return panel_.get() != nullptr; }
    /// The answer to the question on the screen (0 when none shows).
    int answer() const { return showing() ? answer_ : 0; }

    /// The question for two numbers, as the gate writes it.
    std::string question(int a, int b) const;

  private:
    void key(int digit);
    void close();

    Dialogs& dialogs_;
    GateTexts texts_;
    std::mt19937 random_;
    ObjectRef panel_;
    ObjectRef entry_;
    std::function<void()> passed_;
    int answer_ = 0;
    std::string typed_;
};

} // namespace eng
