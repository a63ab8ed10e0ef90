// The shared game helpers: the nearest object along a ray, the object behind a fixture,
// cell arithmetic on block grids, the view box of the camera planes, and the friendly error
// page fed with outside text.

#include "../Box2D/PhysicsTestSupport.h"
#include "../UI/UITestFixture.h"
#include "GameObjectTestSupport.h"

#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/MainGameState.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameUtilities.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Render/OrthoCamera.h"
#include "UI/UILabel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The boxes are real physical objects with static bodies, so a test can cast a ray through the
// world and can also hand their fixtures to a callback directly, choosing the order of the
// reports.
class RayCastTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        // The boxes are destroyed before the base teardown, the reverse of the order in which they
        // came to be: their bodies were made inside the physics that the base set up.
        objects.clear();
        PhysicsTest::TearDown();
    }

    // An active box object of half size 0.5 at (x, y).
    PhysicalObject* Box(float x, float y, const std::string& fixtureExtra = "")
    {
        // The extra text is pasted straight behind halfExtentY inside the fixture's table, so it
        // has to begin with a comma, as in ", sensor = true". The count of boxes so far makes the
        // name unique: Box0, Box1 and so on.
        const std::string chunk = "objectType = 'PhysicalObject' name = 'Box" + std::to_string(objects.size()) +
                                  "' physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', "
                                  "halfExtentX = 0.5, halfExtentY = 0.5" +
                                  fixtureExtra + " } } }";
        ScriptSpace space;
        EXPECT_EQ(space.RunString(chunk.c_str()), 0) << chunk;
        // The chunk assigns global variables, so the object is described by the globals of its own
        // short-lived script space and one box's keys cannot leak into the next.
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        PhysicalObject* object = ENGINE_NEW PhysicalObject(globals);
        const Vector3 place(x, y, 0.0f);
        object->Initialize(static_cast<GameObjectId>(objects.size()), nullptr, &place, 0.0f);
        // The list owns the object from here on. The returned pointer is only borrowed and is good
        // until TearDown.
        objects.emplace_back(object);
        return object;
    }

    // Relies on the controller being a Box2DController, since the cast is unchecked. Taking the
    // head of the fixture list is enough because Box describes exactly one fixture.
    static b2Fixture* FixtureOf(PhysicalObject* object)
    {
        return static_cast<Box2DController*>(object->GetController())->GetBody()->GetFixtureList();
    }

    // The ray runs along y = 0, so it meets boxes placed with y = 0.
    void Cast(ClosestObjectRayCastCallback& callback, float fromX, float toX)
    {
        manager->RayCast(Vector2(fromX, 0.0f), Vector2(toX, 0.0f), &callback, 0x01, false);
    }

    std::vector<std::unique_ptr<PhysicalObject>> objects;
};
} // namespace

// Box2D may report fixtures along a ray in any order, so the callback has to compare fractions
// itself. The first part checks this through a real cast, the second by feeding it reports in a
// chosen order.
TEST_F(RayCastTest, NearestOtherObjectWinsWhateverTheOrderOfReports)
{
    PhysicalObject* caster = Box(0.0f, 0.0f);
    PhysicalObject* near = Box(4.0f, 0.0f);
    PhysicalObject* far = Box(8.0f, 0.0f);

    // Through the world, in both directions of travel.
    ClosestObjectRayCastCallback forward(caster->GetController());
    // The ray starts at the caster's centre. The box at x = 4 has half size 0.5, so its left face
    // is met at 3.5 with a normal pointing back along the ray.
    Cast(forward, 0.0f, 12.0f);
    ASSERT_NE(forward.hitFixture, nullptr);
    EXPECT_EQ(GetGameObjectFromFixture(forward.hitFixture), near);
    EXPECT_NEAR(forward.hitPoint.x, 3.5f, 0.02f);
    EXPECT_NEAR(forward.hitNormal.x, -1.0f, 1e-4f);

    // Reported by hand, far first and near last: the nearer one still wins.
    ClosestObjectRayCastCallback byHand(caster->GetController());
    // To Box2D a return of 1 means "go on with the full ray" and -1 means "act as if this fixture
    // were not there". The callback never shortens the ray, so a later report may well be farther
    // away than the hit it holds.
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(far), b2Vec2(7.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.6f), 1.0f);
    // The ignored caster comes with fraction 0, which would beat every other hit if it were not
    // filtered out before the comparison.
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(caster), b2Vec2(0.5f, 0.0f), b2Vec2(1.0f, 0.0f), 0.0f), -1.0f);
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(near), b2Vec2(3.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.3f), 1.0f);
    EXPECT_EQ(byHand.hitFixture, FixtureOf(near));
    EXPECT_FLOAT_EQ(byHand.closestFraction, 0.3f);
    // The far box is reported a second time, now after the near one: 0.6 is not below the stored
    // 0.3, so the hit must stay as it is.
    EXPECT_EQ(byHand.ReportFixture(FixtureOf(far), b2Vec2(7.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.6f), 1.0f);
    EXPECT_EQ(byHand.hitFixture, FixtureOf(near));

    // Without an ignored controller the caster itself is the nearest.
    ClosestObjectRayCastCallback anyone;
    // This ray starts at -3, outside the caster, whose left face is at -0.5. Box2D reports no hit
    // on a polygon for a ray that begins inside it, so starting at 0 would miss the caster.
    Cast(anyone, -3.0f, 12.0f);
    EXPECT_EQ(GetGameObjectFromFixture(anyone.hitFixture), caster);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(RayCastTest, SensorsAndMaskedCategoriesAreLookedThrough)
{
    PhysicalObject* sensor = Box(4.0f, 0.0f, ", sensor = true");
    ClosestObjectRayCastCallback onlySensor;
    // The report is made by hand, so the sensor certainly reaches the callback and it is the
    // callback that has to drop it.
    onlySensor.ReportFixture(FixtureOf(sensor), b2Vec2(3.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.3f);
    EXPECT_EQ(onlySensor.hitFixture, nullptr);

    PhysicalObject* wall = Box(8.0f, 0.0f);
    // The category is read from the fixture, so the test does not depend on which one a plain box
    // is given.
    const uint16_t wallBits = FixtureOf(wall)->GetFilterData().categoryBits;
    // The second argument names the categories to look through, not those to hit: with the wall's
    // own bits set, the wall is skipped.
    ClosestObjectRayCastCallback masked(nullptr, wallBits);
    EXPECT_EQ(masked.ReportFixture(FixtureOf(wall), b2Vec2(7.5f, 0.0f), b2Vec2(-1.0f, 0.0f), 0.6f), -1.0f);
    EXPECT_EQ(masked.hitFixture, nullptr);

    // The opposite mask leaves just the wall's bits clear. The complement is computed as an int,
    // hence the cast back to 16 bits. The sensor at x = 4 still lies on the ray, so the cast has
    // to pass it to reach the wall at x = 8.
    ClosestObjectRayCastCallback unmasked(nullptr, static_cast<uint16_t>(~wallBits));
    Cast(unmasked, 0.0f, 12.0f);
    EXPECT_EQ(GetGameObjectFromFixture(unmasked.hitFixture), wall);

    EXPECT_EQ(GetGameObjectFromFixture(nullptr), nullptr);
    // A null fixture yields null and exactly one report. The message is matched letter for letter,
    // so the text here and the one logged must change together.
    EXPECT_EQ(ErrorLogCount("GetGameObjectFromFixture does not suppor NULL fixtures."), 1) << ReadErrorLog();
}

// Cells are one unit wide and counted from the lower left corner, so cell (x, y) starts at (-5 +
// x, -3 + y). Cell (2, 1) therefore covers x from -3 to -2 and y from -2 to -1, and the expected
// values below are worked out from that.
class GridCellTest : public SingletonTest
{
protected:
    // 10 x 6 cells from (-5, -3) to (5, 3); cell (2, 1) holds 0x2234.
    void SetUp() override
    {
        SingletonTest::SetUp();
        gridObject.reset(ENGINE_NEW TestObjectOf<BlockGridObject>(L"Grid"));
        gridObject->Resize(10, 6);
        gridObject->SetBlockInstance(IntVector2(2, 1), BlockInstance(0x2234));
    }
    void TearDown() override
    {
        gridObject.reset();
        SingletonTest::TearDown();
    }

    std::unique_ptr<TestObjectOf<BlockGridObject>> gridObject;
};

// Three conversions from world space to cells are checked against tables: a surface hit to the
// cell behind it, a box to a range of cells, and a range to its part inside the grid.
TEST_F(GridCellTest, CellsBehindHitsAndUnderBoxes)
{
    BlockGridObject& grid = *gridObject;
    // The cell half a unit behind the surface that was hit.
    struct HitCase
    {
        Vector2 point, normal;
        IntVector2 cell;
        uint32_t value;
    };
    // The point is moved half a unit against the normal. For the top face, (-2.5, -1) becomes
    // (-2.5, -1.5), which is (2.5, 1.5) from the corner and so cell (2, 1). For (-5, 0.2) the step
    // ends at x = -0.5 from the corner: plain truncation would make that column 0, while the
    // answer must be (-1, -1).
    const HitCase hits[] = {
        {Vector2(-2.5f, -1.0f), Vector2(0.0f, 1.0f), IntVector2(2, 1), 0x2234},   // top face
        {Vector2(-3.0f, -1.5f), Vector2(-1.0f, 0.0f), IntVector2(2, 1), 0x2234},  // left face
        {Vector2(-2.0f, -1.5f), Vector2(1.0f, 0.0f), IntVector2(2, 1), 0x2234},   // right face
        {Vector2(-2.5f, -2.0f), Vector2(0.0f, -1.0f), IntVector2(2, 1), 0x2234},  // bottom face
        {Vector2(4.2f, 2.6f), Vector2(0.0f, 1.0f), IntVector2(9, 5), 0x81},       // last cell, empty
        // Half a cell outside the grid is outside, not cell 0.
        {Vector2(-5.0f, 0.2f), Vector2(1.0f, 0.0f), IntVector2(-1, -1), 0x81},
        {Vector2(0.0f, 3.0f), Vector2(0.0f, -1.0f), IntVector2(-1, -1), 0x81},
    };
    for (const HitCase& c : hits)
    {
        EXPECT_EQ(GetGridCellBetweenPoints(grid, c.point, c.normal), c.cell) << c.point.x << ", " << c.point.y;
        ClosestObjectRayCastCallback hit;
        // Only the point and the normal are filled in, with no fixture, because the lookup needs
        // no more. An empty cell and a place outside the grid both read 0x81, so the value alone
        // cannot tell them apart.
        hit.hitPoint = c.point;
        hit.hitNormal = c.normal;
        EXPECT_EQ(GetGridCellAtSegmentMidpoint(grid, hit).GetValue(), c.value) << c.point.x << ", " << c.point.y;
    }

    // The cell range under a box grown by the margin; end is exclusive.
    struct BoxCase
    {
        AABB box;
        int32_t margin;
        bool any;
        IntVector2 first, end;
    };
    // The end is the cell holding the box's upper corner, itself left out: -1.5 is 3.5 from the
    // corner, so the end is 3. The margin widens both sides before the limits apply. First is
    // raised to 0 but not lowered, and end is lowered to the size but not raised, so a box beside
    // the grid gives an end before its first, such as 0 and -2, and the result false.
    const BoxCase boxes[] = {
        {AABB(Vector3(-4.5f, -2.5f, 0), Vector3(-1.5f, -0.5f, 0)), 0, true, IntVector2(0, 0), IntVector2(3, 2)},
        {AABB(Vector3(-5.5f, -3.5f, 0), Vector3(-4.5f, -2.5f, 0)), 1, true, IntVector2(0, 0), IntVector2(1, 1)},
        {AABB(Vector3(-10, -10, 0), Vector3(10, 10, 0)), 2, true, IntVector2(0, 0), IntVector2(10, 6)},
        {AABB(Vector3(-9, -1, 0), Vector3(-7, 1, 0)), 0, false, IntVector2(0, 2), IntVector2(-2, 4)},   // left
        {AABB(Vector3(6, 0, 0), Vector3(8, 1, 0)), 0, false, IntVector2(11, 3), IntVector2(10, 4)},     // right
    };
    for (const BoxCase& c : boxes)
    {
        IntVector2 first, end;
        EXPECT_EQ(GetGridCellRangeForAABB(grid, c.box, c.margin, first, end), c.any) << c.box.min.x;
        EXPECT_EQ(first, c.first) << c.box.min.x;
        EXPECT_EQ(end, c.end) << c.box.min.x;
    }

    // Clamping a range into the grid.
    struct ClampCase
    {
        IntVector2 first, end;
        bool any;
        IntVector2 clampedFirst, clampedEnd;
    };
    // Here both ends are brought within 0 and the grid's size, unlike the ranges under boxes: 12
    // to 15 becomes 10 to 10, which is empty. A range that was empty from the start keeps its
    // numbers and also gives false.
    const ClampCase clamps[] = {
        {IntVector2(-3, -3), IntVector2(20, 20), true, IntVector2(0, 0), IntVector2(10, 6)},
        {IntVector2(4, 2), IntVector2(4, 5), false, IntVector2(4, 2), IntVector2(4, 5)},
        {IntVector2(12, 1), IntVector2(15, 2), false, IntVector2(10, 1), IntVector2(10, 2)},
        {IntVector2(1, 1), IntVector2(2, 2), true, IntVector2(1, 1), IntVector2(2, 2)},
    };
    for (const ClampCase& c : clamps)
    {
        IntVector2 first = c.first, end = c.end;
        EXPECT_EQ(ClampCellRangeToGrid(grid, first, end), c.any) << c.first.x;
        EXPECT_EQ(first, c.clampedFirst) << c.first.x;
        EXPECT_EQ(end, c.clampedEnd) << c.first.x;
    }

    // The grid's collision offset moves every cell with it.
    grid.SetCollisionOffset(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(GetGridCellBetweenPoints(grid, Vector2(-1.5f, -1.0f), Vector2(0.0f, 1.0f)), IntVector2(2, 1));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

namespace
{
// Each conversion overwrites the name, so it has to be checked right after the call that caused
// it.
std::string g_lastSoundName;
// Stands in for the audio system's name lookup. Narrowing character by character is enough for the
// plain ASCII event names, and the 1 in the first byte tells a converted identifier from the
// all-zero one.
AudioGUID RecordSoundName(const std::wstring& name)
{
    g_lastSoundName = std::string(name.begin(), name.end());
    AudioGUID out;
    out.bytes[0] = 1;
    return out;
}
} // namespace

TEST_F(GridCellTest, SurfaceOfCellsAndTheirCharacterSounds)
{
    BlockGridObject& grid = *gridObject;
    struct Case
    {
        IntVector2 cell;
        uint32_t value;
        uint32_t above; // 0: leave the cell above as it is
        int32_t surface;
    };
    // This bit is set in each block value placed below. Together with type 1 it makes 0x81, the
    // value an empty cell of this grid reads as.
    const uint32_t background = 1u << 7;
    // The rows with 68, 69 and 70 are about the cell above: with an empty one the surface is
    // grass, with bit 30 set in it the surface is dirt, and in the top row, where there is none,
    // it is dirt as well.
    const Case cases[] = {
        {IntVector2(0, 0), background | 20, 0, Surface_Metal},
        {IntVector2(1, 0), background | 61, 0, Surface_Metal},
        {IntVector2(2, 0), background | 62, 0, Surface_Dirt},
        {IntVector2(3, 0), background | 41, 0, Surface_Wood},
        {IntVector2(4, 0), background | 59, 0, Surface_Meat},
        {IntVector2(5, 0), background | 44, 0, Surface_Stone},
        {IntVector2(6, 0), background | 68, background | 1, Surface_Grass},
        {IntVector2(7, 0), background | 69, background | 1 | (1u << 30), Surface_Dirt},
        {IntVector2(8, 5), background | 70, 0, Surface_Dirt}, // top row: nothing above
        {IntVector2(-1, 0), 0, 0, Surface_None},
        {IntVector2(0, 6), 0, 0, Surface_None},
    };
    for (const Case& c : cases)
    {
        // The last two rows lie outside the grid, in column -1 and in row 6 of 0 to 5. They are
        // not written, only asked about afterwards.
        if (grid.IsValidCellCoords(c.cell))
            grid.SetBlockInstance(c.cell, BlockInstance(c.value));
        if (c.above)
            grid.SetBlockInstance(IntVector2(c.cell.x, c.cell.y + 1), BlockInstance(c.above));
    }
    // A second loop, because a cell's surface can depend on its neighbour: the grid has to be
    // complete before the first question.
    for (const Case& c : cases)
        EXPECT_EQ(GetCellSurfaceType(grid, c.cell), c.surface) << c.cell.x << ", " << c.cell.y;

    AudioManager::Create();
    // The recorder has to be in place before the first sound is asked for, since the names are
    // seen only through it.
    AudioManager::GetInstance()->SetGuidConversionFunction(&RecordSoundName);
    GetSurfaceSoundGUID(Surface_Grass);
    EXPECT_EQ(g_lastSoundName, "AUDIO_EVENT_SOUND_CHARACTER_FOOTSTEPS_FOOTSTEP_GRASS");
    GetJumpSoundGUID(Surface_Meat);
    EXPECT_EQ(g_lastSoundName, "AUDIO_EVENT_SOUND_CHARACTER_JUMPING_JUMP_FROM_MEAT");
    GetCrawlSoundGUID(Surface_Metal);
    EXPECT_EQ(g_lastSoundName, "AUDIO_EVENT_SOUND_CHARACTER_CRAWLING_CRAWL_ON_METAL");
    GetLandSoundGUID(Surface_Wood);
    EXPECT_EQ(g_lastSoundName, "AUDIO_EVENT_SOUND_CHARACTER_LANDINGS_LAND_ON_WOOD");
    EXPECT_EQ(GetLandSoundGUID(Surface_Wood).bytes[0], 1);
    // No surface, and values out of range, give the all-zero identifier.
    EXPECT_EQ(GetSurfaceSoundGUID(Surface_None), AudioGUID());
    EXPECT_EQ(GetSurfaceSoundGUID(7), AudioGUID());
    EXPECT_EQ(GetJumpSoundGUID(-1), AudioGUID());
    AudioManager::Destroy();
    // Three calls came back with the all-zero identifier but two reports are expected: 7 and -1
    // are invalid, while Surface_None is a proper value and passes silently.
    EXPECT_EQ(ErrorLogCountStartingWith("Invalid surface type:"), 2) << ReadErrorLog();
}

namespace
{
// An object that covers a fixed box.
template <typename Base>
class Solid : public TestObjectOf<Base>
{
public:
    // The box is in world coordinates and does not follow the object, so the place given at
    // Initialize has no influence on the overlaps.
    Solid(const wchar_t* name, const AABB& box) : TestObjectOf<Base>(name), m_box(box) {}
    bool OverlapsAABB(const AABB& box) const override { return AABB::Intersects(box, m_box); }

private:
    AABB m_box;
};

// The game manager's main game state and its world, without a window.
class WorldUtilitiesTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        bringUp.Start(GameBringUp::Files().With(GameBringUp::Entry::GameManager));
        world = GameManager::GetInstance()->GetMainGameState()->GetWorld();
        ASSERT_NE(world, nullptr);
        // Anything logged while the game came up is dropped, so that the tests can demand an empty
        // log for their own calls.
        ClearErrorLog();
    }
    void TearDown() override
    {
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    // Initializes the object before the world receives it, as the world is to get one that already
    // has its id. The argument's own type is returned, so the caller can keep it as the base class
    // it needs.
    template <typename T>
    T* Add(T* object)
    {
        object->Initialize(nextId++, world, nullptr, 0.0f);
        EXPECT_TRUE(world->AddObject(object));
        return object;
    }

    GameWorld* world = nullptr;
    GameObjectId nextId = 100;
};
} // namespace

TEST_F(WorldUtilitiesTest, OverlapsWithTheWorldsObjectsAndGrids)
{
    // A ship over (0..4, 0..2), an area over (-20..-10, -5..5), a crate-like object at (10, 10).
    Airship* ship = Add(new Solid<Airship>(L"Ship", AABB(Vector3(0, 0, 0), Vector3(4, 2, 0))));
    WorldArea* area = Add(new Solid<WorldArea>(L"Area", AABB(Vector3(-20, -5, 0), Vector3(-10, 5, 0))));
    GameObject* thing = Add(new Solid<SerializeObject>(L"Thing", AABB(Vector3(9.5f, 9.5f, 0), Vector3(10.5f, 10.5f, 0))));
    // The square test can find the ship only if the world has filed it among its airships, so this
    // is settled first.
    ASSERT_EQ(world->GetAirships().size(), 1u);

    // The second argument is the full side of the square, not half of it. A side of 2.5 around x =
    // 5 reaches down to 3.75 and cuts the ship, which ends at 4; a side of 1.5 reaches only to
    // 4.25.
    EXPECT_TRUE(IsSquareBlockedByGrids(Vector3(5.0f, 1.0f, 0.0f), 2.5f, nullptr)) << "the ship's edge";
    EXPECT_FALSE(IsSquareBlockedByGrids(Vector3(5.0f, 1.0f, 0.0f), 1.5f, nullptr));
    EXPECT_FALSE(IsSquareBlockedByGrids(Vector3(2.0f, 1.0f, 0.0f), 1.0f, ship)) << "the ship itself is left out";
    EXPECT_FALSE(IsSquareBlockedByGrids(Vector3(-15.0f, 0.0f, 0.0f), 1.0f, nullptr)) << "not the current area yet";
    // An area counts as a grid only while it is the world's current one: the same square was free
    // one line earlier.
    world->SetCurrentArea(area);
    EXPECT_TRUE(IsSquareBlockedByGrids(Vector3(-15.0f, 0.0f, 0.0f), 1.0f, nullptr));
    EXPECT_FALSE(IsSquareBlockedByGrids(Vector3(-15.0f, 0.0f, 0.0f), 1.0f, area));
    EXPECT_FALSE(IsSquareBlockedByGrids(Vector3(10.0f, 10.0f, 0.0f), 1.0f, nullptr)) << "other objects are no grids";

    // The point is tested with a little slack. The object ends at x = 10.5, and 0.05 beyond that
    // still counts as inside, while 0.2 beyond does not.
    EXPECT_TRUE(IsPositionInsideAnyObject(Vector3(10.55f, 10.0f, 0.0f), nullptr));
    EXPECT_FALSE(IsPositionInsideAnyObject(Vector3(10.7f, 10.0f, 0.0f), nullptr));
    EXPECT_FALSE(IsPositionInsideAnyObject(Vector3(10.0f, 10.0f, 0.0f), thing));
    // Leaving one object out does not hide the others: this point lies in the ship.
    EXPECT_TRUE(IsPositionInsideAnyObject(Vector3(1.0f, 1.0f, 0.0f), thing));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST(ViewRectTest, PlanesOfAnOrthographicCameraGiveItsViewBox)
{
    // 500 x 250 pixels at 0.04 units per pixel: x from -10 to 10, y from -5 to 5.
    OrthoCamera camera(500.0f, 250.0f);
    Frustum frustum;
    frustum.SetFromMatrix(camera.GetViewProjection());
    AABB box;
    GetViewRectFromClippingPlanes(frustum.planes, box);
    EXPECT_NEAR(box.min.x, -10.0f, 1e-4f);
    EXPECT_NEAR(box.min.y, -5.0f, 1e-4f);
    EXPECT_NEAR(box.max.x, 10.0f, 1e-4f);
    EXPECT_NEAR(box.max.y, 5.0f, 1e-4f);
    // The camera's depth range is not carried over; the lower z is exactly 0, which suits flat
    // overlap tests.
    EXPECT_EQ(box.min.z, 0.0f);
}

class GLUtilitiesTest : public UITest
{
protected:
    std::wstring Shown()
    {
        // The page is looked up anew on each call. The substitute text lets a missing page fail
        // the comparison readably instead of crashing on a null pointer.
        FriendlyErrorPage* page = ui->FindPageT<FriendlyErrorPage>("../Data/UI/Pages/FriendlyErrorPage.lua");
        return page ? page->GetMessage() : L"<no page>";
    }
};

TEST_F(GLUtilitiesTest, SpriteCollectionColoursReachEveryEffectThatHasThem)
{
    SpriteCollection collection;
    for (const wchar_t* name : {L"Body", L"Head"})
        collection.AddSprite(name, new Sprite(L"../Data/Materials/Sprite.lua", Vector3(), 1.0f, 1.0f, 1.0f, 1.0f));
    const Vector4 red(1.0f, 0.0f, 0.0f, 1.0f), green(0.0f, 1.0f, 0.0f, 1.0f);
    // An empty name changes nothing; a parameter the effect lacks is skipped.
    SetSpriteCollectionColours(&collection, "", red, "uColor", green);
    for (const SpriteCollection::Entry& entry : collection.GetEntries())
        EXPECT_EQ(entry.sprite->GetParameter<Vec4Parameter>("uColor")->GetValue().y, 1.0f);
    // The two pairs of name and colour are handled separately, so an unknown second name must not
    // stop the first from being set. Red has y = 0, which differs from the 1 checked just before.
    SetSpriteCollectionColours(&collection, "uColor", red, "uNoSuchColour", green);
    for (const SpriteCollection::Entry& entry : collection.GetEntries())
    {
        const Vector4& colour = entry.sprite->GetParameter<Vec4Parameter>("uColor")->GetValue();
        EXPECT_EQ(colour.x, 1.0f);
        EXPECT_EQ(colour.y, 0.0f);
    }
    // A null collection is accepted and does nothing, without a report.
    SetSpriteCollectionColours(nullptr, "uColor", red, "uColor", green);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GLUtilitiesTest, OutsideTextIsShownAsItIsNeverAsAFormat)
{
    // A path and a C-library message full of conversions: as arguments they are text.
    const std::wstring path = L"../Saves/100%s %n %d%%.bin";
    const std::string reason = "No space left %s%s%s%n";
    // The format is expanded once, with %s taking the wide path and %S the narrow reason.
    // Expanding the result again would read arguments that do not exist, which is why the per cent
    // signs in both must come out unchanged.
    ShowFriendlyError(L"Could not write %s: %S", path, reason);
    EXPECT_EQ(Shown(), L"Could not write ../Saves/100%s %n %d%%.bin: No space left %s%s%s%n");
    EXPECT_TRUE(ui->GetPage("../Data/UI/Pages/FriendlyErrorPage.lua")->IsVisible());

    // This variant takes finished text, so even a valid conversion such as %S stays literal.
    ShowFriendlyErrorText(L"50% of %S done");
    EXPECT_EQ(Shown(), L"50% of %S done");
    // The page holds the message at once; the label that draws it is checked after a frame has
    // run.
    Frame();
    FriendlyErrorPage* page = ui->FindPageT<FriendlyErrorPage>("../Data/UI/Pages/FriendlyErrorPage.lua");
    EXPECT_EQ(page->FindElementT<UILabel>(L"FriendlyErrorDetails", true)->GetText(), L"50% of %S done");

    // A message longer than the page takes is cut, not overrun.
    ShowFriendlyErrorText(std::wstring(20000, L'x'));
    // The limit counts the characters of the text itself, and the cut message fills it exactly.
    EXPECT_EQ(Shown().size(), FriendlyErrorMaxLength);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Built on SingletonTest instead of UITest, so no UI is brought up for it.
class FriendlyErrorWithoutUITest : public SingletonTest
{
};

TEST_F(FriendlyErrorWithoutUITest, NothingHappensWithoutAUIManager)
{
    ShowFriendlyError(L"%s", L"ignored");
    ShowInformationPage(L"ignored", 1.0f);
    HideInformationPage();
    // Coming this far is the whole test: each call has to return quietly when there is no UI
    // manager to show anything.
    SUCCEED();
}

// The information line (the quicksave's "Saving Game..." for 2 s): shown with its text,
// gone once its time has passed; hiding empties it at once.
TEST_F(GLUtilitiesTest, InformationLineShowsItsTextForItsTime)
{
    ShowInformationPage(L"Saving Game...", 2.0f);
    UIPage* page = ui->GetPage("../Data/UI/Pages/InformationPage.lua");
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->IsVisible());
    UILabel* label = page->FindElementT<UILabel>(L"InformationText", true);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(L"Saving Game...", label->GetText());
    // 1.9 s is still within the 2 s, and the further 0.2 s brings the total to 2.1 s, past the
    // end.
    ui->Update(1.9f);
    EXPECT_TRUE(label->IsVisible());
    ui->Update(0.2f);
    EXPECT_FALSE(label->IsVisible());

    // Showing the line again after it ran out must bring the same label back, so the pointer found
    // earlier is used on.
    ShowInformationPage(L"Saving Game...", 2.0f);
    EXPECT_TRUE(label->IsVisible());
    HideInformationPage();
    // No update runs between hiding and these checks, so both the page and its text have to change
    // within the call itself.
    EXPECT_FALSE(page->IsVisible());
    EXPECT_EQ(L"", label->GetText());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
