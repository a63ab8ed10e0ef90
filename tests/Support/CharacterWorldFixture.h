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
// Island text: rows from the top, one character a cell: '#' stone brick, 'd' dirt, 'g'
// island dirt (grass under open air), 'm' steel plate, 'w' wood, 'b' meat, '=' wooden
// platform, '.' empty. An island is a static grid; a moving one, and a ship, is kinematic
// and keeps the velocity the test gives it.
//
// The character's file is CharacterFile() (written into the test's folder): the creature's
// and the character's keys, the male avatar's model, and a body of seven fixtures
// whose centre lies 1.4 above the feet: 0 and 1 the upper and lower half of the standing
// body (1 the feet), 4 and 5 those of the crouching body (5 the feet, its top at the
// centre), 2 and 3 sensors left alone, 6 the headroom sensor over the crouched body.

#include "../Game/GameObject/Island/GridTestSupport.h"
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

#include <map>
#include <string>
#include <vector>

namespace CharacterWorld
{
// The body of the test character: the fixture tables of the seven fixtures (Lua text). The
// default density gives the player's mass (about 17.6).
inline std::string SevenFixtures(const char* category = "Player", float density = 3.5f)
{
    const std::string common = std::string(", friction = 0.4, restitution = 0, collisionCategory = \"") + category + "\"";
    const std::string d = std::to_string(density);
    return "{ shapeType = \"box\", fixtureId = 0, halfExtentX = 0.6, halfExtentY = 0.7, localPosition = { 0, 2.1 }, "
           "density = " + d + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 1, halfExtentX = 0.6, halfExtentY = 0.7, localPosition = { 0, 0.7 }, "
           "density = " + d + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 2, halfExtentX = 0.4, halfExtentY = 0.4, localPosition = { 0, 0.9 }, "
           "density = 0, disableCollisionResponse = true" + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 3, halfExtentX = 0.4, halfExtentY = 0.4, localPosition = { 0, 0.5 }, "
           "density = 0, disableCollisionResponse = true" + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 4, halfExtentX = 0.6, halfExtentY = 0.35, localPosition = { 0, 1.05 }, "
           "density = " + d + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 5, halfExtentX = 0.6, halfExtentY = 0.35, localPosition = { 0, 0.35 }, "
           "density = " + d + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 6, halfExtentX = 0.5, halfExtentY = 0.65, localPosition = { 0, 2.1 }, "
           "density = 0, disableCollisionResponse = true" + common + " },\n";
}

// A character's object file of class objectType, with extra lines put before the body.
inline std::string CharacterFile(const std::string& extra = std::string(), const char* objectType = "Character",
                                 float density = 3.5f)
{
    return std::string("objectType = \"") + objectType + "\"\nname = \"Walker\"\nCharacterName = \"Walker\"\n"
           "maxHealth = 100\nmaxAirSupply = 3\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n"
           "controller = \"\"\ncollisionHeight = 2.8\ncenterSegmentName = \"Torso\"\ncharacterReverseClimbingDepth = 0\n"
           "groundRaycastLength = 1\njumpImpulse = 275\nlegAnimHoldTime = 0.2\ncollisionFilterCategory = \"Player\"\n"
           "runForwardStartFrame = 0\nrunBackwardStartFrame = 0\nrunAnimMaxSpeed = 60\nrunAnimMinSpeedMult = 0.1\n"
           "runAnimMaxSpeedMult = 1\ncrouchForwardStartFrame = 0\ncrouchBackwardStartFrame = 0\n"
           "crouchAnimMaxSpeed = 30\ncrouchAnimMinSpeedMult = 0.1\ncrouchAnimMaxSpeedMult = 1\n"
           "gaspingForAirSound = \"\"\ninventory = { }\n"
           "characterType = \"MaleAvatar\"\ntorsoConfig = \"../Data/Animations/Avatar/MaleAvatar/Torso.lua\"\n"
           "legsConfig = \"../Data/Animations/Avatar/MaleAvatar/Legs.lua\"\ncharacterModelOffset = {0, 0, 0}\n"
           "characterDefaultAimOffset = 0.2\nskinColour = {1, 0.85, 0.7, 1}\nhairColour = {0.35, 0.2, 0.1, 1}\n" +
           extra +
           "\nphysics = { objectType = \"b2_dynamicBody\", allowRotation = false, forceOfGravity = -70,\n"
           "fixtures = {\n" +
           SevenFixtures("Player", density) + "} }\n";
}

// The block type name of an island text character; null for empty and characters outside
// the legend.
inline const char* BlockOfChar(char c)
{
    switch (c)
    {
    case '#': return "StoneBrickType";
    case 'd': return "DirtType";
    case 'g': return "IslandDirt1Type";
    case 'm': return "SteelPlateType";
    case 'w': return "WoodType";
    case 'b': return "MeatBlockType";
    case '=': return "WoodPlatformType";
    default: return nullptr;
    }
}

// The block Lua text of the rows (the top row first).
inline std::string IslandLuaText(const std::vector<std::string>& rows)
{
    const int height = static_cast<int>(rows.size());
    int width = 0;
    for (const std::string& row : rows)
        width = std::max(width, static_cast<int>(row.size()));
    std::map<std::string, std::string> coords;
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
        {
            const char* type = BlockOfChar(rows[r][x]);
            if (type)
                coords[type] += std::to_string(x) + ", " + std::to_string(height - 1 - r) + ", ";
        }
    std::string text = "gridWidth = " + std::to_string(width) + "\ngridHeight = " + std::to_string(height) +
                       "\nlocalGridCenter = {" + std::to_string(0.5f * width) + ", " + std::to_string(0.5f * height) +
                       ", 0}\n\nBlocks2 =\n{\n";
    for (const auto& entry : coords)
        text += std::string("  { foreground = \"") + entry.first +
                "\", background = \"BackgroundEmptyType\", isIsland = false, isRevealed = true, coords = { " +
                entry.second + "} },\n";
    text += "}\n";
    return text;
}
} // namespace CharacterWorld

class CharacterWorldTest : public GridWorldTest
{
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    void SetUp() override
    {
        GridWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        // The characters' models read their animations and images.
        bringUp.Start(GameBringUp::Set()
                          .With(GameBringUp::Entry::TextureManager)
                          .With(GameBringUp::Entry::AnimationManager));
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

    void TearDown() override
    {
        if (gameWorld)
        {
            gameWorld->Clear();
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
        const std::string name = "IslandBlocks" + std::to_string(m_islandCount++) + ".lua";
        WriteText(name, CharacterWorld::IslandLuaText(rows));
        // Grids are not made from prototypes: built from the file's table, like an area's.
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(WidePath(moving ? "MovingIsland.lua" : "Island.lua").c_str()));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        GridType* grid = ENGINE_NEW GridType(globals);
        EXPECT_NE(nullptr, grid);
        if (!grid)
            return nullptr;
        const GameObjectId id = gameWorld->GetNextId();
        gameWorld->SetNextId(id + 1);
        grid->Initialize(id, gameWorld, &corner, 0.0f);
        grid->SetResizable(true);
        EXPECT_TRUE(grid->LoadFromLuaFile(WidePath(name))) << ReadErrorLog();
        if (!gameWorld->AddObject(grid))
        {
            ADD_FAILURE() << "the world refused the island";
            GameWorld::DiscardObject(grid);
            return nullptr;
        }
        // Put the grid's bottom-left cell corner at the corner asked for.
        const Vector3 cellCorner = CellCorner(grid, 0, 0);
        grid->SetPosition(grid->GetPosition() + (corner - cellCorner));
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
        return std::string("objectType = \"BlockGridObject\"\nname = \"Island\"\nphysics = { objectType = \"") +
               bodyType +
               "\", fixtures = { { shapeType = \"raster\", cellSize = 1, halfExtentX = 0, halfExtentY = 0, "
               "friction = 0.8, restitution = 0 } } }\n";
    }

    int m_islandCount = 0;
};
