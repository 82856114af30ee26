/*
 * Decides from counters in the stored preferences whether the prompt may appear, hands the view
 * three callbacks, and turns the chosen one into a stored answer. showing_ is set before the view
 * runs and cleared by whichever choice is made, so until then further requests to show do nothing.
 */
#include "engine/services/rating_prompt.hpp"

#include "engine/core/math.hpp"
#include "engine/core/prefs.hpp"
#include "engine/services/web.hpp"

namespace eng {

RatingPrompt::RatingPrompt(Prefs& prefs, std::string package, RatingView view, RatingRules rules)
    : prefs_(prefs)
    , package_(std::move(package))
    , view_(std::move(view))
    , rules_(rules)
    , guard_([](const std::function<void()>& go) { go(); }) {}

void RatingPrompt::count_launch() {
    prefs_.add(launches_key, 1);
}

bool RatingPrompt::show_if_allowed() {
    if (showing_) return true;
    int launches = prefs_.get(launches_key);
    bool allowed = prefs_.get(rated_key) == 0 && prefs_.get(declined_key) == 0 &&
                   launches >= rules_.min_launches && launches >= prefs_.get(later_until_key) &&
                   prefs_.get(events_key) >= rules_.min_events;
    if (!allowed) return false;
    show();
    return true;
}

void RatingPrompt::show() {
    if (showing_) return;
    showing_ = true;
    view_({.rate = [this] { rate(); }, .later = [this] { later(); }, .never = [this] { never(); }});
}

void RatingPrompt::add_custom_event() {
    prefs_.add(events_key, 1);
}

void RatingPrompt::rate() {
    showing_ = false;
    // showing_ is already cleared, so a guard that never runs its argument leaves the prompt free
    // to appear again.
    guard_([this] {
        prefs_.set(rated_key, 1);
        if (auto url = store_page_url(package_)) open_url(*url);
    });
}

void RatingPrompt::later() {
    showing_ = false;
    // Pressed at launch 5 with later_launches 3, this stores 8: launches 6 and 7 stay quiet.
    prefs_.set(later_until_key, saturating_add(prefs_.get(launches_key), rules_.later_launches));
}

void RatingPrompt::never() {
    showing_ = false;
    prefs_.set(declined_key, 1);
}

} // namespace eng
