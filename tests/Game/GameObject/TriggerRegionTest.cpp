// Trigger regions: the game's welcome region runs its enter and exit scripts once per
// fixture pair of a player body, nothing for other bodies or while a body stays inside,
// and clones keep callbacks of their own.

#include "GameObjectTestSupport.h"

#include "Box2D/Box2DManager.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/PlayerScriptTriggerCallback.h"
#include "Game/GameObject/TriggerRegion.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/TextEncoding.h"

#include <memory>

namespace
{
const float Dt = 1.0f / 60.0f;
const wchar_t* const RegionFile = L"../Data/Objects/Triggers/WelcomeRegion.lua";
const wchar_t* const PlayerFile = L"../Data/Objects/Characters/Player.lua";

class TriggerRegionTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        m_repoRoot = TestSupport::RepoRoot();
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        GlobalScriptSpace::Create();
        for (const char* file : {"Data/Objects/Triggers/WelcomeRegion.lua", "Data/EventScripts/WelcomeEnter.lua",
                                 "Data/EventScripts/WelcomeExit.lua", "Data/Objects/Characters/Player.lua",
                                 "Data/Physics/CollisionFilters.lua"})
            WriteRootFile(file, TestSupport::ReadFileBytes(m_repoRoot + "/" + file));
        // A body of another class in the "Character" category, which regions also sense.
        WriteData("../Data/Objects/Walker.lua",
                  "objectType = 'PhysicalObject'\nname = 'Walker'\n"
                  "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', halfExtentX = 0.5, "
                  "halfExtentY = 1, collisionCategory = 'Character' } } }\n");
        // The game's player with another body: two fixtures, one above the other.
        WriteData("../Data/Objects/TallPlayer.lua",
                  "dofile('../Data/Objects/Characters/Player.lua')\nname = 'TallPlayer'\nCharacterName = 'TallPlayer'\n"
                  "physics = { objectType = 'b2_dynamicBody', fixtures = {"
                  " { shapeType = 'circle', radius = 0.5, collisionCategory = 'Player' },"
                  " { shapeType = 'box', halfExtentX = 0.5, halfExtentY = 0.5, collisionCategory = 'Player' } } }\n");
        // The physics manager reads the game's collision filters as it starts.
        StartPhysicsWithCharacters(m_repoRoot);
        MakeWorld();
        RegisterTestClass<PhysicalObject>("PhysicalObject");
    }

    void TearDown() override
    {
        delete world;
        world = nullptr;
        StopPhysics();
        GlobalScriptSpace::Destroy();
        GameWorldTest::TearDown();
    }

    void Step(int frames = 2)
    {
        for (int i = 0; i < frames; ++i)
        {
            Box2DManager::GetInstance()->Update(Dt);
            world->Update(Dt);
        }
    }

    static int Global(const char* name)
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetInt(name, 0, false);
    }

    std::string m_repoRoot;
};
} // namespace

TEST_F(TriggerRegionTest, APlayerWalkingInAndOutRunsEachScriptOncePerFixturePair)
{
    TriggerRegion* region = Spawn<TriggerRegion>(RegionFile, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, region) << ReadErrorLog();
    ASSERT_EQ(1u, region->GetEnterCallbacks().size());
    ASSERT_EQ(1u, region->GetExitCallbacks().size());

    struct Case
    {
        const wchar_t* file;
        int perCrossing;    // runs of each script per crossing
    };
    // The game's player has seven fixtures.
    const Case cases[] = {{PlayerFile, 7}, {L"../Data/Objects/TallPlayer.lua", 2}, {L"../Data/Objects/Walker.lua", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.file));
        GlobalScriptSpace::GetInstance()->RunString("WelcomeEntries = 0 WelcomeExits = 0");
        PhysicalObject* walker = Spawn<PhysicalObject>(c.file, Vector3(20.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, walker) << ReadErrorLog();
        Step();
        EXPECT_EQ(0, Global("WelcomeEntries"));

        walker->SetPosition(Vector3(1.0f, 0.5f, 0.0f));
        Step();
        EXPECT_EQ(c.perCrossing, Global("WelcomeEntries"));
        // Moving about inside starts and ends nothing.
        walker->SetPosition(Vector3(-1.0f, -0.5f, 0.0f));
        Step(5);
        EXPECT_EQ(c.perCrossing, Global("WelcomeEntries"));
        EXPECT_EQ(0, Global("WelcomeExits"));

        walker->SetPosition(Vector3(-20.0f, 0.0f, 0.0f));
        Step();
        EXPECT_EQ(c.perCrossing, Global("WelcomeExits"));
        // In again: the scripts are not run-once.
        walker->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
        Step();
        EXPECT_EQ(2 * c.perCrossing, Global("WelcomeEntries"));
        // A body destroyed inside ends its contacts: the exit script runs.
        world->DestroyObject(walker);
        Step();
        EXPECT_EQ(2 * c.perCrossing, Global("WelcomeExits"));
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(TriggerRegionTest, ARegionWithoutScriptsSensesButRunsNothing)
{
    WriteData("../Data/Objects/Quiet.lua",
              "objectType = 'TriggerRegion'\nname = 'Quiet'\n"
              "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', halfExtentX = 4, "
              "halfExtentY = 4, sensor = true, collisionCategory = 'Trigger' } } }\n");
    TriggerRegion* region = Spawn<TriggerRegion>(L"../Data/Objects/Quiet.lua");
    ASSERT_NE(nullptr, region);
    EXPECT_TRUE(region->GetEnterCallbacks().empty());
    EXPECT_TRUE(region->GetExitCallbacks().empty());
    ASSERT_NE(nullptr, Spawn<PlayerCharacter>(PlayerFile, Vector3(0.0f, 0.0f, 0.0f)));
    Step();
    EXPECT_EQ(0, Global("WelcomeEntries"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(TriggerRegionTest, RegionsClonedFromOnePrototypeHaveCallbacksAndEventsOfTheirOwn)
{
    TriggerRegion* first = Spawn<TriggerRegion>(RegionFile, Vector3(0.0f, 0.0f, 0.0f));
    TriggerRegion* second = Spawn<TriggerRegion>(RegionFile, Vector3(30.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    for (bool enter : {true, false})
    {
        TriggerCallback* a = (enter ? first->GetEnterCallbacks() : first->GetExitCallbacks()).front();
        TriggerCallback* b = (enter ? second->GetEnterCallbacks() : second->GetExitCallbacks()).front();
        EXPECT_NE(a, b);
        ScriptedEvent* eventA = static_cast<PlayerScriptTriggerCallback*>(a)->GetEvent();
        ScriptedEvent* eventB = static_cast<PlayerScriptTriggerCallback*>(b)->GetEvent();
        ASSERT_NE(nullptr, eventA);
        ASSERT_NE(nullptr, eventB);
        EXPECT_NE(eventA, eventB);
        EXPECT_EQ(eventA->GetScript(), eventB->GetScript());
        EXPECT_FALSE(eventA->IsRunOnce());
    }

    // Only the region the player enters runs its script (once for each of the player's
    // seven fixtures); the other is not disturbed.
    ASSERT_NE(nullptr, Spawn<PlayerCharacter>(PlayerFile, Vector3(30.0f, 0.0f, 0.0f)));
    Step();
    EXPECT_EQ(7, Global("WelcomeEntries"));

    // A callback that is handed nothing, or a null object, runs nothing.
    std::unique_ptr<TriggerCallback> copy(first->GetEnterCallbacks().front()->Clone());
    ASSERT_NE(nullptr, copy);
    copy->OnTrigger(nullptr);
    copy->OnTrigger(first);
    EXPECT_EQ(7, Global("WelcomeEntries"));
}
