// The nearest block grid along a ray: characters, sensors, the ignored body and masked
// categories are looked through.

#include "CharacterWorldFixture.h"

#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"

namespace
{
class ClosestBlockGridRayCastTest : public CharacterWorldTest
{
protected:
    void Cast(ClosestBlockGridRayCastCallback& callback, float fromX, float toX, float y)
    {
        manager->RayCast(Vector2(fromX, y), Vector2(toX, y), &callback, 0xFF, false);
    }
};

TEST_F(ClosestBlockGridRayCastTest, TheNearestGridIsFoundThroughACharacterAndTheIgnoredGridIsSkipped)
{
    // A floor for the character and two walls to its right.
    BlockGridObject* floor = MakeIsland({"..........", "##########"}, Vector3(-5.0f, -2.0f, 0.0f));
    BlockGridObject* nearWall = MakeIsland({"##", "##", "##"}, Vector3(8.0f, -1.0f, 0.0f));
    BlockGridObject* farWall = MakeIsland({"##", "##", "##"}, Vector3(14.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, floor);
    ASSERT_NE(nullptr, nearWall);
    ASSERT_NE(nullptr, farWall);
    Character* character = SpawnCharacter(CellTop(floor, 7, 0));
    ASSERT_NE(nullptr, character);
    Frames(10);
    const float y = character->GetAABB().min.y + 0.5f;
    ASSERT_LT(y, 2.0f);

    ClosestBlockGridRayCastCallback callback;
    Cast(callback, -4.0f, 20.0f, y);
    ASSERT_NE(nullptr, callback.hitFixture);
    EXPECT_EQ(nearWall, PhysicalObject::GetObjectOfFixture(callback.hitFixture));
    EXPECT_NEAR(8.0f, callback.hitPoint.x, 0.05f);
    EXPECT_NEAR(-1.0f, callback.hitNormal.x, 1e-3f);
    EXPECT_NEAR(12.0f / 24.0f, callback.fraction, 0.01f);

    // The near wall's body ignored, the far one is next.
    ClosestBlockGridRayCastCallback ignoring(BodyOf(nearWall));
    Cast(ignoring, -4.0f, 20.0f, y);
    ASSERT_NE(nullptr, ignoring.hitFixture);
    EXPECT_EQ(farWall, PhysicalObject::GetObjectOfFixture(ignoring.hitFixture));

    // A character alone is no grid; a masked category is looked through.
    b2Fixture* characterFixture = FixtureOf(character, 1);
    ASSERT_NE(nullptr, characterFixture);
    ClosestBlockGridRayCastCallback byHand;
    EXPECT_EQ(-1.0f, byHand.ReportFixture(characterFixture, b2Vec2(1, 0), b2Vec2(-1, 0), 0.2f));
    EXPECT_EQ(nullptr, byHand.hitFixture);
    b2Fixture* wallFixture = BodyOf(nearWall)->GetFixtureList();
    ClosestBlockGridRayCastCallback masked(nullptr, wallFixture->GetFilterData().categoryBits);
    EXPECT_EQ(-1.0f, masked.ReportFixture(wallFixture, b2Vec2(8, 0), b2Vec2(-1, 0), 0.5f));
    EXPECT_EQ(nullptr, masked.hitFixture);
    // A report beyond the kept hit leaves the nearer one.
    EXPECT_EQ(0.5f, byHand.ReportFixture(wallFixture, b2Vec2(8, 0), b2Vec2(-1, 0), 0.5f));
    EXPECT_EQ(0.5f, byHand.ReportFixture(BodyOf(farWall)->GetFixtureList(), b2Vec2(14, 0), b2Vec2(-1, 0), 0.75f));
    EXPECT_EQ(wallFixture, byHand.hitFixture);
}
} // namespace
