#pragma once
// Load-time relative positions: an object whose `position` is counted from another object's
// place instead of its parent's origin, so that moving that object in the file moves it too.
//
//   { "instance": "Shard", "name": "Crate1Shard1", "relative_to": { "ref": "Yard/Crate1" } }
//
// The other object must lie in the same space: its parent and this object's parent are one
// object, or every object between them and their common ancestor is at the origin, unturned
// and unscaled. The sum is made on the file's numbers, before they become the engine's
// floats, so an offset written from a copied place gives that place exactly. Places may be
// counted from places that are counted from others, never in a circle.

#include "engine/core/json_fwd.hpp"

namespace eng {

class LoadContext;

/// Resolves every `relative_to` among `roots`: the scene's root objects, after their
/// instances are expanded (paths from the scene root; "./" is the scene root too), or one
/// template's root (`in_template`: "./" paths below that root). Removes the key; fails the
/// load naming the object when the other object is missing, in another space, or the
/// places are counted from each other in a circle.
void resolve_relative_positions(Json& roots, bool in_template, LoadContext& ctx);

} // namespace eng
