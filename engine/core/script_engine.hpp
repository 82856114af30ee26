#pragma once
// What a script reaches of the running engine: the scene's objects by name, the tweens, the
// clock, random numbers, preferences, input, scene changes, the platform's services and work
// posted from another thread. The rest of the engine (the frame, loading, the hierarchy's
// bookkeeping) is for the engine's own files, in engine/core/engine.hpp.
//
// The parts are named here only: a script includes the header of each part it uses
// (engine/tween/tween_system.hpp to tween, engine/input/input.hpp to read the pointer...), so
// that a change to one part rebuilds only the scripts that use it.

#include "engine/core/type_slot.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class GameObject;
class Input;
class Prefs;
class Random;
class TweenSystem;
struct Clock;
struct Vec3;

/// The object of this name in the running scene, an active one where there are several;
/// ends the current step with an error in the log when there is none.
GameObject& named(std::string_view name);
/// The same for an object that a scene may lack: null when it has none.
GameObject* find_named(std::string_view name);

class ScriptEngine {
  public:
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    TweenSystem& tweens;
    const Clock& clock;
    Random& random;
    Prefs& prefs;
    Input& input;

    /// The folder with scenes/, sprites/ and sounds/.
    const std::string& assets() const;
    /// Replaces the scene at the end of this frame.
    void load_scene(int index);
    /// Replaces the scene when its background load is ready (the end of the next frame).
    void load_scene_async(int index);
    /// Every object of the scene in hierarchy order (those kept across scenes first), inactive
    /// ones too. It changes as objects come and go: copy it before making or destroying any.
    const std::vector<GameObject*>& objects() const;
    /// A copy of a template or of any object, placed at the scene root.
    GameObject& instantiate(const GameObject& original, Vec3 position, Vec3 rotation);
    /// A platform part (the ad network, the rating prompt...); null where the platform has none.
    template <class T>
    T* service() const {
        return static_cast<T*>(service_in(detail::type_slot<T>()));
    }
    /// Runs `work` on the main loop at the start of the next frame. Safe from any thread.
    void post(std::function<void()> work);
    /// Asks the run to end (the platform's quit).
    void quit();

  private:
    friend class Engine;
    explicit ScriptEngine(Engine& engine);
    void* service_in(int slot) const;

    Engine& engine_;
};

/// The running engine as a script sees it (one engine runs at a time).
ScriptEngine& script_engine();

} // namespace eng
