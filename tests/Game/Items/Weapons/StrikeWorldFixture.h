#pragma once
// A world for the weapons that strike what lies in front of their wielder: islands whose
// cells sit where the game's grids put them (their bodies 2.5 units left of and 0.5 above
// the cell centres), lined up on the wielder's aim point, and test characters standing in
// for targets. The wielder floats where it was made: the tests update the weapon alone and
// step no physics, so nothing moves between a position read and a strike.
//
//   Character* wielder = SpawnCharacter(Vector3(0, 20, 0));
//   const Vector3 origin = wielder->GetAimPoint();
//   // "#" one cell right of the aim point, "=" two cells left of it:
//   BlockGridObject* row = MakeRowAt(origin, "=.?#", 2);

#include "CharacterWorldFixture.h"

#include "Game/GameObject/Character/CharacterController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/Items/InventoryItem.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

class StrikeWorldTest : public CharacterWorldTest
{
protected:
    using Cell = std::pair<int, int>;

    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("GameIsland.lua",
                  "objectType = \"BlockGridObject\"\nname = \"Island\"\ncollisionOffset = { -2.5, 0.5, 0 }\n"
                  "physics = { objectType = \"b2_staticBody\", fixtures = { { shapeType = \"raster\", cellSize = 1, "
                  "halfExtentX = 0, halfExtentY = 0, friction = 0.8, restitution = 0 } } }\n");
    }

    // An island of the game's grid file holding the rows (CharacterTestFiles.h), whose cell
    // (column, row) has its body's centre at centre.
    BlockGridObject* MakeIslandAt(const std::vector<std::string>& rows, const Vector3& centre, int column, int row)
    {
        BlockGridObject* grid = AddGridFromFile<BlockGridObject>("GameIsland.lua", rows, Vector3(0.0f, 0.0f, 0.0f));
        if (!grid)
            return nullptr;
        grid->SetPosition(grid->GetPosition() + (centre - BodyCentre(grid, column, row)));
        return grid;
    }

    // A one-row island whose cell of the given column lies at the aim point.
    BlockGridObject* MakeRowAt(const Vector3& origin, const std::string& row, int originColumn)
    {
        return MakeIslandAt({row}, origin, originColumn, 0);
    }

    static Vector3 BodyCentre(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetCellCentre(IntVector2(x, y)) + grid->GetCollisionOffset();
    }

    static float HitPoints(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetBlockHitPoints(IntVector2(x, y));
    }

    // The cells that lost hit points since the snapshot.
    static std::set<Cell> Damaged(const BlockGridObject* grid, const std::vector<float>& before)
    {
        std::set<Cell> cells;
        for (int y = 0; y < grid->GetHeight(); ++y)
            for (int x = 0; x < grid->GetWidth(); ++x)
                if (HitPoints(grid, x, y) < before[static_cast<size_t>(y * grid->GetWidth() + x)])
                    cells.insert(Cell(x, y));
        return cells;
    }
    static std::vector<float> Snapshot(const BlockGridObject* grid)
    {
        std::vector<float> points;
        for (int y = 0; y < grid->GetHeight(); ++y)
            for (int x = 0; x < grid->GetWidth(); ++x)
                points.push_back(HitPoints(grid, x, y));
        return points;
    }

    // The cells of the grid that carry the mark.
    static std::set<Cell> Marked(const BlockGridObject* grid)
    {
        std::set<Cell> cells;
        for (int y = 0; y < grid->GetHeight(); ++y)
            for (int x = 0; x < grid->GetWidth(); ++x)
                if (grid->GetBlockInstance(IntVector2(x, y)).IsMarked())
                    cells.insert(Cell(x, y));
        return cells;
    }

    // Writes the aim of the character's controller (which the tests do not update).
    static void Aim(Character* character, const Vector3& target, int32_t mode = AimSolid, float distance = 0.0f,
                    int32_t objectId = -1, int16_t placeable = -1, int cellX = -1, int cellY = -1)
    {
        CharacterController* controller = character->GetController();
        ASSERT_NE(nullptr, controller);
        controller->SetAimTarget(target);
        controller->SetAimingMode(mode);
        controller->SetTargetDistance(distance);
        controller->SetTargetObjectId(objectId);
        controller->SetTargetPlaceableIndex(placeable);
        controller->SetTargetCell(cellX, cellY);
    }

    // A target character whose feet stand at feet; its body is not stepped.
    Character* SpawnTarget(const Vector3& feet)
    {
        Character* target = SpawnCharacter(feet);
        if (target)
            target->SetPosition(Vector3(feet.x, feet.y, 0.0f));
        return target;
    }
};

// Reads the record "setup = { <record><fields> }" into a weapon's setup info.
template <class SetupInfo>
SetupInfo ReadStrikeSetup(const std::string& record, const std::string& fields)
{
    ScriptSpace space;
    const std::string text = "setup = { " + record + fields + " }\n";
    EXPECT_EQ(0, space.RunString(text.c_str()));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    EXPECT_TRUE(globals.GetTable("setup", table));
    SetupInfo setup;
    setup.Load(table);
    return setup;
}

// A wielder floating 40 units up in the strike world, its aim point at origin, and the
// weapon it is armed with (ArmWith), put away and deleted after the test.
template <class Item, class SetupInfo>
class ArmedStrikeTest : public StrikeWorldTest
{
protected:
    void SetUp() override
    {
        StrikeWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        wielder = SpawnCharacter(Vector3(0.0f, 40.0f, 0.0f));
        ASSERT_NE(nullptr, wielder);
        Frames(1);
        origin = wielder->GetAimPoint();
        ClearErrorLog();
    }

    void TearDown() override
    {
        if (armed && wielder)
            armed->Unequip(wielder);
        delete armed;
        armed = nullptr;
        StrikeWorldTest::TearDown();
    }

    // A new weapon of the name with the setup, equipped by the wielder; null when it could
    // not be made.
    Item* ArmWith(const wchar_t* name, const SetupInfo& setup)
    {
        armed = ENGINE_NEW Item(name, InventorySetupInfo());
        EXPECT_NE(nullptr, armed);
        if (!armed)
            return nullptr;
        armed->ApplySetupInfo(setup);
        armed->Equip(wielder);
        return armed;
    }

    Character* wielder = nullptr;
    Item* armed = nullptr;
    Vector3 origin;
};
