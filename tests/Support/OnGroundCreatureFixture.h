#pragma once
// A physics world with block-grid islands for on-ground creatures: the creature behaviour
// registries with a scripted AI the test steers, a loot drop that counts, a death event
// that counts, and beasts written from a table of settings.
//
//   BlockGridObject* island = MakeIsland({"##########"}, Vector3(0, 0, 0));
//   OnGroundCreature* beast = SpawnBeast(BeastSettings(), Vector3(3, 4, 0));
//   ScriptedCreatureAI* ai = AIOf(beast);
//   ai->target = player;
//   FramesAt(48, 1.0f / 48.0f);
//
// The beast's body is a 2 x 1 box (fixture 1) with a front on each side (2 left, 3 right),
// mass 2, in the living creatures' category.

#include "CharacterWorldFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/WorldLoot.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>
#include <vector>

// An AI that does what the test sets: it counts its resets and updates, targets one object
// and is aggressive on request. "tag" tells instances apart.
class ScriptedCreatureAI : public OnGroundCreatureAI
{
public:
    explicit ScriptedCreatureAI(ScriptTableAccessor& table)
    {
        tag = table.GetInt("tag", 0, false);
        aggressive = table.GetBool("aggressive", false, false);
    }
    OnGroundCreatureAI* Clone() const override { return ENGINE_NEW ScriptedCreatureAI(*this); }
    void Reset() override { ++resets; }
    void Update(float) override { ++updates; }
    bool IsTargeting(const GameObject* object) const override { return object && object == target; }
    bool IsAggressive() const override { return aggressive; }

    int tag = 0;
    bool aggressive = false;
    const GameObject* target = nullptr;
    int resets = 0;
    int updates = 0;

private:
    // A copy keeps the settings and starts afresh.
    ScriptedCreatureAI(const ScriptedCreatureAI& other)
        : OnGroundCreatureAI(other), tag(other.tag), aggressive(other.aggressive)
    {
    }
};

class CountingLoot : public WorldLoot
{
public:
    void SpawnLoot(const wchar_t* sourceName, const Vector3& position) override
    {
        drops.push_back(sourceName ? sourceName : L"");
        positions.push_back(position);
    }
    std::vector<std::wstring> drops;
    std::vector<Vector3> positions;
};

// The movement settings of a beast's file.
struct BeastSettings
{
    float aliveGravity = -20.0f;
    float deadGravity = -20.0f;
    float onGroundAccel = 40.0f;
    float onGroundMaxSpeed = 5.0f;
    float inAirAccel = 20.0f;
    float inAirMaxSpeedForControl = 5.0f;
    float inAirMaxSpeed = 10.0f;
    float jumpImpulse = 20.0f;
    float maxJumpHoldTime = 0.3f;
    float maxJumpWindUpTime = 0.0f;
    bool canFly = false;
    bool allowOnGround = true;
    bool allowDeathRotation = false;
    std::string extra;
};

class OnGroundCreatureWorldTest : public CharacterWorldTest
{
protected:
    static constexpr float Dt48 = 1.0f / 48.0f;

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
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        RegisterBlueprint(ais, "ScriptedCreatureAI", &CreateBlueprint<OnGroundCreatureAI, ScriptedCreatureAI>);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "PlayerCharacter",
                          &CreateBlueprint<GameObject, PlayerCharacter>);
        WriteText("Player.lua", CharacterWorld::CharacterFile("", "PlayerCharacter"));
        WorldLoot::Register(&loot);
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
        WorldLoot::Register(nullptr);
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        if (m_ownsScriptSpace)
            GlobalScriptSpace::Destroy();
        CharacterWorldTest::TearDown();
    }

    // The text of a beast's file.
    static std::string BeastFile(const BeastSettings& s, const std::string& name = "Beast")
    {
        auto f = [](float v) { return std::to_string(v); };
        auto b = [](bool v) { return std::string(v ? "true" : "false"); };
        return "objectType = 'OnGroundCreature'\nname = '" + name + "'\nCharacterName = '" + name +
               "'\nmaxHealth = 50\nmaxAirSupply = 3\nidleDangerLevel = 1\naggressiveDangerLevel = 2\n"
               "affectedByGas = false\ndeathEvent = 'beastDeaths = (beastDeaths or 0) + 1'\n"
               "sprites = { }\ngroundRaycastLength = 1.5\naliveGravity = " +
               f(s.aliveGravity) + "\ndeadGravity = " + f(s.deadGravity) + "\nonGroundAccel = " + f(s.onGroundAccel) +
               "\nonGroundMaxSpeed = " + f(s.onGroundMaxSpeed) + "\ninAirAccel = " + f(s.inAirAccel) +
               "\ninAirMaxSpeedForControl = " + f(s.inAirMaxSpeedForControl) + "\ninAirMaxSpeed = " +
               f(s.inAirMaxSpeed) + "\njumpImpulse = " + f(s.jumpImpulse) + "\nmaxJumpHoldTime = " +
               f(s.maxJumpHoldTime) + "\nmaxJumpWindUpTime = " + f(s.maxJumpWindUpTime) + "\ncanFly = " + b(s.canFly) +
               "\nlookInAimDir = false\nallowOnGround = " + b(s.allowOnGround) +
               "\nreverseFlip = false\ndeathRotateSpeed = 3\nallowDeathRotation = " + b(s.allowDeathRotation) +
               "\ndamage = { attackType = 'Melee', physicalDamage = 7 }\n"
               "AI = { objectType = 'ScriptedCreatureAI' }\n" +
               s.extra +
               "\nphysics = { objectType = 'b2_dynamicBody', allowRotation = false, fixtures = {\n"
               "{ shapeType = 'box', fixtureId = 1, halfExtentX = 1, halfExtentY = 0.5, density = 1, friction = 0, "
               "collisionCategory = 'Character' },\n"
               "{ shapeType = 'box', fixtureId = 2, halfExtentX = 0.1, halfExtentY = 0.3, localPosition = { -1.1, 0 }, "
               "density = 0, friction = 0, collisionCategory = 'Character' },\n"
               "{ shapeType = 'box', fixtureId = 3, halfExtentX = 0.1, halfExtentY = 0.3, localPosition = { 1.1, 0 }, "
               "density = 0, friction = 0, collisionCategory = 'Character' },\n"
               "} }\n";
    }

    // A beast of the settings at the position, added to the world. Each beast has a file
    // of its own (the world keeps the first object made of a file as its prototype).
    OnGroundCreature* SpawnBeast(const BeastSettings& settings, const Vector3& position)
    {
        const std::string file = "Beast" + std::to_string(m_beastFiles++) + ".lua";
        WriteText(file, BeastFile(settings));
        OnGroundCreature* beast = gameWorld->CreateObjectOfType<OnGroundCreature>(WidePath(file), &position, 0.0f);
        EXPECT_NE(nullptr, beast) << ReadErrorLog();
        if (!beast)
            return nullptr;
        EXPECT_TRUE(gameWorld->AddObject(beast));
        return beast;
    }

    PlayerCharacter* SpawnPlayer(const Vector3& feet)
    {
        return dynamic_cast<PlayerCharacter*>(SpawnCharacter(feet, "Player.lua"));
    }

    static ScriptedCreatureAI* AIOf(const OnGroundCreature* beast)
    {
        return beast ? dynamic_cast<ScriptedCreatureAI*>(beast->GetAI()) : nullptr;
    }

    // Frames of the physics step then the world's update, at dt each.
    void FramesAt(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
        {
            manager->Update(dt);
            gameWorld->Update(dt);
        }
    }

    static DamageDesc Damage(float physical)
    {
        DamageDesc desc;
        desc.attackType = AttackType_Melee;
        desc.physicalDamage = physical;
        return desc;
    }

    static int GlobalInt(const char* name)
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetInt(name, 0, false);
    }

    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;
    CountingLoot loot;

private:
    bool m_ownsScriptSpace = false;
    int m_beastFiles = 0;
};
