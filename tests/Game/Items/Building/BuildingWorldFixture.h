#pragma once
// The character world of CharacterWorldFixture.h with grids that carry the game's collision
// offset (cells' bodies 2.5 units left of and 0.5 above the cells' centres), which the
// building items' sprite and cursor offsets assume.

#include "CharacterWorldFixture.h"

#include <string>

class BuildingWorldTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Island.lua", GridFile("b2_staticBody"));
        WriteText("MovingIsland.lua", GridFile("b2_kinematicBody"));
    }

    static std::string GridFile(const std::string& body)
    {
        return "objectType = \"BlockGridObject\"\nname = \"Island\"\ncollisionOffset = { -2.5, 0.5, 0 }\n"
               "physics = { objectType = \"" +
               body +
               "\", fixtures = { { shapeType = \"raster\", cellSize = 1, halfExtentX = 0, halfExtentY = 0, "
               "friction = 0.8, restitution = 0 } } }\n";
    }

    // One frame of a held item with the holder aiming at target (the holder's controller
    // is not run, so the aim stays).
    template <typename Item>
    static void Step(Item* item, Character* holder, const Vector3& target)
    {
        holder->GetController()->SetAimTarget(target);
        item->Update(Dt);
    }
};
