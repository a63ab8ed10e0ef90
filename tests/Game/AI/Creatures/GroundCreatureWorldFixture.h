#pragma once
// A physics world with islands drawn as text, a player character and on-ground creatures
// of a test file, for the ground creature AIs and their mechanics. The creatures' AIs can
// be stepped on their own (the creature's movement state stays what the test made it) or
// with the whole world.
//
//   BlockGridObject* island = MakeIsland({std::string(60, '.'), std::string(60, '#')}, Vector3());
//   OnGroundCreature* beast = SpawnCreature(BeastFile("maxSightRange = 30"), Vector3(10, 3, 0));
//   PlayerCharacter* player = SpawnPlayer(Vector3(20, 1, 0));
//   BasiliskAI* ai = AIOf<BasiliskAI>(beast);
//   ai->Update(Dt);

#include "CharacterWorldFixture.h"

#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/World/ActiveWorld.h"
#include "Lua/GlobalScriptSpace.h"

#include <string>

class GroundCreatureWorldTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!GlobalScriptSpace::Find())
        {
            GlobalScriptSpace::Create();
            m_ownsScriptSpace = true;
        }
        BlueprintMap<GameObject>& types = gameWorld->GetFactory().GetObjectTypes();
        RegisterBlueprint(types, "PlayerCharacter", &CreateBlueprint<GameObject, PlayerCharacter>);
        RegisterBlueprint(types, "OnGroundCreature", &CreateBlueprint<GameObject, OnGroundCreature>);
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
        WriteText("Player.lua", CharacterWorld::CharacterFile("", "PlayerCharacter"));
        ActiveWorld::SetMain(gameWorld);
        ClearErrorLog();
    }

    void TearDown() override
    {
        ActiveWorld::ClearMain(gameWorld);
        if (gameWorld)
            gameWorld->Clear();
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        if (m_ownsScriptSpace)
            GlobalScriptSpace::Destroy();
        CharacterWorldTest::TearDown();
    }

    // A beast's object file: a 1.8-unit box body (fixture 1), fronts 2 (left) and 3 (right),
    // the crest 4 on top; creatureExtra adds to the creature's keys, ai to its AI table.
    static std::string BeastFile(const std::string& ai, const std::string& creatureExtra = std::string(),
                                 const char* aiClass = "BasiliskAI")
    {
        return std::string("objectType = 'OnGroundCreature'\nname = 'TestBeast'\nCharacterName = 'Test beast'\nmaxHealth = 50\n"
                           "maxAirSupply = 10\nidleDangerLevel = 1\naggressiveDangerLevel = 2\n"
                           "affectedByGas = false\n"
                           "groundRaycastLength = 2\naliveGravity = -30\ndeadGravity = -30\nonGroundAccel = 60\n"
                           "onGroundMaxSpeed = 6\ninAirAccel = 30\ninAirMaxSpeedForControl = 6\n"
                           "inAirMaxSpeed = 10\njumpImpulse = 600\nmaxJumpHoldTime = 0.2\nmaxJumpWindUpTime = 0\n"
                           "damage = { attackType = 'Melee', physicalDamage = 5 }\n"
                           "sprites = { { name = 'Default', material = '../Data/Materials/Sprite.lua',\n"
                           "  texture = { fileName = '../Data/Materials/Textures/Creatures/Sentinel_Charger.tga',\n"
                           "  paramName = 'uColorMap', useMipmapping = false }, width = 2, height = 2,\n"
                           "  offset = { 0, 0, 0 } } }\n"
                           "physics = { objectType = 'b2_dynamicBody', fixtures = {\n"
                           "  { shapeType = 'box', fixtureId = 1, halfExtentX = 0.9, halfExtentY = 0.9, density = 1,"
                           " friction = 0, restitution = 0 },\n"
                           "  { shapeType = 'box', fixtureId = 2, halfExtentX = 0.1, halfExtentY = 0.5,"
                           " localPosition = { -1, 0 }, density = 0, friction = 0, restitution = 0 },\n"
                           "  { shapeType = 'box', fixtureId = 3, halfExtentX = 0.1, halfExtentY = 0.5,"
                           " localPosition = { 1, 0 }, density = 0, friction = 0, restitution = 0 },\n"
                           "  { shapeType = 'box', fixtureId = 4, halfExtentX = 0.6, halfExtentY = 0.1,"
                           " localPosition = { 0, 1 }, density = 0, friction = 0, restitution = 0 } } }\n") +
               creatureExtra + "\nAI = { objectType = '" + aiClass +
               "', changeMoveMinTime = 1, changeMoveMaxTime = 1, returnToIdleTime = 1, maxSightRange = 30,"
               " inAirMoveToTargetWeight = 0.5, inAirMoveRandomWeight = 0.5, maxFireDist = 15,"
               " maxGoalFireDist = 20, minGoalFireDist = 5, returnToDormantTime = 15,"
               " timeBetweenActivateChecks = 1, idleStopWeight = 1, idleMoveWeight = 1,"
               " moveToTargetStopWeight = 1, moveToTargetForwardWeight = 4, moveToTargetBackwardWeight = 1, " +
               ai + " }\n";
    }

    // A burst pattern that fires at once and goes on for a long time.
    static std::string QuickPattern()
    {
        return "firingPattern = { objectType = 'BurstFiringPattern', minReactTime = 0, maxReactTime = 0,"
               " minBurstTime = 100, maxBurstTime = 100, minWaitToBurstTime = 1, maxWaitToBurstTime = 1,"
               " waitingTrackingSpeedDegsPerSec = 99999, firingTrackingSpeedDegsPerSec = 99999 }";
    }

    // A creature of the file text at the position, added to the world.
    OnGroundCreature* SpawnCreature(const std::string& text, const Vector3& position)
    {
        const std::string name = "Beast" + std::to_string(m_fileCount++) + ".lua";
        WriteText(name, text);
        OnGroundCreature* creature = gameWorld->CreateObjectOfType<OnGroundCreature>(WidePath(name), &position, 0.0f);
        EXPECT_NE(nullptr, creature) << ReadErrorLog();
        if (creature)
        {
            EXPECT_TRUE(gameWorld->AddObject(creature));
        }
        return creature;
    }

    PlayerCharacter* SpawnPlayer(const Vector3& feet)
    {
        return dynamic_cast<PlayerCharacter*>(SpawnCharacter(feet, "Player.lua"));
    }

    template <typename AI>
    static AI* AIOf(const OnGroundCreature* creature)
    {
        return creature ? dynamic_cast<AI*>(creature->GetAI()) : nullptr;
    }

    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;

private:
    bool m_ownsScriptSpace = false;
    int m_fileCount = 0;
};
