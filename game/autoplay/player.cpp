/*
 * Plays the game through its input: queries look up objects by name and judge whether they can be
 * seen or pressed, and actions turn that into pointer events followed by frames. All game time
 * passes through frame(), which also ends the run, notices a lack of progress and closes covers.
 * Waits and repeated attempts share one patience timer, which restarts only outside attempts.
 * Failure leaves as an exception, Stuck or RunOver, from whatever depth it occurs at.
 */
#include "game/autoplay/player.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/axis_button.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/press_point.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"

#include <algorithm>

namespace game::autoplay {
namespace {

// What covers the game now and then, and the button that closes it.
constexpr const char* kCoverCloses[] = {"AdClose", "LaterButton"};
// World units.
constexpr float kTiny = 0.05f;

} // namespace

Player::Player(const eng::Engine& engine, eng::Input& input, eng::FrameStep frame)
    : engine_(engine)
    , input_(input)
    , frame_(std::move(frame))
    , progress_at_(engine.clock.run_time)
    , progress_scene_(engine.scene_index()) {}

int Player::scene() const {
    return engine_.scene_index();
}

double Player::now() const {
    return engine_.clock.since_start;
}

const eng::GameObject* Player::find(std::string_view name) const {
    const std::uint64_t version = engine_.hierarchy_version();
    auto it = found_.find(name);
    // The inverted version cannot equal the current one, so a new entry falls through to the full
    // search below.
    if (it == found_.end())
        it = found_.emplace(std::string(name), Found{.version = ~version}).first;
    Found& f = it->second;
    // A cached answer holds only while the hierarchy version is unchanged. With several objects of
    // one name the engine is asked each time, and a cached object whose name has changed is
    // searched for again.
    if (f.version == version) {
        if (!f.unique) return engine_.find(name);
        if (!f.object || f.object->name == name) return f.object;
    }
    f.version = version;
    f.object = engine_.find(name);
    int named = 0;
    for (const eng::GameObject* o : engine_.world_objects())
        if (o->name == name && !o->destroy_requested()) ++named;
    // Objects already marked for destruction are not counted, so an old object and its replacement
    // do not make the name ambiguous.
    f.unique = named <= 1;
    return f.object;
}

const eng::GameObject* Player::shown(std::string_view name) const {
    const eng::GameObject* o = find(name);
    return o && o->active_in_hierarchy() && !o->destroy_requested() ? o : nullptr;
}

double Player::run_time() const {
    return engine_.clock.run_time;
}

bool Player::covered() const {
    return std::any_of(std::begin(kCoverCloses), std::end(kCoverCloses),
                       [&](const char* close) { return shown(close); });
}

// A cover's own closing buttons stay usable while it shows; otherwise close_covers() could never
// press them.
bool Player::usable(std::string_view name) const {
    const eng::GameObject* o = shown(name);
    if (!o) return false;
    // What a cover hides cannot be pressed: a finger on it lets go.
    if (covered() && std::none_of(std::begin(kCoverCloses), std::end(kCoverCloses),
                                  [&](const char* close) { return name == close; }))
        return false;
    if (auto* image = o->get<eng::UiImage>(); image && image->color.a <= 0) return false;
    // Scaled down to nothing, it is not there to be seen or hit.
    if (auto r = eng::ui_world_rect(*o); r && (r->w < kTiny || r->h < kTiny)) return false;
    bool takes_presses = false;
    // An absent part passes, but a present one must be pressable. takes_presses is read last in
    // the chain below, after the checks have had their chance to set it, so an object with none of
    // the four parts is not usable.
    auto check = [&](const auto* part) {
        if (!part) return true;
        takes_presses = true;
        return part->pressable();
    };
    return check(o->get<eng::UiButton>()) && check(o->get<eng::EventTrigger>()) &&
           check(o->get<eng::ToolkitButton>()) && check(o->get<eng::AxisButton>()) && takes_presses;
}

bool Player::visible(std::string_view name) const {
    return alpha(name) > 0;
}

// Gives 0 for an object that is missing, inactive or without an enabled sprite, so visible() can
// be polled where where() would throw.
float Player::alpha(std::string_view name) const {
    const eng::GameObject* o = shown(name);
    auto* sprite = o ? o->get<eng::SpriteRenderer>() : nullptr;
    return sprite && sprite->enabled() ? sprite->color.a : 0;
}

eng::Vec3 Player::where(std::string_view name) const {
    const eng::GameObject* o = shown(name);
    if (!o) throw Stuck{scene(), std::string(name) + " is not on the screen"};
    return o->position();
}

eng::Vec3 Player::press_point(std::string_view name) const {
    const eng::GameObject* o = shown(name);
    auto p = o ? eng::press_point(*o) : std::nullopt;
    if (!p) throw Stuck{scene(), std::string(name) + " is not on the screen"};
    return *p;
}

eng::Rect Player::bounds(std::string_view name) const {
    const eng::GameObject* o = shown(name);
    auto* sprite = o ? o->get<eng::SpriteRenderer>() : nullptr;
    if (!sprite) throw Stuck{scene(), std::string(name) + " is not on the screen"};
    return sprite->world_bounds();
}

// Tests the object's position only, not its extent: a sprite whose edge shows while its centre is
// outside the view does not count.
bool Player::in_view(std::string_view name) const {
    const eng::GameObject* o = shown(name);
    eng::Camera* camera = eng::Camera::main();
    if (!o || !camera) return false;
    const eng::Vec3 v = camera->world_to_viewport(o->position());
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void Player::frame() {
    if (!frame_()) throw RunOver{};
    if (scene() != progress_scene_) {
        progress_scene_ = scene();
        progress();
    }
    // Checked after every frame, so even a wait whose condition never comes true ends here.
    if (run_time() - progress_at_ > kPatience)
        throw Stuck{scene(), "nothing moved on for " + std::to_string(static_cast<int>(kPatience)) +
                                 " s of game time while waiting for " + doing_};
    // A cover is left alone while the finger is down, since closing it would put a second press
    // into the middle of a hold or drag.
    if (!pointer_held_) close_covers();
}

void Player::close_covers() {
    // click() runs frames, and the one after its release would come back here with the finger up
    // and start another click.
    if (closing_) return; // the click's own frames
    closing_ = true;
    for (const char* close : kCoverCloses)
        if (usable(close)) click(screen_point(press_point(close)));
    closing_ = false;
}

// The frame between press and release lets the game see them in separate frames; the last one lets
// it act on the release before the caller looks again.
void Player::click(eng::Vec2 at) {
    pointer_down(at);
    frame();
    pointer_up(at);
    frame();
}

// Inside an attempt this does nothing, so small waits that succeed cannot keep a fruitless
// repeat_until() alive: patience runs across all its attempts.
void Player::progress() {
    if (trying_ == 0) progress_at_ = run_time();
}

void Player::set_doing(std::string_view what) {
    if (trying_ == 0) doing_ = what;
}

void Player::wait_until(std::string_view what, const std::function<bool()>& done) {
    set_doing(what);
    while (!done())
        frame();
    progress();
}

// Running out of time is a normal result here, not Stuck. The condition is tested before the
// clock, so one that comes true on the last frame still counts.
bool Player::wait_for(double seconds, const std::function<bool()>& done) {
    const double end = now() + seconds;
    while (!done()) {
        if (now() >= end) return false;
        frame();
    }
    return true;
}

void Player::repeat_until(std::string_view what, const std::function<bool()>& goal,
                          const std::function<void()>& attempt) {
    set_doing(what);
    while (!goal()) {
        ++trying_;
        attempt();
        --trying_;
        // Guarantees that time passes even if the attempt ran no frame; without it the loop could
        // spin without ever reaching the patience check.
        if (!goal()) frame();
    }
    progress();
}

eng::Vec2 Player::screen_point(eng::Vec3 world) const {
    eng::Camera* camera = eng::Camera::main();
    // Without a main camera, world x and y are used as screen coordinates unchanged.
    if (!camera) return {world.x, world.y};
    const eng::Vec3 s = camera->world_to_screen(world);
    return {s.x, s.y};
}

void Player::pointer_down(eng::Vec2 screen) {
    input_.pointer_pressed(screen);
    pointer_held_ = true;
}

void Player::pointer_up(eng::Vec2 screen) {
    input_.pointer_released(screen);
    pointer_held_ = false;
}

void Player::press(std::string_view name) {
    const std::string button(name);
    wait_until(button + " to be usable", [&] { return usable(button); });
    click(screen_point(press_point(button)));
}

void Player::tap(eng::Vec3 world) {
    click(screen_point(world));
}

// Holds for at least one frame, then lets go once `keep` fails or the button stops being usable.
void Player::hold_while(std::string_view name, const std::function<bool()>& keep) {
    const std::string button(name);
    wait_until(button + " to be usable", [&] { return usable(button); });
    // The finger stays where it went down, on the glass, whatever the camera does.
    const eng::Vec2 at = screen_point(press_point(button));
    pointer_down(at);
    set_doing("holding " + button);
    do
        frame();
    while (keep() && usable(button));
    pointer_up(at);
    frame();
    progress();
}

void Player::hold_for(std::string_view name, double seconds) {
    // The end is fixed before hold_while() waits for the button, so that wait uses up part of the
    // time.
    const double end = now() + seconds;
    hold_while(name, [&] { return now() < end; });
}

// The target is asked for again each frame, so the finger follows one that moves and ends on its
// latest place. With 0.1 s frames and 0.6 s, t goes 1/6, 2/6 and so on, arriving on the sixth
// frame. The lower bound on `seconds` avoids a division by zero.
void Player::drag(eng::Vec3 from, const std::function<eng::Vec3()>& to, double seconds) {
    pointer_down(screen_point(from));
    frame();
    const double start = now();
    eng::Vec3 finger = from;
    for (double t = 0; t < 1;) {
        // Where the finger is at the end of the coming frame.
        t = std::min(1.0, (now() - start + engine_.clock.delta) / std::max(seconds, 1e-6));
        finger = from + (to() - from) * static_cast<float>(t);
        input_.pointer_moved(screen_point(finger));
        frame();
    }
    pointer_up(screen_point(finger));
    frame();
}

void Player::drag_onto(std::string_view name, const std::function<eng::Vec3()>& to,
                       double seconds) {
    const eng::Vec3 grip = press_point(name);
    // Keeps the object's position, not the gripped point, heading for the target. With the object
    // at x = 2 gripped at 2.5, the offset is -0.5; for a target at 5 the finger goes to 5.5, which
    // puts an object that keeps its distance from the finger at 5.
    const eng::Vec3 offset = where(name) - grip;
    drag(
        grip, [&] { return to() - offset; }, seconds);
}

} // namespace game::autoplay
