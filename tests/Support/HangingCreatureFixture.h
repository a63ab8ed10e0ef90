#pragma once
// A physics world with block-grid islands for hanging creatures: the creature's object type,
// a player character, and lurkers written from a table of settings.
//
//   BlockGridObject* roof = MakeIsland({"##########"}, Vector3(0, 20, 0));
//   HangingSettings settings;
//   HangingCreature* lurker = SpawnLurker(settings, Vector3(3, 5, 0));
//   Inert(lurker);                     // its behaviour holds still; the test steers it
//   lurker->StartWeb();
//   FramesAt(60, 1.0f / 60.0f);
//
// The lurker's body is a 1 x 0.8 box (fixture 1), mass 0.8, in the characters' category;
// "sprites" is empty, so nothing is drawn and no animation is waited for.

#include "CharacterWorldFixture.h"

#include "Game/AI/Creatures/HangingCreatureAI.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/HangingCreature.h"
#include "Game/World/ActiveWorld.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

struct HangingSettings
{
    float aliveGravity = 20.0f;
    float deadGravity = 20.0f;
    float onGroundAccel = 40.0f;
    float onGroundMaxSpeed = 4.0f;
    float inAirAccel = 20.0f;
    float inAirMaxSpeedForControl = 4.0f;
    float inAirMaxSpeed = 8.0f;
    float timeBetweenHits = 1.0f;
    float webRayLength = 16.0f;
    float webMaxLength = 8.0f;
    float hangMaxSpeed = 4.0f;
    float anchorY = 0.4f;
    // The AI table's keys (every key of the table; the time keys 0, no sight).
    std::string ai = "changeMoveMinTime = 0, changeMoveMaxTime = 0, returnToIdleTime = 0, maxSightRange = 0,"
                     " idleMoveWeight = 1, moveToTargetStopWeight = 0, moveToTargetForwardWeight = 1,"
                     " moveToTargetBackwardWeight = 0, maxLookForwardAmount = 0, maxLookUpDownAmount = 0,"
                     " minIdleWaitMoveTime = 0, maxIdleWaitMoveTime = 0, minHangingMoveTime = 0,"
                     " maxHangingMoveTime = 0";
    std::string extra;
};

class HangingCreatureWorldTest : public CharacterWorldTest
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
        RegisterBlueprint(types, "HangingCreature", &CreateBlueprint<GameObject, HangingCreature>);
        RegisterBlueprint(types, "PlayerCharacter", &CreateBlueprint<GameObject, PlayerCharacter>);
        WriteText("Player.lua", CharacterWorld::CharacterFile("", "PlayerCharacter"));
        ActiveWorld::SetMain(gameWorld);
        ClearErrorLog();
    }

    void TearDown() override
    {
        if (gameWorld)
        {
            ActiveWorld::ClearMain(gameWorld);
            gameWorld->Clear();
        }
        if (m_ownsScriptSpace)
            GlobalScriptSpace::Destroy();
        CharacterWorldTest::TearDown();
    }

    static std::string LurkerFile(const HangingSettings& s)
    {
        auto f = [](float v) { return std::to_string(v); };
        return "objectType = 'HangingCreature'\nname = 'Lurker'\nCharacterName = 'Lurker'\nmaxHealth = 30\n"
               "maxAirSupply = 3\nidleDangerLevel = 1\naggressiveDangerLevel = 1\naffectedByGas = false\n"
               "deathEvent = 'lurkerDeaths = (lurkerDeaths or 0) + 1'\nsprites = { }\n"
               "groundRaycastLength = 1\naliveGravity = " +
               f(s.aliveGravity) + "\ndeadGravity = " + f(s.deadGravity) + "\nonGroundAccel = " + f(s.onGroundAccel) +
               "\nonGroundMaxSpeed = " + f(s.onGroundMaxSpeed) + "\ninAirAccel = " + f(s.inAirAccel) +
               "\ninAirMaxSpeedForControl = " + f(s.inAirMaxSpeedForControl) + "\ninAirMaxSpeed = " +
               f(s.inAirMaxSpeed) + "\njumpImpulse = 0\ntimeBetweenHits = " + f(s.timeBetweenHits) +
               "\nwebRayLength = " + f(s.webRayLength) + "\nwebMaxLength = " + f(s.webMaxLength) +
               "\nanchorOffset = { 0, " + f(s.anchorY) + ", 0 }\nhangMaxSpeed = " + f(s.hangMaxSpeed) +
               "\ndamage = { attackType = 'Melee', physicalDamage = 7 }\nAI = { " + s.ai + " }\n" + s.extra +
               "\nphysics = { objectType = 'b2_dynamicBody', allowRotation = false, fixtures = {\n"
               "{ shapeType = 'box', fixtureId = 1, halfExtentX = 0.5, halfExtentY = 0.4, density = 1, friction = 0, "
               "collisionCategory = 'Character' } } }\n";
    }

    // A lurker of the settings at the position, added to the world; each has a file of its
    // own (the world keeps the first object made of a file as its prototype).
    HangingCreature* SpawnLurker(const HangingSettings& settings, const Vector3& position)
    {
        const std::string file = "Lurker" + std::to_string(m_files++) + ".lua";
        WriteText(file, LurkerFile(settings));
        HangingCreature* lurker = gameWorld->CreateObjectOfType<HangingCreature>(WidePath(file), &position, 0.0f);
        EXPECT_NE(nullptr, lurker) << ReadErrorLog();
        if (!lurker)
            return nullptr;
        EXPECT_TRUE(gameWorld->AddObject(lurker));
        return lurker;
    }

    // Its behaviour does nothing (the creature still runs its states).
    static void Inert(HangingCreature* lurker)
    {
        if (lurker && lurker->GetAI())
            lurker->GetAI()->SetState(HangingAIState_Unused0);
    }

    PlayerCharacter* SpawnPlayer(const Vector3& feet)
    {
        return dynamic_cast<PlayerCharacter*>(SpawnCharacter(feet, "Player.lua"));
    }

    void FramesAt(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
        {
            manager->Update(dt);
            gameWorld->Update(dt);
        }
    }

    // Holds the body at the position, still, for the frames.
    void HoldAt(PhysicalObject* object, const Vector3& position, int frames, float dt = Dt)
    {
        for (int i = 0; i < frames; ++i)
        {
            object->GetController()->SetPosition(position);
            object->GetController()->SetLinearVelocity(Vector3());
            FramesAt(1, dt);
        }
    }

    static int GlobalInt(const char* name)
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetInt(name, 0, false);
    }

    static DamageDesc Damage(float physical)
    {
        DamageDesc desc;
        desc.attackType = AttackType_Melee;
        desc.physicalDamage = physical;
        return desc;
    }

private:
    bool m_ownsScriptSpace = false;
    int m_files = 0;
};
