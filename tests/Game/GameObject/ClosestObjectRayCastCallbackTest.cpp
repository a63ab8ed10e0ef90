// The nearest object along a ray and the object behind a fixture.

#include "../../Box2D/PhysicsTestSupport.h"
#include "GameObjectTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/PhysicalObject.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Puts static boxes on the line y = 0 and checks which one a horizontal ray, or a hand-made
// report, leaves in the callback. Box builds an object from a script chunk, Cast sends a ray
// through the physics world, and FixtureOf supplies fixtures for calling ReportFixture directly,
// which lets a test fix the order and fractions of the reports.
class RayCastTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        // The objects go before the base teardown, so their destructors run while what the base
        // class set up is still there.
        objects.clear();
        PhysicsTest::TearDown();
    }

    // An active box object of half size 0.5 at (x, y).
    PhysicalObject* Box(float x, float y, const std::string& fixtureExtra = "")
    {
        // The extra text is spliced in right after halfExtentY, so it has to start with a comma,
        // as in ", sensor = true".
        const std::string chunk = "objectType = 'PhysicalObject' name = 'Box" + std::to_string(objects.size()) +
                                  "' physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', "
                                  "halfExtentX = 0.5, halfExtentY = 0.5" +
                                  fixtureExtra + " } } }";
        ScriptSpace space;
        EXPECT_EQ(space.RunString(chunk.c_str()), 0) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        PhysicalObject* object = ENGINE_NEW PhysicalObject(globals);
        const Vector3 place(x, y, 0.0f);
        object->Initialize(static_cast<GameObjectId>(objects.size()), nullptr, &place, 0.0f);
        // The vector owns the object; the returned raw pointer stays valid until TearDown, even
        // when the vector grows.
        objects.emplace_back(object);
        return object;
    }

    static b2Fixture* FixtureOf(PhysicalObject* object)
    {
        // The cast is unchecked, and only the first fixture is returned, which is enough because
        // Box defines just one.
        return static_cast<Box2DController*>(object->GetController())->GetBody()->GetFixtureList();
    }

    void Cast(ClosestObjectRayCastCallback& callback, float fromX, float toX)
    {
        manager->RayCast(Vector2(fromX, 0.0f), Vector2(toX, 0.0f), &callback, 0x01, false);
    }

    std::vector<std::unique_ptr<PhysicalObject>> objects;
};
} // namespace

TEST_F(RayCastTest, NearestOtherObjectWinsWhateverTheOrderOfReports)
{
    PhysicalObject* caster = Box(0.0f, 0.0f);
    PhysicalObject* near = Box(4.0f, 0.0f);
    PhysicalObject* far = Box(8.0f, 0.0f);

    // Through the world, in both directions of travel.
    ClosestObjectRayCastCallback forward(caster->GetController());
    Cast(forward, 0.0f, 12.0f);
    ASSERT_NE(forward.hitFixture, nullptr);
    EXPECT_EQ(PhysicalObject::GetObjectOfFixture(forward.hitFixture), near);
    // The box centred at 4 has its left face at 4 - 0.5 = 3.5, and the normal there points back
    // along the ray.
    EXPECT_NEAR(forward.hitPoint.x, 3.5f, 0.02f);
    EXPECT_NEAR(forward.hitNormal.x, -1.0f, 1e-4f);

    // Reported by hand, far first and near last: the nearer one still wins.
    ClosestObjectRayCastCallback byHand(caster->GetController());
    // Returning 1 keeps the ray at full length, so nearness rests on closestFraction: 0.6 is kept
    // first, then 0.3 replaces it.
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(far), b2Vec2(7.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.6f), 1.0f);
    // Fraction 0 would beat every other hit, so the ignored controller must be filtered out before
    // fractions are compared; -1 tells Box2D to skip the fixture.
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(caster), b2Vec2(0.5f, 0.0f), b2Vec2(1.0f, 0.0f), 0.0f), -1.0f);
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(near), b2Vec2(3.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.3f), 1.0f);
    EXPECT_EQ(byHand.hitFixture, FixtureOf(near));
    EXPECT_FLOAT_EQ(byHand.closestFraction, 0.3f);
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(far), b2Vec2(7.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.6f), 1.0f);
    EXPECT_EQ(byHand.hitFixture, FixtureOf(near));

    // Without an ignored controller the caster itself is the nearest.
    ClosestObjectRayCastCallback anyone;
    // The ray starts at -3, outside the caster, because Box2D reports no hit on a polygon that
    // contains the ray's start.
    Cast(anyone, -3.0f, 12.0f);
    EXPECT_EQ(PhysicalObject::GetObjectOfFixture(anyone.hitFixture), caster);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RayCastTest, SensorsAndMaskedCategoriesAreLookedThrough)
{
    PhysicalObject* sensor = Box(4.0f, 0.0f, ", sensor = true");
    ClosestObjectRayCastCallback onlySensor;
    onlySensor.ReportFixture(FixtureOf(sensor), b2Vec2(3.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.3f);
    EXPECT_EQ(onlySensor.hitFixture, nullptr);

    PhysicalObject* wall = Box(8.0f, 0.0f);
    const uint16_t wallBits = FixtureOf(wall)->GetFilterData().categoryBits;
    ClosestObjectRayCastCallback masked(nullptr, wallBits);
    // The second constructor argument names the categories to skip, so a wall whose own bits are
    // passed is filtered with -1.
    EXPECT_EQ(masked.ReportFixture(FixtureOf(wall), b2Vec2(7.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.6f), -1.0f);
    EXPECT_EQ(masked.hitFixture, nullptr);

    // The complement masks every category except the wall's; ~ promotes to int, hence the cast
    // back to 16 bits.
    ClosestObjectRayCastCallback unmasked(nullptr, static_cast<uint16_t>(~wallBits));
    Cast(unmasked, 0.0f, 12.0f);
    EXPECT_EQ(PhysicalObject::GetObjectOfFixture(unmasked.hitFixture), wall);

    EXPECT_EQ(PhysicalObject::GetObjectOfFixture(nullptr), nullptr);
    // A null fixture gives a null object and logs one error; the text must match the logged
    // message exactly, spelling included.
    EXPECT_EQ(ErrorLogCount("GetGameObjectFromFixture does not suppor NULL fixtures."), 1) << ReadErrorLog();
}
