// A blast on an island: a radius-6 explosion just above the surface of a solid island of
// dirt, with 10 creatures standing in its box and a small anchored hull of iron plate
// hanging over them, inside the box.
//
//   Explode: one explosion going off (the physics query, a line-of-sight ray to each object,
//     every cell in its radius); counters "rays" (ray casts per explosion) and "objects" (the
//     creatures in its box; grids take the blast cell by cell, without rays). Goal: rays =
//     objects.
//   DamageBlocksInArea: the grids' own area damage (the island's and the hull's) over the
//     same box, with the same fall-off and damage. Goal: Explode at most 1.5 times this.
//
// The damage is one point, so no cell breaks; the cells are restored (and the explosions
// made) outside the timing now and then. Headless; run from bin/:
//   cd bin && ../build/bench/ExplosionBench

#include "BenchSupport.h"
#include "PlainCreature.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
const int IslandWidth = 60;
const int IslandHeight = 30;
const int SolidRows = 25;
const float Radius = 6.0f;
const int CreatureCount = 10;
const int RestoreEvery = 20;
const int HullWidth = 6;
const int HullHeight = 3;

const char* const BlastText = "objectType = 'Explosion'\nname = 'Blast'\nsplashRadius = 6\n"
                              "damage = { attackType = 'Explosion', physicalDamage = 1, knockbackMagnitude = 0 }\n";
const char* const CreatureText =
    "objectType = 'PlainCreature'\nname = 'Beast'\nCharacterName = 'Beast'\nmaxHealth = 100\n"
    "maxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n"
    "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', halfExtentX = 0.4, "
    "halfExtentY = 0.4, density = 1 } } }\n";
const char* const HullText =
    "objectType = 'Airship'\nname = 'Hull'\nsimulateFakeMovement = false\nmaxBlocksX = 6\nmaxBlocksY = 3\ncollisionOffset = { -2.5, 0.5, 0 }\n"
    "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'raster', cellSize = 1, "
    "halfExtentX = 0, halfExtentY = 0 } } }\n";

// A creature that takes the blow and nothing more: the blast's own work is measured.
class StandingCreature : public PlainCreature
{
public:
    using PlainCreature::PlainCreature;
    GameObject* Clone() const override { return ENGINE_NEW StandingCreature(*this); }
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
    using PlainCreature::ApplyDamage;
    void ApplyDamage(const DamageDesc& damage, const HitInfo&) override { taken += damage.physicalDamage; }
    float taken = 0.0f;
};

// The blast's fall-off: 1 at the centre to 0 at the radius.
class RadialFalloff : public DamageFalloff
{
public:
    explicit RadialFalloff(const Vector3& centre) : m_centre(centre) {}
    float GetWeight(const Vector3& position) const override
    {
        const float d = std::hypot(position.x - m_centre.x, position.y - m_centre.y);
        return d > Radius ? 0.0f : 1.0f - d / Radius;
    }

private:
    Vector3 m_centre;
};

struct Stage : BenchSupport::GridWorldStage
{
    BlockGridObject* island = nullptr;
    Airship* hull = nullptr;
    Explosion* prototype = nullptr;
    Vector3 blast;

    bool Start()
    {
        if (!OpenWorld() || !OpenGrid(IslandWidth, IslandHeight))
            return false;
        island = grid;
        grid = nullptr;
        const Vector3 corner(0.0f, 0.0f, 0.0f);
        island->Initialize(world->GetNextId(), world, &corner, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(island))
        {
            island->Uninitialize();
            delete island;
            island = nullptr;
            return false;
        }
        Restore();
        island->RebuildDerivedState();
        // Just above the surface in the middle of the island.
        blast = island->GetCellCentre(IntVector2(IslandWidth / 2, SolidRows)) + island->GetCollisionOffset();

        ScriptSpace blastSpace;
        if (blastSpace.RunString(BlastText) != 0)
            return false;
        ScriptTableAccessor blastTable;
        blastTable.InitFromGlobals(blastSpace);
        prototype = ENGINE_NEW Explosion(blastTable);
        if (!prototype)
            return false;

        ScriptSpace creatureSpace;
        if (creatureSpace.RunString(CreatureText) != 0)
            return false;
        ScriptTableAccessor creatureTable;
        creatureTable.InitFromGlobals(creatureSpace);
        for (int i = 0; i < CreatureCount; ++i)
        {
            StandingCreature* creature = ENGINE_NEW StandingCreature(creatureTable);
            if (!creature)
                return false;
            // Two rows of five across the box, above the ground.
            const Vector3 at(blast.x - 4.0f + 2.0f * static_cast<float>(i % 5),
                             blast.y + 1.0f + 2.0f * static_cast<float>(i / 5), 0.0f);
            creature->Initialize(world->GetNextId(), world, &at, 0.0f);
            world->SetNextId(world->GetNextId() + 1);
            if (!world->AddObject(creature))
            {
                GameWorld::DiscardObject(creature);
                return false;
            }
        }
        // The hull over the creatures, from 4 to 7 units above the blast, anchored so that
        // it stays there.
        ScriptSpace hullSpace;
        if (hullSpace.RunString(HullText) != 0)
            return false;
        ScriptTableAccessor hullTable;
        hullTable.InitFromGlobals(hullSpace);
        hull = ENGINE_NEW Airship(hullTable);
        if (!hull)
            return false;
        const Vector3 hullAt(blast.x, blast.y + 5.5f, 0.0f);
        hull->Initialize(world->GetNextId(), world, &hullAt, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(hull))
        {
            GameWorld::DiscardObject(hull);
            hull = nullptr;
            return false;
        }
        Restore();
        hull->SetAnchored(true);
        // A step so the bodies are in place for the queries.
        Box2DManager::GetInstance()->Update(1.0f / 60.0f);
        return true;
    }

    // Every solid cell back to fresh dirt.
    void Restore()
    {
        for (int y = 0; y < SolidRows; ++y)
            for (int x = 0; x < IslandWidth; ++x)
                island->SetBlockType(IntVector2(x, y), DirtType, 0, false, false, false);
        if (hull)
            for (int y = 0; y < HullHeight; ++y)
                for (int x = 0; x < HullWidth; ++x)
                    hull->SetBlockType(IntVector2(x, y), IronPlate1Type, 0, false, false, false);
    }

    void Stop()
    {
        if (prototype)
            GameWorld::DiscardObject(prototype);
        prototype = nullptr;
        // The island, the hull and the creatures are the world's: Close clears it.
        island = nullptr;
        hull = nullptr;
        Close();
    }
};

Stage* g_stage = nullptr;

void Explode(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    Box2DManager* physics = Box2DManager::GetInstance();
    // Explosions are made (and later deleted) outside the timing, a batch at a time.
    std::vector<Explosion*> batch;
    auto refill = [&]() {
        for (Explosion* explosion : batch)
        {
            explosion->Uninitialize();
            delete explosion;
        }
        batch.clear();
        for (int i = 0; i < RestoreEvery; ++i)
        {
            Explosion* explosion = static_cast<Explosion*>(g_stage->prototype->Clone());
            if (!explosion)
                return false;
            explosion->Initialize(g_stage->world->GetNextId(), g_stage->world, &g_stage->blast, 0.0f);
            explosion->SetSource(Vector3(0.0f, 1.0f, 0.0f), InvalidGameObjectId);
            batch.push_back(explosion);
        }
        g_stage->Restore();
        return true;
    };
    if (!refill())
    {
        state.SkipWithError("no explosion");
        return;
    }
    uint64_t rays = 0;
    int count = 0;
    size_t next = 0;
    for (auto _ : state)
    {
        const uint64_t before = physics->GetRayCastCount();
        batch[next]->Explode();
        rays += physics->GetRayCastCount() - before;
        ++count;
        if (++next == batch.size())
        {
            state.PauseTiming();
            next = 0;
            const bool made = refill();
            state.ResumeTiming();
            if (!made)
            {
                state.SkipWithError("no explosion");
                break;
            }
        }
    }
    for (Explosion* explosion : batch)
    {
        explosion->Uninitialize();
        delete explosion;
    }
    state.counters["rays"] = count > 0 ? static_cast<double>(rays) / count : 0.0;
    state.counters["objects"] = CreatureCount;
}

void DamageBlocksInArea(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    const Vector3 reach(Radius, Radius, 0.0f);
    const AABB box(g_stage->blast - reach, g_stage->blast + reach);
    const RadialFalloff falloff(g_stage->blast);
    DamageDesc damage = g_stage->prototype->GetDamage();
    HitInfo hit;
    int count = 0;
    for (auto _ : state)
    {
        g_stage->island->DamageBlocksInArea(box, damage, hit, &falloff);
        g_stage->hull->DamageBlocksInArea(box, damage, hit, &falloff);
        if (++count % RestoreEvery == 0)
        {
            state.PauseTiming();
            g_stage->Restore();
            state.ResumeTiming();
        }
    }
}

BENCHMARK(Explode)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(DamageBlocksInArea)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "ExplosionBench: the island could not be built (run from bin/)");
}
