#pragma once
// A hint that shows only while a crane carries something: its sprite is opaque while any
// child of `group` has the tag `tag` (the tag a crane's beam gives what it pulls along), and
// clear otherwise. It points the way to where the load is dropped.

#include "engine/core/type_info.hpp"

#include <string>

namespace eng {
class GameObject;
}

namespace game {

class CarryHint : public eng::Behaviour {
  public:
    eng::ObjectRef group;
    std::string tag;

    void update() override;
    static void describe(eng::TypeInfo<CarryHint>& t);
};

} // namespace game
