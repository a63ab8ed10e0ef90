// The two bosses of the upper sky in the running program: the Leviathan with its pod in
// Leviathan's Drift, east of the dreadnought, and Mammon in Mammon's Reach above the harbour.
// Each waits in its landmark; killed, it unlocks its achievement once, and it stays dead
// when the player leaves and comes back, and after a quicksave is loaded. Mammon strikes the
// player only once he can see it.

#include "MenuProgramFixture.h"

#include "Game/AI/Creatures/MammonAI.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/GiantSquid.h"
#include "Game/GameObject/Creatures/SkyWhale.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/States/MainGameState.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <string>
#include <vector>

namespace
{
class SkyBossPlayTest : public NewGamePlayTest
{
protected:
    // Into the area at coords (its spawn point, on its ledge), the player made unhurtable.
    void EnterArea(const AreaCoords& coords)
    {
        WorldMap* map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        world->StartAreaTransition(player, AreaTransition_ToCoords, false, coords.x, coords.y);
        ASSERT_TRUE(RunUntil([&] { return InPlay() && map->GetCurrentCoords() == coords; }, 600));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        player->SetInvulnerable(true);
        Frames(30);
    }

    // The living (not destroyed) objects of the class with that name.
    template <typename T>
    std::vector<T*> Living(const wchar_t* name) const
    {
        std::vector<T*> found;
        for (const auto& entry : world->GetObjects())
            if (T* object = dynamic_cast<T*>(entry.second))
                if (!object->IsDestroyed() && object->GetNameString() == name)
                    found.push_back(object);
        return found;
    }

    // Kills the creature and runs frames until it has gone (its hulk in its place).
    void KillAndWaitUntilGone(Creature* boss)
    {
        const GameObjectId id = boss->GetId();
        DamageDesc blow;
        blow.attackType = AttackType_Projectile;
        blow.physicalDamage = 100000.0f;
        boss->ApplyDamage(blow, HitInfo());
        ASSERT_TRUE(RunUntil([&] { return world->FindObjectById(id) == nullptr; }, 900));
    }

    bool HasHulk(const wchar_t* prefix) const
    {
        for (const BlockGridObject* ship : world->GetAirships())
            if (ship && ship->GetNameString().rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    // One frame of the given length (the engine takes at most a tenth of a second of it).
    void FrameLasting(float seconds)
    {
        MenuTest::SteppedCount() +=
            static_cast<int64_t>(seconds * MenuTest::SteppedFrequency) - MenuTest::SteppedFrameCounts;
        Frame();
    }

    // In Mammon's Reach, Mammon held within reach of its lightning just above the player's
    // view for ten seconds of play does not strike him; let go, it comes into his view and
    // strikes (the player hurt within twenty seconds of play), never before he saw it.
    void MammonIsSeenBeforeItStrikes(float frameTime)
    {
        WorldMap* map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        Frames(30);
        ASSERT_NO_FATAL_FAILURE(EnterArea(map->GetLandmarkCoords(L"MammonsReach")));
        std::vector<GiantSquid*> mammons = Living<GiantSquid>(L"Mammon");
        ASSERT_EQ(1u, mammons.size());
        GiantSquid* mammon = mammons[0];
        const MammonAI* mind = dynamic_cast<MammonAI*>(mammon->GetAI());
        ASSERT_NE(nullptr, mind);
        const auto inView = [&] {
            AABB view;
            EXPECT_TRUE(GameView::GetViewRect(view));
            const AABB box = mammon->GetAABB();
            return box.max.x > view.min.x && box.min.x < view.max.x && box.max.y > view.min.y &&
                   box.min.y < view.max.y;
        };
        // Its body's lowest point a little above the view's top, over the player.
        const auto holdAboveTheView = [&] {
            AABB view;
            ASSERT_TRUE(GameView::GetViewRect(view));
            const AABB body = mammon->GetAABB();
            const Vector3 centre = (body.min + body.max) * 0.5f;
            const Vector3 to(player->GetPosition().x, view.max.y + (centre.y - body.min.y) + 2.0f, 0.0f);
            mammon->SetPosition(mammon->GetPosition() + (to - centre));
            ASSERT_LT((to - player->GetPosition()).Length(), mind->GetMaxLightningRange() - 5.0f)
                << "the view is taller than the lightning's reach";
        };
        player->SetInvulnerable(false);
        const float health = player->GetHealth();
        const float step = std::min(frameTime, 0.1f);
        for (float time = 0.0f; time < 10.0f && !world->IsPaused(); time += step)
        {
            ASSERT_NO_FATAL_FAILURE(holdAboveTheView());
            FrameLasting(frameTime);
        }
        ASSERT_FALSE(inView());
        EXPECT_EQ(health, player->GetHealth()) << "struck by a Mammon out of sight";

        bool seen = false;
        bool hurt = false;
        float hurtUnseen = 0.0f;
        for (float time = 0.0f; time < 20.0f && !hurt && !world->IsPaused(); time += step)
        {
            FrameLasting(frameTime);
            seen = seen || inView();
            if (!seen)
                hurtUnseen = std::max(hurtUnseen, health - player->GetHealth());
            hurt = player->GetHealth() < health;
        }
        EXPECT_EQ(0.0f, hurtUnseen) << "struck by a Mammon never seen";
        EXPECT_TRUE(seen) << "Mammon stayed out of sight";
        EXPECT_TRUE(hurt) << "seen, Mammon never struck";
    }

    // How often the achievement's name stands in the player's achievement record.
    size_t TimesRecorded(const std::string& name) const
    {
        const std::string record = TestSupport::ReadFileBytes(AppFolder() + "Achievements.txt");
        size_t count = 0;
        for (size_t at = record.find(name); at != std::string::npos; at = record.find(name, at + name.size()))
            ++count;
        return count;
    }
};
} // namespace

TEST_F(SkyBossPlayTest, EachBossWaitsInItsLandmarkAndOnceKilledStaysDead)
{
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    const AreaCoords harbour = map->GetLandmarkCoords(L"Harbour");
    const AreaCoords drift = map->GetLandmarkCoords(L"LeviathansDrift");
    const AreaCoords reach = map->GetLandmarkCoords(L"MammonsReach");
    EXPECT_EQ(AreaCoords(east.x + 1, east.y + 1), drift);
    EXPECT_EQ(AreaCoords(harbour.x, harbour.y + 1), reach);
    Frames(60);

    // The Leviathan and three whales of its pod, in open sky; the player stands on the ledge.
    ASSERT_NO_FATAL_FAILURE(EnterArea(drift));
    ASSERT_NE(nullptr, map->GetAreaInfo(drift));
    EXPECT_EQ(L"Leviathan's Drift", map->GetAreaInfo(drift)->displayName);
    std::vector<SkyWhale*> leviathans = Living<SkyWhale>(L"Leviathan");
    ASSERT_EQ(1u, leviathans.size());
    EXPECT_EQ(3u, Living<SkyWhale>(L"SkyWhale").size());
    Frames(120);
    EXPECT_GT(player->GetPosition().y, -82.0f) << "the player stands on the ledge";
    EXPECT_LT(player->GetPosition().y, -70.0f);
    probe->savePath = TestSupport::BuildDir() + "/Testing/LeviathansDrift.png"; // for people
    Frame();
    ASSERT_NO_FATAL_FAILURE(KillAndWaitUntilGone(leviathans[0]));
    EXPECT_TRUE(HasHulk(L"Leviathan")) << "its hulk takes its place";
    EXPECT_EQ(1u, TimesRecorded("ACHIEVEMENT_KILLLEVIATHAN"));

    // Down to the east island and back: the pod is there, the Leviathan is not.
    ASSERT_NO_FATAL_FAILURE(EnterArea(east));
    ASSERT_NO_FATAL_FAILURE(EnterArea(drift));
    EXPECT_TRUE(Living<SkyWhale>(L"Leviathan").empty());
    EXPECT_EQ(3u, Living<SkyWhale>(L"SkyWhale").size());

    // Mammon waits in its reach, not yet hunting the player who arrived on the ledge.
    ASSERT_NO_FATAL_FAILURE(EnterArea(reach));
    std::vector<GiantSquid*> mammons = Living<GiantSquid>(L"Mammon");
    ASSERT_EQ(1u, mammons.size());
    const MammonAI* mind = dynamic_cast<MammonAI*>(mammons[0]->GetAI());
    ASSERT_NE(nullptr, mind);
    EXPECT_EQ(SquidBehaviorState_Idle, mind->GetState());
    EXPECT_GT((mammons[0]->GetPosition() - player->GetPosition()).Length(), mind->GetMaxSightRange());
    probe->savePath = TestSupport::BuildDir() + "/Testing/MammonsReach.png"; // for people
    Frame();
    ASSERT_NO_FATAL_FAILURE(KillAndWaitUntilGone(mammons[0]));
    EXPECT_TRUE(HasHulk(L"Mammon"));
    EXPECT_EQ(1u, TimesRecorded("ACHIEVEMENT_KILLMAMMON"));

    // A quicksave taken here loads without Mammon, and the cached drift without the Leviathan;
    // neither achievement is recorded a second time.
    Press("F5");
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    world = play->GetWorld();
    map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(reach, map->GetCurrentCoords());
    EXPECT_TRUE(Living<GiantSquid>(L"Mammon").empty());
    ASSERT_NO_FATAL_FAILURE(EnterArea(drift));
    EXPECT_TRUE(Living<SkyWhale>(L"Leviathan").empty());
    EXPECT_EQ(3u, Living<SkyWhale>(L"SkyWhale").size());
    ASSERT_NO_FATAL_FAILURE(EnterArea(reach));
    EXPECT_TRUE(Living<GiantSquid>(L"Mammon").empty());
    EXPECT_EQ(1u, TimesRecorded("ACHIEVEMENT_KILLLEVIATHAN"));
    EXPECT_EQ(1u, TimesRecorded("ACHIEVEMENT_KILLMAMMON"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(SkyBossPlayTest, MammonIsSeenBeforeItStrikesAtSixtyFramesASecond)
{
    MammonIsSeenBeforeItStrikes(1.0f / 60.0f);
}

TEST_F(SkyBossPlayTest, MammonIsSeenBeforeItStrikesAtFifteenFramesASecond)
{
    MammonIsSeenBeforeItStrikes(1.0f / 15.0f);
}

TEST_F(SkyBossPlayTest, MammonIsSeenBeforeItStrikesAtFiveFramesASecond)
{
    MammonIsSeenBeforeItStrikes(1.0f / 5.0f);
}
