#pragma once
// The engine: objects of the current scene and those kept across scenes, the frame loop,
// scene loading by index, the clock, random numbers, preferences and the platform parts.
//
// One frame, in order: posted work from other threads; physics steps at a fixed 0.02 s
// (behaviours' fixed_update, then the step and its trigger callbacks); pointer handlers;
// start for behaviours that have not started; update; timed routines; tweens and their
// completions; animators and other late parts; then removals and destruction requested in
// the frame take effect, and a requested scene load replaces the scene.
//
// While the scene is held (something covers it, or the window is away), a frame runs only
// the platform's own parts: posted work, then each subsystem's held_frame, then removals.
// No behaviour, routine, tween, animator or physics step of the scene runs, its clock stands
// still and a requested load waits, so the scene goes on from the same moment afterwards.

#include "engine/core/clock.hpp"
#include "engine/core/component_lists.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_hold.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/input/input.hpp"
#include "engine/tween/tween_system.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Behaviour;
class Engine;
class ScriptEngine;
struct BuiltScene;

struct EngineConfig {
    /// Folder with scenes/, sprites/ and sounds/.
    std::string assets;
    /// Stored preferences file ("" keeps them in memory).
    std::string prefs_path;
    std::uint32_t seed = 5489u;
    /// Size of the screen in pixels (the window's drawable size, or the headless screen).
    int screen_width = 1700;
    int screen_height = 960;
};

class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock clock;
    Random random;
    Prefs prefs;
    Input input;
    TweenSystem tweens;

    const EngineConfig& config() const { return config_; }
    /// The folder with scenes/, sprites/ and sounds/.
    const std::string& assets() const { return config_.assets; }
    /// The window backend reports its drawable size here.
    void set_screen_size(int width, int height) {
        config_.screen_width = width;
        config_.screen_height = height;
    }

    // --- objects
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    /// First object of this name, preferring an active one; null when there is none.
    GameObject* find(std::string_view name) const;
    /// Every object in hierarchy order (objects kept across scenes first).
    std::vector<GameObject*> all_objects() const { return world_objects(); }
    /// The same, kept between frames: it changes when objects come, go or move, so copy it
    /// before calling anything that may do that.
    const std::vector<GameObject*>& world_objects() const {
        return lists_.objects([this](auto& out) { collect_world(out); });
    }
    /// Every component of type T (or of any of the types) on the world's objects, in
    /// hierarchy order and in each object's order; removed ones may still be there. Kept
    /// between frames like world_objects(): copy it before calling anything that may change
    /// what is in the world.
    template <class... T>
    const auto& all_of() const {
        return lists_.of<T...>([this](auto& out) { collect_world(out); });
    }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    /// A copy of a template or any object, placed at the scene root.
    GameObject& instantiate(const GameObject& original, Vec3 position, Vec3 rotation);
    /// A template of the current scene by name (null when there is none).
    GameObject* find_template(std::string_view name) const;

    // --- scenes
    int scene_index() const { return scene_index_; }
    /// Replaces the scene at the end of this frame.
    void load_scene(int index);
    /// Replaces the scene when its background load is ready (the end of the next frame).
    void load_scene_async(int index);
    /// Loads a scene at once (start-up and tests). Throws SceneError when it cannot be used.
    void load_scene_now(int index);
    /// Loads a scene file at once under the given index. Throws SceneError.
    void load_scene_file(const std::string& file, int index);
    /// Builds a scene file and throws it away again, waking no behaviour. Throws SceneError
    /// when the file cannot be used.
    void check_scene_file(const std::string& file);
    /// Builds a scene file and throws it away again, like check_scene_file, and checks it
    /// against its scripts' contracts and its bindings against their targets
    /// (scene_check.hpp): one line for each fault, none when all hold.
    std::vector<std::string> check_scene_contracts(const std::string& file);
    /// The file of scene `index`: scenes/<index>.json or the first scenes/<index>-*.json.
    std::optional<std::string> scene_file(int index) const;

    // --- frame
    /// Runs one frame of `dt` seconds.
    void step(float dt);
    /// Whether a frame is running (its callbacks, its scene loads), not code between frames.
    bool in_frame() const { return in_frame_; }
    /// Whether a SceneHold holds the scene: frames then run only the platform's own parts.
    bool scene_held() const { return holds_ > 0; }
    void add_subsystem(Subsystem& subsystem);
    void remove_subsystem(Subsystem& subsystem);

    /// Platform parts that components reach through the engine (the physics world, the
    /// audio output...). The provider owns them and outlives their use.
    template <class T>
    void provide(T* service) {
        const auto slot = static_cast<std::size_t>(detail::type_slot<T>());
        if (slot >= services_.size()) services_.resize(slot + 1, nullptr);
        services_[slot] = service;
    }
    /// Asked at every step by components of every object: found by the type's own number.
    template <class T>
    T* service() const {
        return static_cast<T*>(service_in(detail::type_slot<T>()));
    }
    /// The service kept under a type's number (null when there is none).
    void* service_in(int slot) const {
        const auto at = static_cast<std::size_t>(slot);
        return at < services_.size() ? services_[at] : nullptr;
    }

    /// Runs `work` on the main loop at the start of the next frame. Safe from any thread.
    void post(std::function<void()> work);

    /// Asks the run to end (the platform's quit).
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    /// What scripts reach of this engine (engine/core/script_engine.hpp).
    ScriptEngine& scripts() const;

    /// Grows whenever an object or a component came, went, moved or was marked to go: what
    /// parent() and get<T>() answer stays the same while it does.
    std::uint64_t hierarchy_version() const { return lists_.version() + cleanup_requests_; }

  private:
    // The hierarchy's bookkeeping, told by objects, components and the scene loader.
    friend class Behaviour;
    friend class GameObject;
    friend struct SceneBuild;
    void component_attached(Component& c);
    void component_detached(Component& c);
    void object_activity_changed(GameObject& o, bool now_active);
    void take_root(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> release_root(GameObject& object);
    void request_cleanup() {
        cleanup_pending_ = true;
        ++cleanup_requests_;
    }
    /// An object or a component came, went or moved in the hierarchy.
    void structure_changed() {
        lists_.changed();
        start_due_ = true;
    }
    /// A behaviour was switched on: it may start at the next chance.
    void behaviour_enabled() { start_due_ = true; }

    void collect_world(std::vector<GameObject*>& out) const;
    void run_posted();
    void fixed_steps(float dt);
    void start_behaviours();
    /// Calls `fn` on each behaviour that is live as the pass begins and that `wanted` picks
    /// then, checking again before each call that it may still be called.
    template <class Wanted, class Fn>
    void for_each_behaviour(Wanted wanted, Fn fn);
    void end_of_frame();
    void remove_destroyed();
    void held_frame(float dt);
    void replace_scene(int index);
    /// Builds a scene file's objects beside the current ones; their behaviours wait to wake
    /// (deferred_awake_). Throws SceneError, leaving nothing of the file.
    BuiltScene build_asleep(const std::string& file);
    void destroy_tree(GameObject& object);
    void awake_behaviour(Behaviour& b);
    /// Wakes the behaviours that joined while a scene loaded or a copy was made.
    void wake_deferred();

    EngineConfig config_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::map<std::string, std::shared_ptr<GameObject>, std::less<>> templates_;
    std::vector<Subsystem*> subsystems_;
    std::vector<void*> services_; // by detail::type_slot
    std::vector<Behaviour*> deferred_awake_;
    bool loading_ = false;
    int scene_index_ = -1;
    std::optional<int> pending_load_;
    int pending_load_frames_ = 0;
    float physics_time_ = 0;
    bool cleanup_pending_ = false;
    std::uint64_t cleanup_requests_ = 0;
    // Whether a behaviour may have become ready to start since the last start pass: most
    // frames none has, and the pass is skipped.
    bool start_due_ = true;
    std::vector<Behaviour*> pass_list_; // reused by the behaviour passes
    bool quit_requested_ = false;
    bool in_frame_ = false;
    int holds_ = 0; // SceneHolds alive (main loop only)
    friend class SceneHold;
    std::mutex posted_mutex_;
    std::vector<std::function<void()>> posted_;
    mutable ComponentLists lists_;
    std::unique_ptr<ScriptEngine> scripts_;
};

/// The engine that is running (one at a time).
Engine& current_engine();
bool has_engine();

} // namespace eng
