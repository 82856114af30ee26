#pragma once
// The world's objects and their components in hierarchy order, and lists of the components of
// one type (or of any of a few types), kept between frames. The frame asks for the same lists
// many times; they are found again only after an object or a component came, went or moved.
// Whether an object is active, about to be destroyed or a component removed is not part of a
// list: users check it where they use an entry.

#include "engine/core/component.hpp"

#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

namespace eng {

class GameObject;

class ComponentLists {
  public:
    /// Something that a list depends on changed.
    void changed() { ++version_; }
    /// Grows with every change.
    unsigned version() const { return version_; }

    /// Every object of the world in hierarchy order, as `walk` gives them.
    template <class Walk>
    const std::vector<GameObject*>& objects(Walk&& walk) {
        if (objects_version_ != version_) {
            objects_.clear();
            walk(objects_);
            flat_.clear();
            objects_version_ = version_;
        }
        return objects_;
    }

    /// The components of type T (or that are any one of the types), on the objects that
    /// `walk` gives, in their order.
    template <class... T, class Walk>
    const auto& of(Walk&& walk);

  private:
    struct ListBase {
        virtual ~ListBase() = default;
        unsigned version = ~0u;
    };
    template <class E>
    struct List : ListBase {
        std::vector<E*> items;
    };
    const std::vector<Component*>& every_component(const std::vector<GameObject*>& objects);
    static std::size_t next_slot();
    template <class Key>
    static std::size_t slot() {
        static const std::size_t s = next_slot();
        return s;
    }

    unsigned version_ = 0;
    unsigned objects_version_ = ~0u;
    std::vector<GameObject*> objects_;
    std::vector<Component*> flat_;                 // every component of objects_, filled on demand
    std::vector<std::unique_ptr<ListBase>> lists_; // by the slot of the type (or types)
};

template <class... T, class Walk>
const auto& ComponentLists::of(Walk&& walk) {
    using Entry =
        std::conditional_t<sizeof...(T) == 1, std::tuple_element_t<0, std::tuple<T...>>, Component>;
    const std::size_t at = slot<std::tuple<T...>>();
    if (lists_.size() <= at) lists_.resize(at + 1);
    if (!lists_[at]) lists_[at] = std::make_unique<List<Entry>>();
    auto& list = static_cast<List<Entry>&>(*lists_[at]);
    if (list.version != version_) {
        list.items.clear();
        for (Component* c : every_component(objects(walk))) {
            if constexpr (sizeof...(T) == 1) {
                if (Entry* e = c->as<Entry>()) list.items.push_back(e);
            } else if ((c->as<T>() || ...)) {
                list.items.push_back(c);
            }
        }
        list.version = version_;
    }
    return list.items;
}

} // namespace eng
