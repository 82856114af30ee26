#pragma once
// A small number of its own for each type asked about: what lets the engine keep per-type
// answers (component casts, services) in arrays instead of maps.

namespace eng::detail {

int next_type_slot();
/// The type's number, in the order first asked.
template <class T>
int type_slot() {
    static const int slot = next_type_slot();
    return slot;
}

} // namespace eng::detail
