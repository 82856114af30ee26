/*
 * Runs the game loop and owns the object tree that it drives. Objects hang from roots_ or from a
 * parent. Changes to the tree go through structure_changed, which makes the cached lists be
 * rebuilt and a start pass due. Behaviours wake as soon as they are attached, except during a
 * scene load or a copy, when they queue in deferred_awake_ until the whole is in place. step runs
 * the phases of one frame over snapshots of those lists, so callbacks may create and destroy
 * freely. Destruction and scene changes asked for in a frame wait for its end.
 */
#include "engine/core/engine.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_check.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/script_engine.hpp"
#include "engine/core/type_info.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace eng {
namespace {
Engine* g_current = nullptr;

// Parent before children, depth first: this order is the hierarchy order of the cached lists and
// of every tree walk here.
void collect(const std::shared_ptr<GameObject>& o, std::vector<GameObject*>& out) {
    out.push_back(o.get());
    for (auto& c : o->children())
        collect(c, out);
}
} // namespace

Engine& current_engine() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
bool has_engine() {
    return g_current != nullptr;
}

// random and prefs are declared before config_, so they read the parameter before it is moved
// from. A second engine throws here, and because its destructor then does not run, the first one
// stays registered in g_current.
Engine::Engine(EngineConfig config)
    : random(config.seed)
    , prefs(config.prefs_path)
    , config_(std::move(config))
    , scripts_(new ScriptEngine(*this)) {
    if (g_current) throw std::logic_error("only one engine may run at a time");
    g_current = this;
}

// The loop walks a copy of roots_ because on_destroy may change the list. The cached lists hold
// raw pointers, so they are marked stale once the objects are let go. g_current is cleared last,
// which lets callbacks and destructors up to then still call current_engine.
Engine::~Engine() {
    // Behaviours see a last on_destroy; nothing else runs.
    for (auto& r : std::vector(roots_))
        destroy_tree(*r);
    roots_.clear();
    structure_changed();
    templates_.clear();
    tweens.clear();
    g_current = nullptr;
}

ScriptEngine& Engine::scripts() const {
    return *scripts_;
}

// The reference is taken before the shared pointer moves into its owner's list, since `o` is empty
// afterwards.
GameObject& Engine::create_object(std::string name, GameObject* parent) {
    auto o = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *o;
    if (parent) {
        o->set_parent_raw(parent);
        parent->children_mut().push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    structure_changed();
    return ref;
}

// The persistent flag is read on roots only, so a child is listed with its root whatever its own
// flag says. world_objects caches the result, and this runs again only after the structure
// changed.
void Engine::collect_world(std::vector<GameObject*>& out) const {
    for (bool persistent : {true, false})
        for (auto& r : roots_)
            if (r->persistent() == persistent) collect(r, out);
}

// The first inactive match is remembered while the search goes on, so an active object later in
// the hierarchy still wins over it. Objects already asked to be destroyed do not count, even if
// they are the only match.
GameObject* Engine::find(std::string_view name) const {
    GameObject* inactive = nullptr;
    for (GameObject* o : world_objects()) {
        if (o->name != name || o->destroy_requested()) continue;
        if (o->active_in_hierarchy()) return o;
        if (!inactive) inactive = o;
    }
    return inactive;
}

GameObject* Engine::find_template(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

// The earlier value of loading_ is put back rather than false: inside a scene load the copy's
// behaviours stay queued and wake with that scene. Position and rotation are set before the
// waking, so awake already sees them.
GameObject& Engine::instantiate(const GameObject& original, Vec3 position, Vec3 rotation) {
    // The copy's behaviours wake once the whole copy stands in its place (with a scene that
    // is loading, when it does).
    const bool outer = loading_;
    loading_ = true;
    GameObject* copy = nullptr;
    try {
        copy = &copy_object(*this, original, nullptr);
    } catch (...) {
        loading_ = outer;
        throw;
    }
    copy->set_position(position);
    copy->set_rotation(rotation);
    loading_ = outer;
    if (!outer) wake_deferred();
    return *copy;
}

void Engine::take_root(std::shared_ptr<GameObject> object) {
    roots_.push_back(std::move(object));
    structure_changed();
}

// The shared pointer is copied out before the erase, otherwise the object could die with its list
// entry. An object that is not a root leaves roots_ untouched and just yields a pointer that keeps
// it alive.
std::shared_ptr<GameObject> Engine::release_root(GameObject& object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return object.shared_from_this();
    auto keep = *it;
    roots_.erase(it);
    structure_changed();
    return keep;
}

// --- behaviours joining and leaving

void Engine::awake_behaviour(Behaviour& b) {
    if (b.awoken() || b.removed()) return;
    // Marked before the call, so that awake cannot be entered twice if it causes its own object to
    // be activated again.
    b.mark_awoken();
    start_due_ = true;
    guarded([&] { b.awake(); });
    // Tested after awake has run: a behaviour that switches itself off there gets no on_enable.
    if (b.enabled() && !b.removed()) guarded([&] { b.on_enable(); });
}

// A behaviour attached to an inactive object is not woken here; object_activity_changed does it
// when the object first becomes active.
void Engine::component_attached(Component& c) {
    structure_changed();
    auto* b = c.as<Behaviour>();
    if (!b) return;
    if (loading_) {
        deferred_awake_.push_back(b);
    } else if (b->object().active_in_hierarchy() && b->object().in_world() &&
               !b->object().destroy_requested()) {
        awake_behaviour(*b);
    }
}

void Engine::component_detached(Component& c) {
    structure_changed();
    // The queue holds raw pointers, so a behaviour that leaves before its turn must be taken out.
    if (auto* b = c.as<Behaviour>()) std::erase(deferred_awake_, b);
}

// On activation, a behaviour that never woke gets awake and on_enable together from
// awake_behaviour, while one that woke before gets on_enable alone. On deactivation routines stop
// even for a behaviour that is switched off, but on_disable goes only to those awake and enabled.
void Engine::object_activity_changed(GameObject& root, bool now_active) {
    if (!root.in_world()) return;
    if (now_active) start_due_ = true;
    std::vector<GameObject*> tree;
    collect(root.shared_from_this(), tree);
    for (GameObject* o : tree) {
        // Below the root, objects that are inactive themselves (or under such) do not change.
        bool affected = true;
        for (GameObject* p = o; p != &root; p = p->parent())
            if (!p->active_self()) affected = false;
        if (!affected) continue;
        for (Component* c : o->components()) {
            auto* b = c->as<Behaviour>();
            if (!b) continue;
            if (now_active) {
                if (!b->awoken())
                    awake_behaviour(*b);
                else if (b->enabled())
                    guarded([&] { b->on_enable(); });
            } else {
                b->stop_routines();
                if (b->awoken() && b->enabled()) guarded([&] { b->on_disable(); });
            }
        }
    }
}

// --- scenes

std::optional<std::string> Engine::scene_file(int index) const {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(config_.assets) / "scenes";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    const std::string exact = std::to_string(index) + ".json";
    // The dash keeps indices apart: for index 1 the prefix "1-" takes "1-intro.json" but not
    // "10-intro.json". Sorting then makes the choice independent of the order in which the
    // directory lists its files.
    const std::string prefix = std::to_string(index) + "-";
    std::vector<fs::path> found;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        if (name == exact || name.rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    if (found.empty()) return std::nullopt;
    std::sort(found.begin(), found.end());
    return found.front().string();
}

void Engine::load_scene(int index) {
    pending_load_ = index;
    pending_load_frames_ = 0;
}

void Engine::load_scene_async(int index) {
    pending_load_ = index;
    pending_load_frames_ = 1;
}

void Engine::load_scene_now(int index) {
    auto file = scene_file(index);
    if (!file) {
        throw SceneError("no scene file for scene index " + std::to_string(index) + " in " +
                         (std::filesystem::path(config_.assets) / "scenes").string());
    }
    load_scene_file(*file, index);
}

BuiltScene Engine::build_asleep(const std::string& file) {
    SceneData data = read_scene_file(file);
    loading_ = true;
    try {
        BuiltScene built = build_scene(*this, data);
        loading_ = false;
        return built;
    } catch (...) {
        loading_ = false;
        // The queued pointers belong to the scene that failed to build and must not be woken
        // later.
        deferred_awake_.clear();
        throw; // the current scene stays as it was
    }
}

// The new scene is built while the old one still stands, so a file that cannot be used throws
// before anything is lost. For a while roots_ holds both, and is_new tells them apart. Templates
// and scene_index_ are switched before wake_deferred, so an awake that calls find_template or
// scene_index gets the new scene's answer.
void Engine::load_scene_file(const std::string& file, int index) {
    BuiltScene built = build_asleep(file);
    auto is_new = [&](GameObject* o) {
        return std::find(built.roots.begin(), built.roots.end(), o) != built.roots.end();
    };
    std::vector<GameObject*> old;
    for (auto& r : roots_)
        if (!r->persistent() && !is_new(r.get())) old.push_back(r.get());
    for (GameObject* o : old)
        destroy_tree(*o);
    std::erase_if(roots_,
                  [&](auto& r) { return std::find(old.begin(), old.end(), r.get()) != old.end(); });
    structure_changed();
    templates_ = std::move(built.templates);
    scene_index_ = index;
    for (Subsystem* s : subsystems_)
        s->scene_replaced();
    wake_deferred();
}

void Engine::wake_deferred() {
    // Taken out of the member first, because a behaviour's awake may itself instantiate, which
    // queues and wakes behaviours through the same list.
    auto awake = std::move(deferred_awake_);
    deferred_awake_.clear();
    // Templates are only copied: their behaviours never wake.
    for (Behaviour* b : awake)
        if (b->object().active_in_hierarchy() && b->object().in_world()) awake_behaviour(*b);
}

void Engine::check_scene_file(const std::string& file) {
    BuiltScene built = build_asleep(file);
    // Emptied before the objects go, so that nothing queued is woken or left pointing at them.
    deferred_awake_.clear();
    discard_scene(*this, built);
}

// A file that cannot be built is reported as a single fault line. Other exceptions go on to the
// caller, after the built scene has been discarded if there was one.
std::vector<std::string> Engine::check_scene_contracts(const std::string& file) {
    BuiltScene built;
    try {
        built = build_asleep(file);
    } catch (const SceneError& e) {
        return {e.what()};
    }
    deferred_awake_.clear();
    std::vector<std::string> faults;
    try {
        faults = contract_faults(*this, file, built);
    } catch (...) {
        discard_scene(*this, built);
        throw;
    }
    discard_scene(*this, built);
    return faults;
}

void Engine::replace_scene(int index) {
    try {
        load_scene_now(index);
    } catch (const SceneError& e) {
        log::error(std::string("cannot load scene ") + std::to_string(index) + ": " + e.what() +
                   "; the current scene stays");
    }
}

// Two passes: every on_destroy in the tree runs before any component is detached, so a callback
// can still reach its neighbours. Behaviours that never woke get no on_destroy. The object stays
// in its owner's list, and callers remove it from there.
void Engine::destroy_tree(GameObject& object) {
    std::vector<GameObject*> tree;
    collect(object.shared_from_this(), tree);
    for (GameObject* o : tree)
        for (Component* c : o->components())
            if (auto* b = c->as<Behaviour>(); b && b->awoken()) {
                b->stop_routines();
                guarded([&] { b->on_destroy(); });
            }
    for (GameObject* o : tree)
        o->detach_all_components();
}

// --- frame

void Engine::add_subsystem(Subsystem& s) {
    subsystems_.push_back(&s);
}
void Engine::remove_subsystem(Subsystem& s) {
    std::erase(subsystems_, &s);
}

void Engine::post(std::function<void()> work) {
    std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(work));
}

void Engine::run_posted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(posted_mutex_);
        // Swapped out so the work runs without the lock: a job may call post itself, and what it
        // posts runs in the next frame.
        work.swap(posted_);
    }
    for (auto& w : work)
        guarded(w);
}

// A pass started from within `fn` finds pass_list_ empty and fills a list of its own. Being
// enabled is tested only in the second loop, so a behaviour switched on by an earlier one in the
// same pass still gets its call.
template <class Wanted, class Fn>
void Engine::for_each_behaviour(Wanted wanted, Fn fn) {
    // Those on live objects as the pass begins; each is checked again before its call. The
    // list is taken from the last pass and handed back, so a pass allocates nothing.
    std::vector<Behaviour*> list = std::move(pass_list_);
    list.clear();
    for (Behaviour* b : all_of<Behaviour>()) {
        const GameObject& o = b->object();
        if (wanted(*b) && !b->removed() && !o.destroy_requested() && o.active_in_hierarchy())
            list.push_back(b);
    }
    for (Behaviour* b : list)
        if (b->enabled() && !b->removed() && b->awoken() && !b->object().destroy_requested())
            fn(*b);
    pass_list_ = std::move(list);
}

namespace {
bool any(const Behaviour&) {
    return true;
}
// A behaviour whose type leaves a call as it is has nothing to do in that call's pass.
bool has_update(const Behaviour& b) {
    return !b.has_type() || b.type().overrides_update();
}
bool has_fixed_update(const Behaviour& b) {
    return !b.has_type() || b.type().overrides_fixed_update();
}
} // namespace

// Time left over carries to the next frame. With a step of 0.02, a frame of 0.05 runs two steps
// and keeps 0.01; the next such frame has 0.06 and runs three. The small tolerance keeps rounding
// from putting off a step that is due.
void Engine::fixed_steps(float dt) {
    physics_time_ += dt;
    const float step = clock.fixed_delta;
    while (physics_time_ + 1e-6f >= step) {
        physics_time_ -= step;
        // A behaviour added since the last frame starts before its first physics step too.
        start_behaviours();
        for_each_behaviour(has_fixed_update,
                           [](Behaviour& b) { guarded([&] { b.fixed_update(); }); });
        for (Subsystem* s : std::vector(subsystems_))
            s->fixed_step(step);
    }
}

void Engine::start_behaviours() {
    // Whatever makes a behaviour ready to start (waking, being switched on, its object coming
    // active, objects coming and going) sets start_due_; what it sets during the pass is seen
    // by the next one.
    if (!start_due_) return;
    // Cleared before the pass, so a request made by a start callback is kept for the next pass.
    start_due_ = false;
    for_each_behaviour(any, [](Behaviour& b) {
        if (b.started()) return;
        b.mark_started();
        guarded([&] { b.start(); });
    });
}

// While held, only run_time advances; since_start and frame stay, and in_frame_ is not set.
// Subsystem loops walk copies because a phase may add or remove one.
void Engine::step(float dt) {
    clock.run_time += dt;
    // Posted work comes first: it may hold the scene (an overlay that covers it) or let go.
    run_posted();
    if (scene_held()) {
        held_frame(dt);
        return;
    }
    // Frame n runs at game time n x dt: the clock moves before the frame.
    clock.since_start += dt;
    ++clock.frame;
    clock.delta = dt;
    tweens.begin_frame(clock.frame);
    in_frame_ = true;

    fixed_steps(dt);
    for (Subsystem* s : std::vector(subsystems_))
        s->pointer_phase();
    start_behaviours();
    for_each_behaviour(has_update, [](Behaviour& b) {
        // A behaviour that woke after the start pass waits for its start in a later pass before it
        // is updated.
        if (b.started()) guarded([&] { b.update(); });
    });
    for_each_behaviour(any, [&](Behaviour& b) {
        if (b.has_routines()) b.run_due_routines(clock.frame, clock.since_start);
    });
    tweens.advance(dt);
    for (Subsystem* s : std::vector(subsystems_))
        s->late_phase(dt);
    end_of_frame();
    in_frame_ = false;
}

void Engine::held_frame(float dt) {
    for (Subsystem* s : std::vector(subsystems_))
        s->held_frame(dt);
    input.end_frame();
    remove_destroyed();
}

// load_scene sets the count to 0 and loads at this frame's end. load_scene_async sets 1, so the
// first end of frame only counts down and the next one loads. The request is cleared before
// replace_scene, so a load asked for by the new scene's waking behaviours survives.
void Engine::end_of_frame() {
    input.end_frame();
    remove_destroyed();
    if (pending_load_) {
        if (pending_load_frames_ > 0) {
            --pending_load_frames_;
        } else {
            int index = *pending_load_;
            pending_load_.reset();
            replace_scene(index);
        }
    }
}

void Engine::remove_destroyed() {
    if (cleanup_pending_) {
        // Cleared first, so destruction requested from an on_destroy below is handled by the next
        // cleanup.
        cleanup_pending_ = false;
        std::vector<GameObject*> doomed; // the topmost objects to go
        for (GameObject* o : world_objects())
            if (o->destroy_requested() && (!o->parent() || !o->parent()->destroy_requested()))
                doomed.push_back(o);
        // All the callbacks run before any object leaves its list, so the raw pointers in `doomed`
        // still have their owners.
        for (GameObject* o : doomed)
            destroy_tree(*o);
        for (GameObject* o : doomed) {
            auto& list = o->parent() ? o->parent()->children_mut() : roots_;
            std::erase_if(list, [&](auto& k) { return k.get() == o; });
        }
        structure_changed();
        for (auto& r : std::vector(roots_))
            r->purge_removed_components();
    }
}

SceneHold::SceneHold(Engine& engine)
    : engine_(&engine) {
    ++engine.holds_;
}

// The hold passes over with the pointer and holds_ does not change; the emptied source then
// releases nothing.
SceneHold::SceneHold(SceneHold&& other) noexcept
    : engine_(std::exchange(other.engine_, nullptr)) {}

SceneHold& SceneHold::operator=(SceneHold&& other) noexcept {
    if (this != &other) {
        // The hold this object already had is given back first, otherwise its count would never
        // drop and the scene would stay held.
        release();
        engine_ = std::exchange(other.engine_, nullptr);
    }
    return *this;
}

// Clearing the pointer makes a second call harmless, so each hold is counted down once.
void SceneHold::release() {
    if (engine_) --engine_->holds_;
    engine_ = nullptr;
}

} // namespace eng
