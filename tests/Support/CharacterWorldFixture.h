#pragma once
// A physics world with block-grid islands drawn as text and characters with a real body
// of seven fixtures, driven by scripted controllers and stepped at a fixed 1/60 s.
//
//   BlockGridObject* island = MakeIsland({"......", "##==##", "######"}, Vector3(0, 0, 0));
//   Character* character = SpawnCharacter(CellTop(island, 1, 1) + Vector3(0.5f, 0, 0));
//   ScriptedController* input = ScriptedController::AttachTo(character);
//   input->HoldMove(Vector2(1, 0));
//   Frames(60);
//
// Islands and the character's file: CharacterTestFiles.h. An island is a static grid; a
// moving one, and a ship, is kinematic and keeps the velocity the test gives it. Tests
// measure the feet by the body's box, for the test character and other bodies alike.

#include "../Game/GameObject/Island/GridTestSupport.h"
#include "CharacterTestFiles.h"
#include "ScriptedController.h"

#include "Box2D/Box2DController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Creatures/CreatureContactModifier.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <string>
#include <vector>


class CharacterWorldTest : public GridWorldTest
{
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    void SetUp() override
    {
        GridWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        GameEffectManager::Create();
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "Character", &CreateBlueprint<GameObject, Character>);
        Box2DContactListener* contacts = manager->GetContactListener();
        contactModifier = ENGINE_NEW CreatureContactModifier();
        ASSERT_NE(nullptr, contactModifier);
        contacts->AddContactModifier(contactModifier);
        WriteText("Character.lua", CharacterWorld::CharacterFile());
        WriteText("Island.lua", GridFile("b2_staticBody"));
        WriteText("MovingIsland.lua", GridFile("b2_kinematicBody"));
        ClearErrorLog();
    }

    // The characters' models read their animations and images; these managers come before
    // physics in the program's order, so they are brought up with it.
    GameBringUp::Set BringUpSet() const override
    {
        return GridWorldTest::BringUpSet()
            .With(GameBringUp::Entry::TextureManager)
            .With(GameBringUp::Entry::AnimationManager);
    }

    void TearDown() override
    {
        if (gameWorld)
        {
            gameWorld->Clear();
            ReleaseGrids();
            delete gameWorld;
            gameWorld = nullptr;
        }
        if (GameEffectManager::Find())
            GameEffectManager::Destroy();
        GridWorldTest::TearDown();
    }

    // A grid of the rows (see the header) whose bottom-left corner lies at corner; moving
    // makes a kinematic grid. Added to the world; null when it could not be made.
    BlockGridObject* MakeIsland(const std::vector<std::string>& rows, const Vector3& corner, bool moving = false)
    {
        return MakeGrid<BlockGridObject>(rows, corner, moving);
    }
    // An airship of the rows: a kinematic grid (it keeps the velocity the test gives it).
    Airship* MakeShip(const std::vector<std::string>& rows, const Vector3& corner)
    {
        return MakeGrid<Airship>(rows, corner, true);
    }

    template <typename GridType>
    GridType* MakeGrid(const std::vector<std::string>& rows, const Vector3& corner, bool moving)
    {
        GridType* grid = AddGridFromFile<GridType>(moving ? "MovingIsland.lua" : "Island.lua", rows, corner);
        if (!grid)
            return nullptr;
        // Put the grid's bottom-left cell corner at the corner asked for.
        const Vector3 cellCorner = CellCorner(grid, 0, 0);
        grid->SetPosition(grid->GetPosition() + (corner - cellCorner));
        return grid;
    }

    // A resizable grid built from the table of the grid file (in the folder), holding the
    // rows, made at start and added to the world; null, with a failure noted, when it could
    // not be.
    template <typename GridType>
    GridType* AddGridFromFile(const char* gridFile, const std::vector<std::string>& rows, const Vector3& start)
    {
        const std::string name = "IslandBlocks" + std::to_string(m_islandCount++) + ".lua";
        WriteText(name, CharacterWorld::IslandLuaText(rows));
        // Grids are not made from prototypes: built from the file's table, like an area's.
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(WidePath(gridFile).c_str()));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        GridType* grid = ENGINE_NEW GridType(globals);
        EXPECT_NE(nullptr, grid);
        if (!grid)
            return nullptr;
        const GameObjectId id = gameWorld->GetNextId();
        gameWorld->SetNextId(id + 1);
        grid->Initialize(id, gameWorld, &start, 0.0f);
        grid->SetResizable(true);
        EXPECT_TRUE(grid->GetLuaText().LoadFromLuaFile(WidePath(name))) << ReadErrorLog();
        if (!gameWorld->AddObject(grid))
        {
            ADD_FAILURE() << "the world refused the island";
            GameWorld::DiscardObject(grid);
            return nullptr;
        }
        return grid;
    }

    // The world position of the bottom-left corner of a cell (cells count from the bottom).
    static Vector3 CellCorner(const BlockGridObject* grid, int x, int y)
    {
        const Vector3 centre = grid->GetCellCentre(IntVector2(x, y)) + grid->GetCollisionOffset();
        return Vector3(centre.x - 0.5f, centre.y - 0.5f, 0.0f);
    }
    // The middle of the top of a cell: where feet stand on it.
    static Vector3 CellTop(const BlockGridObject* grid, int x, int y)
    {
        return CellCorner(grid, x, y) + Vector3(0.5f, 1.0f, 0.0f);
    }

    // A character of the file (the test's CharacterFile by default) whose feet stand just
    // above feet, with a scripted controller; added to the world.
    Character* SpawnCharacter(const Vector3& feet, const std::string& file = "Character.lua")
    {
        const Vector3 position(feet.x, feet.y + FeetToCentre + 0.02f, 0.0f);
        Character* character = gameWorld->CreateObjectOfType<Character>(WidePath(file), &position, 0.0f);
        EXPECT_NE(nullptr, character) << ReadErrorLog();
        if (!character)
            return nullptr;
        ScriptedController* input = ScriptedController::AttachTo(character);
        EXPECT_NE(nullptr, input);
        EXPECT_TRUE(gameWorld->AddObject(character));
        return character;
    }

    static ScriptedController* InputOf(const Character* character)
    {
        return character ? dynamic_cast<ScriptedController*>(character->GetController()) : nullptr;
    }

    // One frame: the physics step, then the world's update.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            manager->Update(Dt);
            gameWorld->Update(Dt);
        }
    }
    // Frames until the test holds (true) or the count runs out (false).
    template <typename Test>
    bool FramesUntil(int count, Test test)
    {
        for (int i = 0; i < count; ++i)
        {
            if (test())
                return true;
            Frames(1);
        }
        return test();
    }

    // The bottom of the body's box: the feet, whatever the body's origin.
    static float Feet(const Character* character) { return character->GetAABB().min.y; }

    static b2Body* BodyOf(const PhysicalObject* object)
    {
        Box2DController* controller = object ? dynamic_cast<Box2DController*>(object->GetController()) : nullptr;
        return controller ? controller->GetBody() : nullptr;
    }
    // The fixture of the id, or null.
    static b2Fixture* FixtureOf(const PhysicalObject* object, int id)
    {
        b2Body* body = BodyOf(object);
        for (b2Fixture* fixture = body ? body->GetFixtureList() : nullptr; fixture; fixture = fixture->GetNext())
            if (static_cast<int>(fixture->GetUserData().pointer & 0xFFFFu) == id)
                return fixture;
        return nullptr;
    }
    // Whether the fixture of the id is switched off (its contacts are not solved).
    static bool IsFixtureDisabled(const PhysicalObject* object, int id)
    {
        b2Fixture* fixture = FixtureOf(object, id);
        return fixture && (fixture->GetUserData().pointer >> 16) != 0;
    }

    // The body's origin lies at its feet.
    static constexpr float FeetToCentre = 0.0f;

    CreatureContactModifier* contactModifier = nullptr;

private:
    static std::string GridFile(const char* bodyType)
    {
        return std::string("objectType = \"BlockGridObject\"\nname = \"Island\"\nsimulateFakeMovement = false\n"
                           "physics = { objectType = \"") +
               bodyType +
               "\", fixtures = { { shapeType = \"raster\", cellSize = 1, halfExtentX = 0, halfExtentY = 0, "
               "friction = 0.8, restitution = 0 } } }\n";
    }

    int m_islandCount = 0;
};
