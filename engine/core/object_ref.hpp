#pragma once
// A reference to a game object that never dangles: it reads as empty once the object is gone.

#include <memory>
#include <string>

namespace eng {

class GameObject;

class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(GameObject* object);
    ObjectRef(const std::shared_ptr<GameObject>& object)
        : ptr_(object) {}

    /// The object, or null when unset, destroyed or about to be destroyed.
    GameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    /// The object; ends the current step with an error when it is missing.
    GameObject& operator*() const;
    GameObject* operator->() const { return &**this; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }

  private:
    std::weak_ptr<GameObject> ptr_;
};

} // namespace eng
