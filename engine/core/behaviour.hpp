#pragma once
// Behaviours: the scripts of the game. The engine calls them in its frame order (see
// engine.hpp); each behaviour type describes its fields and callable methods once, in a
// static `describe` function, so that scene files, snapshots and messages by name reach them.

#include "engine/core/component.hpp"
#include "engine/core/message.hpp"
#include "engine/core/routine.hpp"

#include <vector>

namespace eng {

class Collider;
class TypeInfoBase;

class Behaviour : public Component {
  public:
    std::string_view kind() const override { return "behaviours"; }
    void load(const Json& value, LoadContext& ctx) override;
    void dump(Json& object_json) const override;
    void copy_from(const Component& other) override;
    std::unique_ptr<Component> clone() const override;
    void for_each_ref(const std::function<void(ObjectRef&)>& fn) override;

    /// When the behaviour is created (scene load, or added at run time).
    virtual void awake() {}
    /// Before its first frame.
    virtual void start() {}
    virtual void update() {}
    /// Every physics step.
    virtual void fixed_update() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    /// When the behaviour or its object goes.
    virtual void on_destroy() {}

    /// The pointer went down on this object's collider, is held after such a press (every
    /// frame), and was released (wherever).
    virtual void pointer_down() {}
    virtual void pointer_drag() {}
    virtual void pointer_up() {}

    /// Trigger contacts of this object's colliders.
    virtual void trigger_enter(Collider& /*other*/) {}
    virtual void trigger_stay(Collider& /*other*/) {}
    virtual void trigger_exit(Collider& /*other*/) {}

    /// Starts a timed routine: it runs now until its first wait.
    void start_routine(Routine routine);
    void stop_routines();
    /// Resumes the routines that are due (engine use).
    void run_due_routines(std::int64_t frame, double now);
    bool has_routines() const { return !routines_.empty(); }

    /// A step of this script's chain named by its member, `step<&Drilling::DrillBtnAL>()`:
    /// the message that calls it on this script's object, by the name its type's description
    /// gives it (so that scene files, logs and snapshots keep that name). A misspelt member
    /// does not compile; one the description leaves out fails the step (type_info.hpp).
    template <auto M>
    Message step() const;

    const TypeInfoBase& type() const { return *type_; }
    bool has_type() const { return type_ != nullptr; }
    bool awoken() const { return awoken_; }
    void mark_awoken() { awoken_ = true; }
    bool started() const { return started_; }
    void mark_started() { started_ = true; }
    void set_type(const TypeInfoBase* t) { type_ = t; }

  protected:
    void attached() override;
    void detached() override;
    void enabled_changed() override;

  private:
    const TypeInfoBase* type_ = nullptr;
    std::vector<Routine> routines_;
    bool started_ = false;
    bool awoken_ = false;
};

/// The registered type of a behaviour made in code; throws if its type was never registered.
const TypeInfoBase* registry_type_of(const Behaviour& b);

} // namespace eng
