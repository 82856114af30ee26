/*
 * Checks that objects and their Box2D bodies follow each other: a tween carries a kinematic piece
 * and its body into a trigger, a set velocity moves the object, and gravity moves a dynamic one
 * without touching its depth.
 */
#include "physics_scene.hpp"

#include <box2d/b2_body.h>

#include "engine/physics/physics_world.hpp"

namespace eng::test {
namespace {

TEST_F(PhysicsScene, TweenedKinematicBodyCarriesItsContacts) {
    GameObject& piece = object("Piece", {-4, 0});
    auto& circle = piece.add<Collider>();
    circle.shape = Collider::Shape::circle;
    RigidBody& rb = body(piece, RigidBody::Type::kinematic);
    GameObject& beam = object("Beam", {0, 0});
    box(beam, {1, 3}, true);
    auto& beam_log = beam.add<ContactLog>();

    // The tween lasts 25 steps of 0.02 s: after 10 the piece has not reached the beam, whose edge
    // is at x = -0.5, and 30 steps run past the end.
    engine.tweens.move(piece, {.x = 0, .time = 0.5f});
    steps(10);
    EXPECT_TRUE(beam_log.enters.empty());
    steps(20);
    EXPECT_FLOAT_EQ(piece.position().x, 0);
    b2Body* b = platform.physics().body_handle(rb);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->GetPosition().x, 0);
    EXPECT_EQ(beam_log.enters, std::vector<std::string>{"Piece"});
}

TEST_F(PhysicsScene, KinematicVelocityMovesTheObject) {
    GameObject& piece = object("Piece", {0, 0});
    box(piece, {1, 1});
    RigidBody& rb = body(piece, RigidBody::Type::kinematic);
    rb.set_velocity({4, -2});
    steps(50);
    EXPECT_NEAR(piece.position().x, 4, 1e-3);
    EXPECT_NEAR(piece.position().y, -2, 1e-3);
    EXPECT_FLOAT_EQ(rb.velocity().x, 4);
}

TEST_F(PhysicsScene, DynamicBodyFallsAndKeepsItsDepth) {
    GameObject& ball = object("Ball", {0, 0});
    ball.set_position({0, 0, 3});
    ball.add<Collider>().shape = Collider::Shape::circle;
    body(ball, RigidBody::Type::dynamic);
    steps(50); // one second
    // Box2D updates the velocity before the position, so 50 steps fall about 5.0 instead of 4.905;
    // the tolerance covers that.
    EXPECT_NEAR(ball.position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(ball.position().z, 3);
}

} // namespace
} // namespace eng::test
