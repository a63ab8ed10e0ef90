/*
 * Writes squid, tentacle and hulk files as Lua text and has the game world build squids from them,
 * with helpers for the area around a squid and for hits on it. SetUp registers the object types
 * and installs the AI registry before any spawn, because the files name those classes by string.
 * SpawnSquid writes the text of SquidFile, which points at the animation and hulk files SetUp has
 * already written. The fixture ids in that text are the ones FixtureOf looks up, so both sides
 * must keep the same numbers. TearDown detaches the area and the registry before the base fixture
 * ends.
 */
#pragma once
// A physics world for giant squids: the squid AI registry installed, the squid and airship
// classes, test tentacle animations (the strike plays 4 frames at 10 a second, once) and
// the two hulk files where the game names them (each named by its file).
//
//   GiantSquid* squid = SpawnSquid(Vector3(0, 50, 0), angle);
//   WorldArea* area = MakeArea(40, 20);   // the current area, its corner at the origin
//
// The squid is 8 long (the shell, fixture 2, at +x; the head 1) with its mouth (3), inner
// (4) and outer (5) tentacle sensors trailing behind, and a NormalSquidAI of the defaults.

#include "OnGroundCreatureFixture.h"

#include "Box2D/Box2DController.h"
#include "Box2D/ContactReport.h"
#include "Game/AI/Creatures/NormalSquidAI.h"
#include "Game/AI/Creatures/SquidAI.h"
#include "Game/GameObject/Creatures/GiantSquid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <string>
#include <vector>

class GiantSquidWorldTest : public OnGroundCreatureWorldTest
{
protected:
    void SetUp() override
    {
        OnGroundCreatureWorldTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below could use a world that was never made.
        if (HasFatalFailure())
            return;
        CreatureBehaviourClasses::RegisterSquidClasses(squidAIs);
        // The game is handed a pointer to this fixture's own member, so TearDown has to replace it
        // with null before the fixture is destroyed.
        CreatureBehaviourClasses::InstallSquidAIs(&squidAIs);
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "GiantSquid",
                          &CreateBlueprint<GameObject, GiantSquid>);
        // The hulk files carry objectType 'Airship', so this name must be registered before one of
        // them is loaded.
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "Airship", &CreateBlueprint<GameObject, Airship>);
        WriteText("Tentacles.lua", AnimationFile());
        // Hulks are made anew from their files each time: they lie where the game names them.
        const std::string hulks = DataSubfolder("Objects/AirShips/CorpseShips");
        // The two hulks differ only in name, which lets a test tell from the object which of the
        // two files was used.
        TestSupport::WriteFileBytes(hulks + "/SquidShip.lua", HulkFile("SquidHulk"));
        TestSupport::WriteFileBytes(hulks + "/SquidShipFlip.lua", HulkFile("SquidHulkFlipped"));
        // What setting up logged is dropped, so the log that SpawnSquid prints on failure starts
        // from here.
        ClearErrorLog();
    }

    // Runs even when SetUp failed part way, hence the null check on the world. The area is
    // detached while the world still exists, and the base teardown comes last.
    void TearDown() override
    {
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        CreatureBehaviourClasses::InstallSquidAIs(nullptr);
        OnGroundCreatureWorldTest::TearDown();
    }

    // Rest and drawn in loop; the strike runs 4 frames at 10 a second, once.
    static std::string AnimationFile()
    {
        std::string text = "Animations = {\n";
        // Writes keys 1, 2 and 4 only, leaving 3 out. Key 2 is the strike: 4 frames at 10 a second
        // last 0.4 seconds and do not loop, while the other two hold a single looping frame.
        for (int i : {1, 2, 4})
            text += "[" + std::to_string(i) +
                    "] = { colorMap = { value = '../Data/Materials/Textures/Placeables/Placeable_crate.tga', "
                    "useMipmapping = false }, maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = " +
                    (i == 2 ? "4" : "1") + ", framesPerSecond = 10, looping = " + (i == 2 ? "false" : "true") +
                    ", frameWidth = 8 },\n";
        return text + "}\n";
    }

    // The static body keeps a hulk where it is placed, as gravity and contacts do not move it.
    static std::string HulkFile(const std::string& name)
    {
        return "objectType = 'Airship'\nname = '" + name +
               "'\nisCorpse = true\nmaxBlocksX = 4\nmaxBlocksY = 2\n"
               "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'raster', cellSize = 1, "
               "halfExtentX = 0, halfExtentY = 0, collisionCategory = 'Ship' } } }\n";
    }

    // One entry of the sprites table. It ends in a comma so that entries can be joined directly,
    // and it isn't static because Path depends on the running test's folder.
    std::string Tentacle(const char* name) const
    {
        return "{ name = '" + std::string(name) +
               "', material = '../Data/Materials/Sprite.lua', texture = { fileName = "
               "'../Data/Materials/Textures/Placeables/Placeable_crate.tga', paramName = 'uColorMap', "
               "useMipmapping = false }, animationConfig = '" +
               Path("Tentacles.lua") + "', startAnimation = 1, width = 4, height = 2, alphaRef = 0.5 },\n";
    }

    // A squid 8 long (the shell at +x) with its tentacles' sensors trailing behind.
    std::string SquidFile(const std::string& extra) const
    {
        // Since the file is a run of Lua assignments, a key repeated in extra replaces the value
        // above it: "maxHealth = 5" would win over 100. The physics table comes after extra and so
        // can't be replaced that way. Along x the sensors overlap: the mouth covers -5 to -3, the
        // inner tentacles -8 to -4 and the outer ones -11 to -5, so something at -4.5 lies within
        // both the mouth's and the inner span.
        return "objectType = 'GiantSquid'\nname = 'GiantSquid'\nCharacterName = 'GiantSquid'\nmaxHealth = 100\n"
               "maxAirSupply = 3\nidleDangerLevel = 1\naggressiveDangerLevel = 4\naffectedByGas = false\n"
               "corpseFile = '../Data/Objects/AirShips/CorpseShips/SquidShip.lua'\n"
               "corpseFileFlipped = '../Data/Objects/AirShips/CorpseShips/SquidShipFlip.lua'\n"
               "shellChargeMinImpuse = 10\nshellChargeMaxImpuse = 110\nshellChargeMaxDamage = 50\n"
               "shellChargePercentAlongTail = 0.9\nthrustLinearDamping = 0\nthrustVelocity = 20\nmaxThrustTime = 6\n"
               "boundaryTurnAroundDist = 10\nheadFixtureId = 1\nshellFixtureId = 2\nmouthTentaclesFixtureId = 3\n"
               "innerTentacleFixtureId = 4\nouterTentacleFixtureId = 5\n"
               "sprites = {\n" +
               Tentacle("InnerTentacle") + Tentacle("OuterTentacle") +
               "}\nAI = { objectType = 'NormalSquidAI', changeMoveMinTime = 3, changeMoveMaxTime = 8, "
               "returnToIdleTime = 20, maxSightRange = 150, moveRandomWeight = 0.5, minThrustDist = 40, "
               "maxGoalAttackDist = 10, minGoalAttackDist = 1, minTimeBetweenTentacleStrikes = 1, "
               "maxTimeBetweenTentacleStrikes = 2 }\n" +
               extra +
               "\nphysics = { objectType = 'b2_dynamicBody', fixtures = {\n"
               "{ fixtureId = 1, shapeType = 'box', halfExtentX = 3, halfExtentY = 2, density = 1, "
               "collisionCategory = 'Character' },\n"
               "{ fixtureId = 2, shapeType = 'box', localPosition = { 3.5, 0 }, halfExtentX = 0.5, halfExtentY = 2, "
               "density = 1, collisionCategory = 'Character' },\n"
               "{ fixtureId = 3, shapeType = 'box', localPosition = { -4, 0 }, halfExtentX = 1, halfExtentY = 1, "
               "sensor = true, collisionCategory = 'Character' },\n"
               "{ fixtureId = 4, shapeType = 'box', localPosition = { -6, 0 }, halfExtentX = 2, halfExtentY = 1, "
               "sensor = true, collisionCategory = 'Character' },\n"
               "{ fixtureId = 5, shapeType = 'box', localPosition = { -8, 0 }, halfExtentX = 3, halfExtentY = 2, "
               "sensor = true, collisionCategory = 'Character' },\n"
               "} }\n";
    }

    GiantSquid* SpawnSquid(const Vector3& position, float rotation = 0.0f)
    {
        // Gives Squid0.lua, Squid1.lua and so on, so a later squid never overwrites or shares the
        // file of an earlier one.
        const std::string file = "Squid" + std::to_string(m_squidFiles++) + ".lua";
        WriteText(file, SquidFile(""));
        GiantSquid* squid = gameWorld->CreateObjectOfType<GiantSquid>(WidePath(file), &position, rotation);
        // This check doesn't stop the test: null is still returned after a failed creation, so
        // callers should test the pointer before using it.
        EXPECT_NE(nullptr, squid) << ReadErrorLog();
        if (squid)
        {
            EXPECT_TRUE(gameWorld->AddObject(squid));
        }
        return squid;
    }

    WorldArea* MakeArea(int w, int h)
    {
        // Builds h rows of w characters, so MakeArea(40, 20) passes 20 strings of 40 dots. Neither
        // size may be negative, as it would turn into a huge unsigned length.
        WorldArea* area = MakeGrid<WorldArea>(std::vector<std::string>(h, std::string(w, '.')), Vector3(), false);
        EXPECT_NE(nullptr, area);
        gameWorld->SetCurrentArea(area);
        return area;
    }

    // A hit that carries only the attacker's id and the fixture struck. A null attacker gives
    // InvalidGameObjectId, and the default fixture 0 matches none of the squid's ids, which run
    // from 1 to 5.
    static HitInfo From(const GameObject* attacker, int32_t fixture = 0)
    {
        HitInfo hit;
        hit.attackerId = attacker ? attacker->GetId() : InvalidGameObjectId;
        hit.hitFixtureId = fixture;
        return hit;
    }

    // Null when the controller is not a Box2DController or no fixture has the id; the squid itself
    // must not be null.
    static b2Fixture* FixtureOf(const GiantSquid* squid, int32_t id)
    {
        Box2DController* controller = dynamic_cast<Box2DController*>(squid->GetController());
        // The id sits in the low 16 bits of the user data and is read as signed: 0x00020003 gives
        // 3 and 0xFFFF gives -1. Higher bits are ignored.
        for (b2Fixture* f = controller ? controller->GetBody()->GetFixtureList() : nullptr; f; f = f->GetNext())
            if (static_cast<int16_t>(f->GetUserData().pointer & 0xFFFFu) == id)
                return f;
        return nullptr;
    }

    // Must outlive its installation, since the game refers to it by pointer from SetUp until
    // TearDown.
    BlueprintMap<SquidAI> squidAIs;

private:
    int m_squidFiles = 0;
};
