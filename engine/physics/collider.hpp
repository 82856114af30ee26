#pragma once
// 2D colliders: box, circle and polygon shapes in the object's space, following its scale.
// A collider without a body of its own belongs to the nearest ancestor's body (or to an
// implicit static body). Triggers report contacts (begin, stay every physics step, end) to
// the behaviours of both objects, also between two non-dynamic bodies.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <string>
#include <vector>

namespace eng {

class RigidBody;

class Collider : public Component {
  public:
    enum class Shape { box, circle, polygon };

    std::string_view kind() const override { return "colliders"; }
    static void describe(ComponentInfo<Collider>& c);

    Shape shape = Shape::box;
    bool is_trigger = false;
    /// How much it grips what it touches (Box2D's friction; two colliders in contact grip by
    /// the square root of the product of theirs). Taken when the collider joins the world.
    float friction = 0.4f;
    /// Centre offset in the object's space.
    Vec2 offset{};
    /// Box: width and height in the object's space.
    Vec2 box_size{1, 1};
    /// Circle: radius in the object's space.
    float radius = 0.5f;
    /// Polygon: convex outline in the object's space (3 to 8 corners).
    std::vector<Vec2> points;
    /// Some colliders stand for a 3D kind in the scene data ("box3d"); only the name differs.
    bool is_3d = false;

    /// Whether a world point lies inside the shape as its object is placed now.
    bool contains(Vec2 world) const;
    /// The body this collider belongs to (its own object's, or an ancestor's); may be null.
    RigidBody* body() const;

  protected:
    void attached() override;
    void detached() override;

  private:
    /// The scene-file name of the shape: "box", "circle", "polygon" or "box3d".
    std::string kind_name() const;
    void set_kind_name(std::string name);
};

} // namespace eng
