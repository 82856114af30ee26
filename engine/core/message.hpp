#pragma once
// A method called by name on the behaviours of an object: a tween's completion, as data. A
// script names a step of its own by its member, `step<&Drilling::DrillBtnAL>()` (behaviour.hpp),
// and gets the message that its type's description spells.

#include <string>
#include <utility>

namespace eng {

class GameObject;

struct Message {
    std::string method;
    /// Whose behaviours receive it; null: the sender's own object (a tween's).
    GameObject* target = nullptr;

    Message() = default;
    /// A method of the sender's own object: `.on_complete = "Ping"`.
    Message(const char* method_name)
        : method(method_name) {}
    Message(std::string method_name, GameObject* to)
        : method(std::move(method_name))
        , target(to) {}
    bool empty() const { return method.empty(); }
};

} // namespace eng
