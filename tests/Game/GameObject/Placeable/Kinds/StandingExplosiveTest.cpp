// The standing explosive in a running physics world: what sets it off (a ship, never its
// own grid or a character), what it leaves when shot, dismantled or removed, and that it
// goes off once, also as a repairable wreck.

#include "../../Island/GridTestSupport.h"

#include "Box2D/Box2DManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/Kinds/StandingExplosive.h"

#include <set>
#include <string>
#include <utility>

namespace
{
const float Dt = 1.0f / 60.0f;

class StandingExplosiveTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Blast.lua", "objectType = 'Explosion'\nname = 'Blast'\nsplashRadius = 1\n"
                               "damage = { attackType = 'Explosion', physicalDamage = 0 }\n");
        WriteText("Left.lua", "objectType = 'Explosion'\nname = 'Left'\nsplashRadius = 1\n"
                              "damage = { attackType = 'Explosion', physicalDamage = 0 }\n");
        WriteText("Walker.lua", "objectType = 'VisiblePhysicalObject'\nname = 'Walker'\n"
                                "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', "
                                "halfExtentX = 0.4, halfExtentY = 0.9, density = 1 } } }\n");
    }

    // A mine file: one cell on a support below, its sensor over the mine's cell. The world
    // keeps the first object of a path: a file of other keys needs a name of its own.
    std::string MineFile(const std::string& name, bool repairable, bool leavesObject)
    {
        WriteText(name, "objectType = 'StandingExplosive'\nname = 'Mine'\nnumCellsX = 1\nnumCellsY = 2\n"
                        "placementMap = '23'\nisRotatable = false\nisBuildingObject = false\nsprites = {}\n"
                        "isRepairable = " +
                            std::string(repairable ? "true" : "false") +
                            "\nexplosiveSensor = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', "
                            "halfExtentX = 0.8, halfExtentY = 0.8, localPosition = { 0, 1 }, sensor = true, "
                            "fixtureId = 1 } } }\nexplosiveFixtureId = 1\nexplosiveEffect = '" +
                            Path("Blast.lua") + "'\nsplashRadius = 2\ndamage = { physicalDamage = 0 }\n" +
                            "explosiveObject = '" + (leavesObject ? Path("Left.lua") : std::string()) + "'\n");
        return name;
    }

    // A body grid whose cell (x, y) is the world square from offset + (x, y), its lowest
    // filledRows rows (all of them for -1) of stone.
    BlockGridObject* SolidGrid(int width, int height, const Vector3& offset, bool moving, int filledRows = -1)
    {
        BlockGridObject* grid = MakeBodyGrid(width, height, false);
        if (!grid)
            return nullptr;
        const Vector3 position = offset + Vector3(width * 0.5f, height * 0.5f, 0.0f) - grid->GetCollisionOffset();
        grid->SetPosition(position);
        for (int y = 0; y < (filledRows < 0 ? height : filledRows); ++y)
            for (int x = 0; x < width; ++x)
                grid->SetBlockType(IntVector2(x, y), StoneBrickType, 0, true, false, false);
        if (!moving && grid->GetController())
            grid->GetController()->SetBodyType(0);
        return grid;
    }

    // A mine on the ground's cell (2, 0): its own cell is the world square (2..3, 1..2).
    StandingExplosive* PlaceMine(const std::string& file, BlockGridObject* ground)
    {
        StandingExplosive* mine = gameWorld->CreateObjectOfType<StandingExplosive>(WidePath(file), nullptr, 0.0f);
        EXPECT_NE(nullptr, mine) << ReadErrorLog();
        if (mine)
            mine->PlaceOnGrid(IntVector2(2, 0), Vector2(0.0f, 1.0f), ground, -0.5f, false);
        return mine;
    }

    void Frames(BlockGridObject* ground, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            manager->Update(Dt);
            ground->Update(Dt);
            Look();
            gameWorld->Update(Dt);
        }
    }

    // Notes the blasts in the world now: a spent one leaves it at the world's next update.
    void Look()
    {
        for (const auto& entry : gameWorld->GetObjects())
            seen.insert(std::make_pair(std::wstring(entry.second->GetName()), entry.second->GetId()));
    }

    // How many objects of the name were seen so far.
    int Count(const wchar_t* name)
    {
        Look();
        int count = 0;
        for (const auto& entry : seen)
            count += entry.first == name ? 1 : 0;
        return count;
    }

    std::set<std::pair<std::wstring, GameObjectId>> seen;
};
} // namespace

TEST_F(StandingExplosiveTest, OnlyAnotherGridSetsItOffAndItsBlastComesFromItsSensor)
{
    struct Case
    {
        const char* name;
        bool groundMoves;
        // What comes to overlap the sensor: another grid, a walker or nothing.
        bool ship;
        bool walker;
        int blasts;
    };
    const Case cases[] = {
        {"a ship touches it", false, true, false, 1},
        // A mine on an airship lies against its own hull.
        {"its own moving grid", true, false, false, 0},
        {"a character walks over it", false, false, true, 0},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vector3 offset(x, 0.0f, 0.0f);
        x += 40.0f;
        BlockGridObject* ground = SolidGrid(6, 3, offset, c.groundMoves, 1);
        ASSERT_NE(nullptr, ground);
        StandingExplosive* mine = PlaceMine(MineFile("Mine.lua", false, true), ground);
        ASSERT_NE(nullptr, mine);
        const int blastsBefore = Count(L"Blast");
        Frames(ground, 1);
        // The blast point is the sensor fixture's centre: over the mine's own cell.
        const Vector3 at = mine->GetExplosionPosition();
        EXPECT_NEAR(offset.x + 2.5f, at.x, 0.01f);
        EXPECT_NEAR(1.5f, at.y, 0.01f);
        if (c.ship)
        {
            ASSERT_NE(nullptr, SolidGrid(2, 2, offset + Vector3(3.0f, 1.0f, 0.0f), true));
        }
        if (c.walker)
        {
            const Vector3 feet = offset + Vector3(2.5f, 2.0f, 0.0f);
            GameObject* walker = gameWorld->CreateObject(WidePath("Walker.lua"), &feet, 0.0f);
            ASSERT_NE(nullptr, walker) << ReadErrorLog();
            ASSERT_TRUE(gameWorld->AddObject(walker));
        }
        const bool destroysItself = c.blasts > 0;
        Frames(ground, 3);
        EXPECT_EQ(c.blasts, Count(L"Blast") - blastsBefore);
        EXPECT_EQ(0, Count(L"Left"));
        if (!destroysItself)
        {
            EXPECT_EQ(PlaceableObject::Intact, mine->GetHealthState());
        }
    }
}

TEST_F(StandingExplosiveTest, BrokenByDamageOrDismantledItLeavesItsObjectAndRemovedNothing)
{
    struct Case
    {
        const char* name;
        int32_t mode;
        bool leavesObject;
        int left;
    };
    const Case cases[] = {
        {"shot to pieces", PlaceableObject::BreakDamage, true, 1},
        {"dismantled", PlaceableObject::BreakDismantle, true, 1},
        {"shot, nothing to leave", PlaceableObject::BreakDamage, false, 0},
        {"removed outright", PlaceableObject::BreakRemove, true, 0},
        {"displaced", PlaceableObject::BreakDisplaced, true, 0},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlockGridObject* ground = SolidGrid(6, 3, Vector3(x, 0.0f, 0.0f), false, 1);
        x += 40.0f;
        ASSERT_NE(nullptr, ground);
        const int before = Count(L"Left");
        StandingExplosive* mine = PlaceMine(MineFile(c.leavesObject ? "Mine.lua" : "EmptyMine.lua", false, c.leavesObject), ground);
        ASSERT_NE(nullptr, mine);
        Frames(ground, 1);
        mine->Break(c.mode);
        Frames(ground, 1);
        EXPECT_EQ(c.left, Count(L"Left") - before);
        EXPECT_EQ(0, Count(L"Blast"));
    }
}

TEST_F(StandingExplosiveTest, ARepairableMineGoesOffOnceAndItsWreckLeavesNothing)
{
    BlockGridObject* ground = SolidGrid(6, 3, Vector3(0.0f, 0.0f, 0.0f), false, 1);
    ASSERT_NE(nullptr, ground);
    StandingExplosive* mine = PlaceMine(MineFile("RepairableMine.lua", true, true), ground);
    ASSERT_NE(nullptr, mine);
    Frames(ground, 1);
    ASSERT_NE(nullptr, SolidGrid(2, 2, Vector3(3.0f, 1.0f, 0.0f), true));
    Frames(ground, 3);
    ASSERT_EQ(1, Count(L"Blast"));
    // The wreck stays on its grid, to be repaired.
    EXPECT_EQ(ground, mine->GetGrid());
    EXPECT_NE(PlaceableObject::Intact, mine->GetHealthState());
    EXPECT_TRUE(mine->IsSpent());

    // A second ship coming against the wreck sets nothing off, and shooting the wreck
    // leaves no explosive behind: it went off already.
    ASSERT_NE(nullptr, SolidGrid(2, 2, Vector3(0.0f, 1.2f, 0.0f), true));
    Frames(ground, 3);
    EXPECT_EQ(1, Count(L"Blast"));
    mine->Break(PlaceableObject::BreakDamage);
    Frames(ground, 1);
    EXPECT_EQ(0, Count(L"Left"));
}
