#pragma once
// Placeables built from object files the test writes, put on bare grids of the test's
// world, with a loot spawner that counts what it is asked for and a player that may hold
// a repair item.

#include "../Island/GridTestSupport.h"

#include "Core/Math/AABB.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/WorldLoot.h"
#include "Game/World/WorldPlayer.h"

#include <string>

class CountingWorldLoot : public WorldLoot
{
public:
    void SpawnLoot(const wchar_t* sourceName, const Vector3& position) override
    {
        ++calls;
        lastSource = sourceName;
        lastPosition = position;
    }
    int calls = 0;
    std::wstring lastSource;
    Vector3 lastPosition;
};

class PlaceableTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        WorldLoot::Register(&loot);
    }
    void TearDown() override
    {
        WorldLoot::Register(nullptr);
        GridWorldTest::TearDown();
    }

    // An object file with the required keys, empty intact (and, when broken, broken)
    // sprite sets and the extra lines given.
    std::string WriteObject(const std::string& name, const std::string& map, int width, int height, bool broken,
                            const std::string& extra = std::string())
    {
        WriteText(name, "objectType = \"PlaceableObject\"\nname = \"Thing\"\nnumCellsX = " + std::to_string(width) +
                            "\nnumCellsY = " + std::to_string(height) + "\nplacementMap = \"" + map +
                            "\"\nisRotatable = false\nisBuildingObject = true\nsprites = {}\n" +
                            (broken ? "brokenSprites = {}\n" : "") + extra);
        return Path(name);
    }

    PlaceableObject* Make(const std::string& file)
    {
        const Vector3 origin;
        return dynamic_cast<PlaceableObject*>(gameWorld->CreateObject(NarrowToWide(file), &origin, 0.0f));
    }

    // Made from the file and placed at the cell of the grid, with the record's hit points.
    PlaceableObject* MakePlaced(BlockGridObject& grid, const std::string& file, const IntVector2& cell,
                                float hitPoints = 100.0f, float brokenHitPoints = 50.0f)
    {
        PlaceableObject* placeable = Make(file);
        if (!placeable)
            return nullptr;
        SharedPlaceableInfo info;
        info.hitPoints = hitPoints;
        info.brokenHitPoints = brokenHitPoints;
        placeable->SetSharedInfo(L"Thing", info);
        placeable->PlaceOnGrid(cell, Vector2(0.0f, 1.0f), &grid, 0.0f, false);
        return placeable;
    }

    static DamageDesc Hit(float amount, bool dismantle = false)
    {
        DamageDesc damage;
        damage.attackType = AttackType_Impact; // taken whole by placeables
        damage.physicalDamage = amount;
        damage.dismantleOnDestroy = dismantle;
        return damage;
    }

    CountingWorldLoot loot;
};
