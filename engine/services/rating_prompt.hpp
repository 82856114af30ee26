#pragma once
// A rate-the-game prompt with its own conditions, kept in the stored preferences: it shows
// after enough launches and custom events, never again once the player rated or chose
// "Never", and "Later" puts it off for a few launches. "Rate" opens the app's store page.

#include <functional>
#include <string>

namespace eng {

class Prefs;

struct RatingRules {
    int min_launches = 3;
    int min_events = 2;
    /// Launches that "Later" waits before the prompt may show again.
    int later_launches = 3;
};

/// The choices the prompt's buttons make.
struct RatingChoices {
    std::function<void()> rate{};
    std::function<void()> later{};
    std::function<void()> never{};
};

/// Puts the prompt on the screen with its three buttons (see rating_prompt_view.hpp).
using RatingView = std::function<void(RatingChoices)>;

class RatingPrompt {
  public:
    /// `package` names the app's store page.
    RatingPrompt(Prefs& prefs, std::string package, RatingView view, RatingRules rules = {});

    /// Counts this launch: once a process, before the prompt is first asked to show. It
    /// writes the preferences file (a durable write), from any thread.
    void count_launch();

    /// Shows the prompt if its conditions allow; returns whether it is on the screen.
    bool show_if_allowed();
    /// Shows the prompt whatever its conditions: the player asked for it.
    void show();
    void add_custom_event();
    /// The app's package name, which addresses its store page ("com.example.game").
    void set_package(std::string package) { package_ = std::move(package); }
    /// What stands between Rate and the store page (by default nothing; the platform puts a
    /// grown-up gate there): it runs `go` once the way is clear, or never. Only then is the
    /// game marked rated, so a child's tap on Rate does not silence the prompt for good.
    void set_guard(std::function<void(std::function<void()> go)> guard) {
        guard_ = std::move(guard);
    }
    bool showing() const { return showing_; }

    static constexpr const char* launches_key = "RatingPrompt.Launches";
    static constexpr const char* events_key = "RatingPrompt.Events";
    static constexpr const char* rated_key = "RatingPrompt.Rated";
    static constexpr const char* declined_key = "RatingPrompt.Declined";
    static constexpr const char* later_until_key = "RatingPrompt.LaterUntil";

  private:
    void rate();
    void later();
    void never();

    Prefs& prefs_;
    std::string package_;
    RatingView view_;
    RatingRules rules_;
    std::function<void(std::function<void()>)> guard_;
    bool showing_ = false;
};

} // namespace eng
