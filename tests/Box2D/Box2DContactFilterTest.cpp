// The world's pair filter: grids and circles never pair, every other pair keeps the
// library's grouping and category test.

#include "RasterWorld.h"

#include "Box2D/Box2DContactFilter.h"

#include <gtest/gtest.h>

namespace
{
// Tests the filter on its own and in a running scene. The table test makes one fixture per side
// with AddShape and asks ShouldCollide in both argument orders, without stepping the world. The
// scene test installs the filter in a RasterWorld and judges it by where the bodies end up and
// which contacts were recorded.
enum class Shape
{
    Circle,
    Box,
    Grid
};

// The new body stays in the world, which owns it and its fixture. The shapes can be locals because
// CreateFixture clones the one it is given.
b2Fixture* AddShape(b2World& world, Shape shape, int16 group, uint16 category = 1, uint16 mask = 0xFFFF)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2RasterShape raster;
    raster.Set(b2Vec2(0.5f, 0.5f), b2Vec2(0.5f, 0.5f), 1.0f, 1, 1);
    raster.SetCell(0, 0, 1);
    b2FixtureDef fixture;
    fixture.shape = shape == Shape::Circle ? static_cast<const b2Shape*>(&circle)
                    : shape == Shape::Box  ? static_cast<const b2Shape*>(&box)
                                           : static_cast<const b2Shape*>(&raster);
    fixture.density = 1.0f;
    fixture.filter.groupIndex = group;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    return body->CreateFixture(&fixture);
}
} // namespace

TEST(Box2DContactFilterTest, RefusesOnlyCirclesAgainstGrids)
{
    struct Case
    {
        Shape a, b;
        int16 groupA, groupB;
        uint16 maskB;
        bool collide;
    };
    // In Box2D an equal, nonzero group decides by its sign before the masks are looked at: -2 on
    // both sides refuses, 2 accepts even with maskB 0. With group 0 the masks decide, so the
    // circle and box with maskB 0 are refused.
    const Case cases[] = {
        {Shape::Circle, Shape::Grid, 0, 0, 0xFFFF, false},
        {Shape::Grid, Shape::Circle, 0, 0, 0xFFFF, false},
        {Shape::Grid, Shape::Circle, 3, 3, 0xFFFF, false},  // a group that always collides does not help
        {Shape::Grid, Shape::Box, 0, 0, 0xFFFF, true},
        {Shape::Grid, Shape::Grid, 0, 0, 0xFFFF, true},
        {Shape::Circle, Shape::Box, 0, 0, 0xFFFF, true},
        {Shape::Circle, Shape::Circle, 0, 0, 0xFFFF, true},
        {Shape::Grid, Shape::Box, -2, -2, 0xFFFF, false}, // the library's own rules still hold
        {Shape::Grid, Shape::Box, 2, 2, 0x0000, true},
        {Shape::Circle, Shape::Box, 0, 0, 0x0000, false},
    };
    b2World world(b2Vec2(0.0f, 0.0f));
    Box2DContactFilter filter;
    for (const Case& c : cases)
    {
        b2Fixture* a = AddShape(world, c.a, c.groupA);
        b2Fixture* b = AddShape(world, c.b, c.groupB, 1, c.maskB);
        EXPECT_EQ(c.collide, filter.ShouldCollide(a, b))
            << static_cast<int>(c.a) << " " << static_cast<int>(c.b) << " groups " << c.groupA << " " << c.groupB;
        EXPECT_EQ(c.collide, filter.ShouldCollide(b, a));
    }
}

TEST(Box2DContactFilterTest, ACircleFallsThroughAGridThatHoldsABox)
{
    RasterWorld scene;
    Box2DContactFilter filter;
    scene.world.SetContactFilter(&filter);
    scene.AddRaster(b2_staticBody, b2Vec2(-4.0f, 0.0f), 8, 1, 1);
    b2Fixture* box = scene.AddBox(b2Vec2(2.0f, 2.0f), 0.5f);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(-2.0f, 2.0f);
    b2Body* ball = scene.world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    ball->CreateFixture(&circle, 1.0f);

    // Ball and box both start at y = 2. The box of half size 0.5 comes to rest at 1.5, on a
    // surface at y = 1, while the ball must be below -1 after the same 120 steps.
    scene.Step(120);
    EXPECT_LT(ball->GetPosition().y, -1.0f);
    EXPECT_NEAR(1.5f, box->GetBody()->GetPosition().y, 0.05f);
    for (const ContactRecorder::Event& e : scene.recorder.events)
        EXPECT_TRUE(e.fixtureA->GetBody() != ball && e.fixtureB->GetBody() != ball);
}
