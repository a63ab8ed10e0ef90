// The beasts of the upper sky in the ground creature scene's 640 x 640 area: 10 sky whales
// and 4 giant squids (from their object files) swimming over the ground, against 20
// basilisks on the ground in the same run, half of them in view around the player. Five
// whales swim within the view and five far out of it; two squids start within sight of the
// player (standing still in the middle, unhurtable) and hunt it, two start far off and
// wander. One iteration is one frame: the physics manager's update and the update of every
// other object are not counted; the update of each beast is (for a squid: the creature, its
// weapons and its AI).
//
//   SkyBeasts  whale_us, squid_us, basiliskInView_us: one update of each kind; whaleRatio
//              and squidRatio: the whale's and the squid's figure over the basilisk's in
//              view; whaleRays, squidRays: ray casts (counted in Box2DManager::RayCast)
//              per update; huntingSquidRays: per update of a squid hunting (its sight and
//              whether its tentacles are blocked); boxQueries: box queries per update of a
//              whale or a squid; slams, slamRays, slamQueries: the updates in which a
//              squid's tentacles slammed, and the rays and box queries of each (its
//              blast looking for what it hurts), left out of huntingSquidRays and
//              boxQueries.
// Goals: whaleRatio at most 1, squidRatio at most 2; whaleRays 0 (a whale casts only to
// push what its charge hits, and none of these is hurt), squidRays at most 2; boxQueries 0.
//
// Run from the repository's bin/ folder (data from "../Data/"), under a display
// (xvfb-run -a) so that sprites are made:
//   cd bin && xvfb-run -a ../build/bench/SkyBeastBench

#include "BenchSupport.h"
#include "GroundCreatureScene.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/NormalSquidAI.h"
#include "Game/AI/Creatures/SquidAI.h"
#include "Game/GameObject/Creatures/GiantSquid.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Creatures/SkyWhale.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
const int Side = BenchSupport::GroundCreatureScene::Side;
const float Dt = BenchSupport::GroundCreatureScene::Dt;
const int Whales = 10;
const int Squids = 4;
const int Basilisks = 20;

using Counts = BenchSupport::GroundCreatureScene::UpdateCounts;

struct Stage : BenchSupport::GroundCreatureScene
{
    std::vector<Creature*> whales;
    std::vector<Creature*> squids;
    BlueprintMap<SquidAI> squidAIs;
    uint64_t boxQueries = 0;
    int64_t beastUpdates = 0;
    uint64_t huntingRays = 0;
    int64_t huntingUpdates = 0;
    // The updates in which a squid's tentacles slammed: their blast (an explosion) looks
    // for what it hurts with a box query and a ray to each, and is counted apart.
    uint64_t slamRays = 0, slamQueries = 0;
    int64_t slamUpdates = 0;

    bool Start()
    {
        if (!OpenScene("SkyBeastBench", L"Sky beast bench"))
            return false;
        CreatureBehaviourClasses::RegisterSquidClasses(squidAIs);
        CreatureBehaviourClasses::InstallSquidAIs(&squidAIs);
        auto& types = world->GetFactory().GetObjectTypes();
        RegisterBlueprint(types, "SkyWhale", &CreateBlueprint<GameObject, SkyWhale>);
        RegisterBlueprint(types, "GiantSquid", &CreateBlueprint<GameObject, GiantSquid>);
        RegisterBlueprint(types, "Airship", &CreateBlueprint<GameObject, Airship>);
        RegisterBlueprint(types, "Explosion", &CreateBlueprint<GameObject, Explosion>);

        RandomSeed(11);
        const int middle = Side / 2;
        // Whales 25 to 60 cells over the ground: five within 30 columns of the player, five
        // 150 to 270 columns away, on both sides.
        for (int i = 0; i < Whales; ++i)
        {
            const bool near = i % 2 == 0;
            const int side = (i / 2) % 2 ? 1 : -1;
            const int offset = near ? (i * 7) % 30 : 150 + (i * 31) % 120;
            if (!AddBeast(L"../Data/Objects/Creatures/SkyWhale.lua", Standing(middle + side * offset, 25.0f + 9.0f * (i % 5)),
                          whales))
                return Fail("a sky whale");
        }
        // Two squids 40 to 50 units from the player, in its sight; two 200 columns away.
        const int squidColumns[Squids] = {middle - 30, middle + 35, middle - 220, middle + 230};
        const float squidLifts[Squids] = {30.0f, 25.0f, 40.0f, 50.0f};
        for (int i = 0; i < Squids; ++i)
            if (!AddBeast(L"../Data/Objects/Creatures/GiantSquid.lua", Standing(squidColumns[i], squidLifts[i]), squids))
                return Fail("a giant squid");
        // Basilisks on their own columns, half within the view.
        for (int i = 0; i < Basilisks; ++i)
        {
            const bool near = i % 2 == 0;
            const int side = (i / 2) % 2 ? 1 : -1;
            const int offset = near ? 5 + (i * 5) % 22 : 100 + (i * 37) % 190;
            OnGroundCreature* creature =
                SpawnCreature(L"../Data/Objects/Creatures/Basilisk.lua", Standing(middle + side * offset, 0.9f));
            if (!creature)
                return Fail("a basilisk");
            Measure(creature, near);
        }

        if (!AddCharacters())
            return false;
        for (int i = 0; i < SettleFrames; ++i)
            Frame(nullptr, nullptr, nullptr);
        std::printf("settled: %zu of %d whales, %zu of %d squids (%d hunting), sprites %d\n", LiveOf(whales).size(),
                    Whales, LiveOf(squids).size(), Squids, Hunting(), hasGL ? 1 : 0);
        return true;
    }

    void Stop()
    {
        CloseScene();
        CreatureBehaviourClasses::InstallSquidAIs(nullptr);
    }

    bool AddBeast(const wchar_t* file, const Vector3& at, std::vector<Creature*>& group)
    {
        Creature* beast = world->CreateObjectOfType<Creature>(file, &at, 0.0f);
        if (!beast || !world->AddObject(beast))
        {
            if (beast)
                GameWorld::DiscardObject(beast);
            return false;
        }
        group.push_back(beast);
        measured.insert(beast);
        ids[beast] = beast->GetId();
        return true;
    }

    std::vector<Creature*> LiveOf(const std::vector<Creature*>& group)
    {
        std::vector<Creature*> live;
        for (Creature* beast : group)
            if (world->FindObjectById(ids[beast]) == beast)
                live.push_back(beast);
        return live;
    }

    static bool IsHunting(const Creature* beast)
    {
        const GiantSquid* squid = dynamic_cast<const GiantSquid*>(beast);
        const NormalSquidAI* ai = squid ? dynamic_cast<const NormalSquidAI*>(squid->GetAI()) : nullptr;
        return ai && ai->GetState() == SquidBehaviorState_Attacking;
    }

    int Hunting()
    {
        int hunting = 0;
        for (Creature* squid : LiveOf(squids))
            hunting += IsHunting(squid) ? 1 : 0;
        return hunting;
    }

    void TimedBeasts(const std::vector<Creature*>& group, Counts* counts)
    {
        Box2DManager* physics = Box2DManager::GetInstance();
        for (Creature* beast : LiveOf(group))
        {
            const bool hunting = IsHunting(beast);
            const GiantSquid* squid = dynamic_cast<const GiantSquid*>(beast);
            const int32_t strike = squid ? squid->GetStrikeState() : SquidStrikeState_NoStrike;
            const uint64_t rays = physics->GetRayCastCount();
            const uint64_t boxes = physics->GetQueryCount();
            const double start = BenchSupport::ThreadSeconds();
            beast->Update(Dt);
            const double spent = BenchSupport::ThreadSeconds() - start;
            const uint64_t cast = physics->GetRayCastCount() - rays;
            const bool slammed = strike != SquidStrikeState_NoStrike && squid->GetStrikeState() != strike;
            if (slammed)
            {
                slamRays += cast;
                slamQueries += physics->GetQueryCount() - boxes;
                ++slamUpdates;
            }
            else
            {
                boxQueries += physics->GetQueryCount() - boxes;
                ++beastUpdates;
            }
            if (hunting && !slammed)
            {
                huntingRays += cast;
                ++huntingUpdates;
            }
            if (counts)
            {
                counts->seconds += spent;
                ++counts->updates;
                counts->rays += cast;
            }
        }
    }

    // One frame: the physics, the beasts and basilisks (timed into the counts when given),
    // the characters and every other object (untimed), then the objects destroyed in the
    // frame go.
    void Frame(Counts* whaleCounts, Counts* squidCounts, Counts* basilisks)
    {
        UpdatePhysics();
        TimedBeasts(whales, whaleCounts);
        TimedBeasts(squids, squidCounts);
        UpdateMeasuredCreatures(basilisks);
        UpdateCharacters();
        UpdateOthers();
    }
};

Stage* g_stage = nullptr;

void SkyBeasts(benchmark::State& state)
{
    Counts whales, squids, basilisks;
    for (auto _ : state)
        g_stage->Frame(&whales, &squids, &basilisks);
    auto perUpdate = [](const Counts& c) { return c.updates > 0 ? c.seconds / static_cast<double>(c.updates) * 1e6 : 0.0; };
    auto raysPerUpdate = [](const Counts& c) {
        return c.updates > 0 ? static_cast<double>(c.rays) / static_cast<double>(c.updates) : 0.0;
    };
    const double basilisk = perUpdate(basilisks);
    state.counters["whale_us"] = perUpdate(whales);
    state.counters["squid_us"] = perUpdate(squids);
    state.counters["basiliskInView_us"] = basilisk;
    state.counters["whaleRatio"] = basilisk > 0.0 ? perUpdate(whales) / basilisk : 0.0;
    state.counters["squidRatio"] = basilisk > 0.0 ? perUpdate(squids) / basilisk : 0.0;
    state.counters["whaleRays"] = raysPerUpdate(whales);
    state.counters["squidRays"] = raysPerUpdate(squids);
    state.counters["basiliskInViewRays"] = raysPerUpdate(basilisks);
    const Stage& s = *g_stage;
    state.counters["huntingSquidRays"] =
        s.huntingUpdates > 0 ? static_cast<double>(s.huntingRays) / static_cast<double>(s.huntingUpdates) : 0.0;
    state.counters["boxQueries"] =
        s.beastUpdates > 0 ? static_cast<double>(s.boxQueries) / static_cast<double>(s.beastUpdates) : 0.0;
    state.counters["huntingSquids"] = g_stage->Hunting();
    state.counters["slams"] = static_cast<double>(s.slamUpdates);
    state.counters["slamRays"] =
        s.slamUpdates > 0 ? static_cast<double>(s.slamRays) / static_cast<double>(s.slamUpdates) : 0.0;
    state.counters["slamQueries"] =
        s.slamUpdates > 0 ? static_cast<double>(s.slamQueries) / static_cast<double>(s.slamUpdates) : 0.0;
}
BENCHMARK(SkyBeasts)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "SkyBeastBench: the area or its beasts could not be made (run from bin/)");
}
