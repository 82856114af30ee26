#pragma once
// A script's contract with the scene it runs in: the objects it reaches by name, alone or as
// a numbered series, and the components each must carry. A type declares it in its
// describe, beside its fields and methods:
//
//   t.reaches<eng::UiButton, eng::EventTrigger>("DrillBtn")
//       .reaches_series<eng::ParticleSystem>("Steam#", 1, 7);
//
// `--check` holds every scene file to the contracts of the scripts on it (scene_check.hpp).
// Play does not read it: an object missing at run time still only stops the step that
// reaches for it.

#include "engine/core/component.hpp"

#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

/// A component kind or behaviour type that a reached object must carry.
struct CarriedType {
    std::type_index type;
    bool (*is)(const Component&);
};

template <class... C>
std::vector<CarriedType> carried_types() {
    return {CarriedType{typeid(C), [](const Component& c) { return c.as<C>() != nullptr; }}...};
}

/// One object, or one numbered series of objects, that a script reaches by name.
struct Reach {
    /// The name. In a series each '#' stands for a number, in decimal without leading zeros
    /// ("Hole#", "Rock#Piece#").
    std::string pattern;
    /// The first and last number of each '#', in order.
    std::vector<std::pair<int, int>> numbers;
    std::vector<CarriedType> carries;

    /// Every name it stands for, the last '#' counting fastest.
    std::vector<std::string> names() const;
    /// Whether `name` is one of them.
    bool matches(std::string_view name) const;
    /// The names one past the end of the series, one for each '#' (the others at their
    /// first): a scene that has one holds more of the series than the script counts.
    std::vector<std::string> names_past_end() const;
};
using Reaches = std::vector<Reach>;

/// An object reached by name, carrying components of the types C.
template <class... C>
Reach reach(std::string name) {
    return {std::move(name), {}, carried_types<C...>()};
}

/// A series with one number: `pattern` holds one '#', from `first` to `last`.
template <class... C>
Reach reach_series(std::string pattern, int first, int last) {
    return {std::move(pattern), {{first, last}}, carried_types<C...>()};
}

/// A series with a number for each '#' of `pattern`.
template <class... C>
Reach reach_series(std::string pattern, std::vector<std::pair<int, int>> numbers) {
    return {std::move(pattern), std::move(numbers), carried_types<C...>()};
}

} // namespace eng
