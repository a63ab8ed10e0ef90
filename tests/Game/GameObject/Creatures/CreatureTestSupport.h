#pragma once
// A world with physics for creature tests: a test creature class made from object files
// written into the test's folder, test effects in the effect manager's slots, the quest
// manager, the floating-value display, a global script space for death events and a
// statistics recorder that keeps every enemy kill.

#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Creatures/CreatureEffect.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/PlayStatistics.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <string>
#include <vector>

namespace CreatureTesting
{
typedef TestObjectOf<PlainCreature> TestCreatureBase;

// The test creature: the world's body, position and box (TestObjectOf keeps its own, which
// the creature rules must not see).
class TestCreature : public TestCreatureBase
{
public:
    using TestCreatureBase::TestCreatureBase;

    GameObject* Clone() const override { return ENGINE_NEW TestCreature(*this); }
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override
    {
        Creature::AddToRenderQueue(frustum, queue);
    }
    void Update(float dt) override
    {
        TestCreatureBase::Update(dt);
        Creature::Update(dt);
    }
    void Uninitialize() override
    {
        TestCreatureBase::Uninitialize();
        Creature::Uninitialize();
    }
    Vector3 GetPosition() const override { return PhysicalObject::GetPosition(); }
    void SetPosition(const Vector3& position) override { PhysicalObject::SetPosition(position); }
    AABB GetAABB() const override { return PhysicalObject::GetAABB(); }

    void OnOutsideCurrentArea() override { ++outsideCalls; }
    void OnCreatureCollision(Creature* other, float impulse) override
    {
        lastCollider = other;
        lastImpulse = impulse;
    }

    int outsideCalls = 0;
    Creature* lastCollider = nullptr;
    float lastImpulse = 0.0f;
};

// An effect that counts its updates; the damage kinds save their elapsed time, as the
// game's damage effects do.
class TestEffect : public CreatureEffect
{
public:
    TestEffect(CreatureEffectType type, bool stackable) : CreatureEffect(type), m_stackable(stackable) {}
    CreatureEffect* Clone() const override
    {
        TestEffect* copy = ENGINE_NEW TestEffect(GetType(), m_stackable);
        if (copy)
            copy->elapsed = elapsed;
        return copy;
    }
    void Refresh() override { ++refreshes; }
    void Render(const Frustum&, RenderQueue*) override {}
    void Update(float dt) override { elapsed += dt; }
    bool IsFinished() const override { return false; }
    bool IsStackable() const override { return m_stackable; }
    void Serialize(OutputArchive& archive) const override
    {
        if (SavedDataSize(GetType()) == 4)
            archive.WriteFloat(elapsed);
    }
    void Unserialize(InputArchive& archive) override
    {
        if (SavedDataSize(GetType()) == 4)
            elapsed = archive.ReadFloat();
    }

    float elapsed = 0.0f;
    int refreshes = 0;

private:
    bool m_stackable;
};

struct KillRecord
{
    std::wstring enemyName;
    std::wstring enemyType;
    std::wstring killerName;
    float killTime;
    float dangerLevel;
    int32_t creaturesAlive;
};

class RecordingStatistics : public PlayStatistics
{
public:
    bool RecordBlockMined(const wchar_t*) override { return true; }
    bool RecordItemPickup(const wchar_t*, int32_t) override { return true; }
    bool RecordCraft(const wchar_t*, int32_t) override { return true; }
    bool RecordPlayerHeal(float) override { return true; }
    bool RecordQuestTime(const wchar_t*, const wchar_t*, float) override { return true; }
    bool RecordQuestComplete(const wchar_t*, const wchar_t*) override { return true; }
    bool RecordPlayerDeath(const wchar_t*, const wchar_t*, float, int32_t) override { return true; }
    bool RecordEnemyKill(const wchar_t* enemyName, const wchar_t* enemyType, const wchar_t* killerName,
                         float killTime, float dangerLevel, int32_t creaturesAlive) override
    {
        kills.push_back(KillRecord{enemyName, enemyType, killerName, killTime, dangerLevel, creaturesAlive});
        return true;
    }

    std::vector<KillRecord> kills;
};

// The lines every creature file must give, with the creature's name.
inline std::string RequiredCreatureKeys(const std::string& name, float maxHealth = 100.0f, float maxAir = 3.0f)
{
    return "CharacterName = '" + name + "'\nmaxHealth = " + std::to_string(maxHealth) +
           "\nmaxAirSupply = " + std::to_string(maxAir) + "\nidleDangerLevel = 1\naggressiveDangerLevel = 4\n";
}

// A one-unit box of mass 1 in the living creatures' category.
const char* const UnitBody =
    "physics = { objectType = 'b2_dynamicBody', allowRotation = false, fixtures = { { shapeType = 'box', "
    "halfExtentX = 0.5, halfExtentY = 0.5, density = 1, friction = 0, collisionCategory = 'Character' } } }\n";

class CreatureTest : public GameWorldTest
{
protected:
    static constexpr float Dt = 1.0f / 60.0f;
    static constexpr const wchar_t* BeastFile = L"../Data/Objects/Creatures/Beast.lua";

    void SetUp() override
    {
        // Taken before the test moves into its own folder.
        repoRoot = TestSupport::RepoRoot();
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteRootFile("Data/Physics/CollisionFilters.lua",
                      TestSupport::ReadFileBytes(repoRoot + "/Data/Physics/CollisionFilters.lua"));
        GlobalScriptSpace::Create();
        CreatureEffectManager::Create();
        QuestManager::Create();
        GameEffectManager::Create();
        PlayStatistics::Register(&statistics);
        WriteCreature(BeastFile, "Beast", "");
        StartPhysics();
        MakeWorld();
        RegisterTestClass<TestCreature>("TestCreature");
        ClearErrorLog();
    }

    void TearDown() override
    {
        delete world;
        world = nullptr;
        PlayStatistics::Register(nullptr);
        GameEffectManager::Destroy();
        QuestManager::Destroy();
        CreatureEffectManager::Destroy();
        GlobalScriptSpace::Destroy();
        GameWorldTest::TearDown();
    }

    // An object file of the test creature: the required keys, the extra lines and a unit body.
    static void WriteCreature(const std::wstring& file, const std::string& name, const std::string& extra,
                              float maxHealth = 100.0f, float maxAir = 3.0f)
    {
        WriteData(std::string(file.begin(), file.end()),
                  "objectType = 'TestCreature'\nname = '" + name + "'\n" + RequiredCreatureKeys(name, maxHealth, maxAir) +
                      extra + UnitBody);
    }

    TestCreature* SpawnCreature(const std::wstring& file = BeastFile, const Vector3& position = Vector3())
    {
        return Spawn<TestCreature>(file, position);
    }

    // Test effects in the manager's slots: the damage kinds do not stack but the pick-up does.
    static void InstallTestEffects()
    {
        CreatureEffectManager* effects = CreatureEffectManager::GetInstance();
        for (int32_t type = 0; type < MaxEffects; ++type)
            effects->SetPrototype(type, ENGINE_NEW TestEffect(static_cast<CreatureEffectType>(type), type == 3));
    }

    static int GlobalInt(const char* name)
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetInt(name, 0, false);
    }

    // The category bits of the body's first fixture.
    static uint16_t CategoryBits(const PhysicalObject* object)
    {
        Box2DController* controller = dynamic_cast<Box2DController*>(object->GetController());
        if (!controller || !controller->GetBody() || !controller->GetBody()->GetFixtureList())
            return 0;
        return controller->GetBody()->GetFixtureList()->GetFilterData().categoryBits;
    }

    static DamageDesc Attack(int32_t type, float physical, float elemental = 0.0f, float chemical = 0.0f,
                             float falling = 0.0f)
    {
        DamageDesc desc;
        desc.attackType = type;
        desc.physicalDamage = physical;
        desc.elementalDamage = elemental;
        desc.chemicalDamage = chemical;
        desc.fallingDamage = falling;
        return desc;
    }

    RecordingStatistics statistics;
    std::string repoRoot;
};
} // namespace CreatureTesting
