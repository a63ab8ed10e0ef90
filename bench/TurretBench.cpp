// Auto turrets looking for targets: 20 turrets among 100 creatures, half of them of a side
// hostile to the turrets' faction, spread over a field 120 units wide with stone walls
// standing between some of them and the turrets (some creatures out of every turret's
// reach). Each turret takes its search step once a frame.
//
//   Search: one frame's search of the 20 turrets as the turret does it (the creature list
//     walked, hostility and range tested, then one ray cast to each hostile creature in
//     range); counters "rays" (casts per frame), "bruteForce" (the hostile creatures in
//     range of each turret, summed: goal rays = bruteForce), "targets" (turrets that found
//     one) and "frameShare" (the pass's share of a 60 Hz frame, in percent: goal below 5).
//   SearchQueryAABB: the same search with a physics box query over each turret's radius
//     in place of the walk of the creature list; counters as above, and "sameTargets" (1
//     when every turret picked the same creature as in Search). The query would be adopted
//     were it at least twice as cheap with the same targets.
//
//   PilotAim: one frame of the pilot's aim of 10 ship guns on a hull 40 cells long (five
//     straight guns, whose check casts one ray along the line of fire beyond the skip
//     distance, and five grenade guns, whose check traces the shell's arc), aimed at a
//     point over the open sky; counters "rays" (casts per frame), "guns" and "frameShare"
//     (percent of a 60 Hz frame).
//
// Run from bin/ under a display (the guns' and the pilot's pictures are read):
//   cd bin && xvfb-run -a ../build/bench/TurretBench

#include "BenchSupport.h"
#include "PlainCreature.h"

#include "CharacterTestFiles.h"
#include "ScriptedController.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/Kinds/AutoTurret.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/FactionManager.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{
const int FieldWidth = 120;
const int FieldHeight = 40;
const int TurretCount = 20;
const int CreatureCount = 100;
const float Radius = 25.0f;

const char* const TurretText =
    "objectType = 'AutoTurret'\nname = 'Turret'\nnumCellsX = 1\nnumCellsY = 1\nplacementMap = '1'\n"
    "isRotatable = false\nsprites = {}\nturretTargetingRadius = 25\nprojectile = ''\nfaction = 'Cultist'\n"
    "fireSoundType = 'None'\nchargeEffect = { objectType = 'PositionalGameEffect', name = 'Charge' }\n"
    "turretInfo = { timeBetweenShots = 0.1, timeBetweenBursts = 1, shotsPerBurst = 3, projectileSpeed = 40,"
    " projectileSpeedVariance = 0, accuracyDegrees = 0 }\n";
const char* const CreatureText =
    "objectType = 'PlainCreature'\nname = 'Beast'\nCharacterName = 'Beast'\nmaxHealth = 100\n"
    "maxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n"
    "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', halfExtentX = 0.4, "
    "halfExtentY = 0.8, density = 1 } } }\n";

const int GunCount = 10;
const int HullLength = 40;
const char* const HullText =
    "objectType = 'Airship'\nname = 'Hull'\nsimulateFakeMovement = false\nmaxBlocksX = 40\nmaxBlocksY = 8\n"
    "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'raster', cellSize = 1, "
    "halfExtentX = 0, halfExtentY = 0 } } }\n";
// A ship gun as the tests write one: a support cell and the gun's cell, aim limits of -30 and
// 80 degrees, the muzzle a unit ahead, a skip distance of 3, shots at 80 units a second.
std::string GunText(bool grenades)
{
    const std::string sprite = "material = '../Data/Materials/Placeable.lua', texture = { fileName = "
                               "'../Data/Materials/Textures/White.tga', paramName = 'uColorMap', "
                               "useMipmapping = false }, width = 1, height = 1, alphaRef = 0.5";
    return std::string("objectType = 'ShipArtillery'\nname = 'Gun'\nnumCellsX = 1\nnumCellsY = 2\n"
                       "placementMap = '21'\nisRotatable = false\nisBuildingObject = true\n"
                       "anchorPosition = { 0, 1, 0 }\nbaseAnimationPath = ''\nsegmentAnimationPath = ''\n") +
           (grenades ? "usesGrenades = true\n" : "") +
           "obstructionCheckMinDist = 3\naimingHeightOffset = 0\nminAimDegrees = -30\nmaxAimDegrees = 80\n"
           "exitOffset = { 0, 1, 0 }\ninteractOffset = { 0, 0, 0 }\nturretPivotOffset = { 0, 0, 0 }\n"
           "projectileSpawnOffset = { 1, 0, 0 }\nmaxProjectileSpeed = 80\n"
           "sprites = { { name = 'Hatch', " + sprite + ", offset = { 0, 0, 0 } },\n"
           "  { name = 'Turret', " + sprite + ", offset = { 0, 0.5, 0 } } }\n";
}

class BenchPilot : public Character
{
public:
    using Character::Character;
    GameObject* Clone() const override { return nullptr; }
};

class StandingCreature : public PlainCreature
{
public:
    using PlainCreature::PlainCreature;
    GameObject* Clone() const override { return ENGINE_NEW StandingCreature(*this); }
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
};

// The creatures whose fixtures meet a box, each once.
class CreatureQuery : public b2QueryCallback
{
public:
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (Creature* creature = dynamic_cast<Creature*>(PhysicalObject::GetObjectOfFixture(fixture)))
            found.insert(creature);
        return true;
    }
    std::set<Creature*> found;
};

struct Stage : BenchSupport::GridWorldStage
{
    std::vector<AutoTurret*> turrets;
    std::vector<StandingCreature*> creatures;
    bool ownFactions = false;
    Airship* hull = nullptr;
    std::vector<ArtilleryShipComponent*> guns;
    BenchPilot* pilot = nullptr;
    bool picturesStarted = false;

    // The hull high over the field, its deck a row of iron plate, ten guns along it facing
    // right, and a pilot at its network's panel aiming over the open sky ahead.
    bool MakeGunShip()
    {
        ScriptSpace hullSpace;
        if (hullSpace.RunString(HullText) != 0)
            return false;
        ScriptTableAccessor hullTable;
        hullTable.InitFromGlobals(hullSpace);
        hull = ENGINE_NEW Airship(hullTable);
        if (!hull)
            return false;
        const Vector3 at(0.0f, 200.0f, 0.0f);
        hull->Initialize(world->GetNextId(), world, &at, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(hull))
        {
            GameWorld::DiscardObject(hull);
            hull = nullptr;
            return false;
        }
        for (int x = 0; x < HullLength; ++x)
            hull->SetBlockType(IntVector2(x, 0), IronPlate1Type, 0, false, false, false);
        for (int g = 0; g < GunCount; ++g)
        {
            const bool grenades = g % 2 == 1;
            ScriptSpace gunSpace;
            if (gunSpace.RunString(GunText(grenades).c_str()) != 0)
                return false;
            ScriptTableAccessor gunTable;
            gunTable.InitFromGlobals(gunSpace);
            ArtilleryShipComponent* gun = ENGINE_NEW ArtilleryShipComponent(gunTable);
            if (!gun)
                return false;
            const Vector3 nowhere;
            gun->Initialize(world->GetNextId(), world, &nowhere, 0.0f);
            world->SetNextId(world->GetNextId() + 1);
            gun->SetHasItemSetup(false);
            SharedPlaceableInfo info;
            info.maxLoad = 0.0f;
            info.hitPoints = 100.0f;
            ArtillerySetupInfo setup;
            setup.projectileFile = grenades ? L"../Data/Objects/Projectiles/ShellGrenade.lua"
                                            : L"../Data/Objects/Projectiles/Bullet.lua";
            setup.minTimeBetweenShots = 0.2f;
            setup.maxTimeBetweenShots = 1.0f;
            setup.grenadeSetupInfo.timeToExplode = 4.0f;
            setup.grenadeSetupInfo.damageDesc.physicalDamage = 5.0f;
            gun->SetSetupInfo(L"Gun", info, setup);
            gun->PlaceOnGrid(IntVector2(2 + 3 * g, 0), Vector2(0.0f, 1.0f), hull, -0.5f, false);
            if (gun->GetGrid() != hull)
                return false;
            guns.push_back(gun);
        }
        ScriptSpace pilotSpace;
        if (pilotSpace.RunString(CharacterWorld::CharacterFile().c_str()) != 0)
            return false;
        ScriptTableAccessor pilotTable;
        pilotTable.InitFromGlobals(pilotSpace);
        pilot = ENGINE_NEW BenchPilot(pilotTable);
        if (!pilot)
            return false;
        const Vector3 feet = hull->GetCellCentre(IntVector2(1, 0)) + hull->GetCollisionOffset() + Vector3(0.0f, 2.0f, 0.0f);
        pilot->Initialize(world->GetNextId(), world, &feet, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        ScriptedController* input = ScriptedController::AttachTo(pilot);
        if (!input || !world->AddObject(pilot))
            return false;
        ConnectedComponentCluster* cluster = hull->GetCluster();
        if (!cluster)
            return false;
        cluster->SetController(pilot);
        // Ahead of the hull and over it, in every gun's reach: every line of fire beyond the
        // skip distance, and every shell's arc, crosses open sky.
        input->SetAimTarget(hull->GetCellCentre(IntVector2(HullLength + 10, 0)) + hull->GetCollisionOffset() +
                            Vector3(0.0f, 10.0f, 0.0f));
        for (ArtilleryShipComponent* gun : guns)
            if (gun->GetAimingPilot() != pilot)
                return false;
        return true;
    }

    bool Start()
    {
        // The guns' and the pilot's pictures are read as the game reads them.
        BenchSupport::BringUp().Start(GameBringUp::Set()
                                          .With(GameBringUp::Entry::TextureManager)
                                          .With(GameBringUp::Entry::AnimationManager));
        picturesStarted = true;
        if (!OpenWorld() || !OpenGrid(FieldWidth, FieldHeight))
            return false;
        if (!FactionManager::Find())
        {
            FactionManager::Create();
            ownFactions = true;
        }
        BlockGridObject* field = grid;
        grid = nullptr;
        const Vector3 corner(0.0f, 0.0f, 0.0f);
        field->Initialize(world->GetNextId(), world, &corner, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(field))
        {
            GameWorld::DiscardObject(field);
            return false;
        }
        // A floor, and a stone wall every 12 columns, 12 cells high.
        for (int x = 0; x < FieldWidth; ++x)
            field->SetBlockType(IntVector2(x, 0), StoneBrickType, 0, false, false, false);
        for (int x = 6; x < FieldWidth; x += 12)
            for (int y = 1; y < 13; ++y)
                field->SetBlockType(IntVector2(x, y), StoneBrickType, 0, false, false, false);
        field->RebuildDerivedState();
        const Vector3 origin = field->GetCellCentre(IntVector2(0, 0)) + field->GetCollisionOffset();

        ScriptSpace turretSpace;
        if (turretSpace.RunString(TurretText) != 0)
            return false;
        ScriptTableAccessor turretTable;
        turretTable.InitFromGlobals(turretSpace);
        for (int i = 0; i < TurretCount; ++i)
        {
            AutoTurret* turret = ENGINE_NEW AutoTurret(turretTable);
            if (!turret)
                return false;
            // Along the field, their muzzles 9 units over the floor.
            const Vector3 at(origin.x + 3.0f + 6.0f * static_cast<float>(i), origin.y + 1.0f, 0.0f);
            turret->Initialize(world->GetNextId(), world, &at, 0.0f);
            world->SetNextId(world->GetNextId() + 1);
            turret->SetActive(true);
            turret->Update(0.0f);
            turrets.push_back(turret);
        }
        ScriptSpace creatureSpace;
        if (creatureSpace.RunString(CreatureText) != 0)
            return false;
        ScriptTableAccessor creatureTable;
        creatureTable.InitFromGlobals(creatureSpace);
        RandomSeed(7);
        for (int i = 0; i < CreatureCount; ++i)
        {
            StandingCreature* creature = ENGINE_NEW StandingCreature(creatureTable);
            if (!creature)
                return false;
            // Spread over the field and a little beyond its ends (out of every reach).
            const Vector3 at(origin.x - 30.0f + RandomRange(0.0f, static_cast<float>(FieldWidth) + 60.0f),
                             origin.y + RandomRange(1.5f, 20.0f), 0.0f);
            creature->Initialize(world->GetNextId(), world, &at, 0.0f);
            world->SetNextId(world->GetNextId() + 1);
            creature->GetFaction().SetFactionId(i % 2 == 0 ? FactionType::Player : FactionType::Cultist);
            if (!world->AddObject(creature))
            {
                GameWorld::DiscardObject(creature);
                return false;
            }
            creatures.push_back(creature);
        }
        if (!MakeGunShip())
        {
            std::printf("TurretBench: the gun ship could not be made\n");
            return false;
        }
        Box2DManager::GetInstance()->Update(1.0f / 60.0f);
        return true;
    }

    // The hostile creatures in reach of each turret, summed: what the search must cast to.
    int BruteForce() const
    {
        int count = 0;
        for (AutoTurret* turret : turrets)
            for (StandingCreature* creature : creatures)
                if (turret->IsHostile(*creature))
                {
                    const AABB box = creature->GetAABB();
                    const Vector3 c = box.GetCentre();
                    if (AutoTurret::IsInRange(turret->GetEmitterPosition(), Vector3(c.x, c.y, 0.0f), Radius))
                        ++count;
                }
        return count;
    }

    void Stop()
    {
        for (AutoTurret* turret : turrets)
            GameWorld::DiscardObject(turret);
        turrets.clear();
        creatures.clear();
        // The hull holds its guns, and it and the pilot go with the world.
        if (world)
            world->Clear();
        guns.clear();
        hull = nullptr;
        pilot = nullptr;
        if (ownFactions && FactionManager::Find())
            FactionManager::Destroy();
        Close();
        if (picturesStarted)
            BenchSupport::BringUp().TakeDown(GameBringUp::Set()
                                                 .With(GameBringUp::Entry::TextureManager)
                                                 .With(GameBringUp::Entry::AnimationManager));
        picturesStarted = false;
    }
};

Stage* g_stage = nullptr;

void Report(benchmark::State& state, double loopSeconds, uint64_t rays, int frames, int targets)
{
    const double perFrame = BenchSupport::TimePerItem(state, loopSeconds, 1.0, 1.0);
    state.counters["rays"] = frames > 0 ? static_cast<double>(rays) / frames : 0.0;
    state.counters["bruteForce"] = g_stage->BruteForce();
    state.counters["targets"] = targets;
    state.counters["frameShare"] = perFrame / (1.0 / 60.0) * 100.0;
}

void Search(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    Box2DManager* physics = Box2DManager::GetInstance();
    uint64_t rays = 0;
    int frames = 0;
    int targets = 0;
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        const uint64_t before = physics->GetRayCastCount();
        targets = 0;
        for (AutoTurret* turret : g_stage->turrets)
        {
            turret->SetState(AutoTurret_Searching);
            turret->UpdateSearching();
            targets += turret->GetTargetId() != InvalidGameObjectId ? 1 : 0;
        }
        rays += physics->GetRayCastCount() - before;
        ++frames;
    }
    Report(state, BenchSupport::ThreadSeconds() - start, rays, frames, targets);
}

void SearchQueryAABB(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    Box2DManager* physics = Box2DManager::GetInstance();
    // The targets of the list walk, to compare.
    std::vector<GameObjectId> expected;
    for (AutoTurret* turret : g_stage->turrets)
    {
        turret->SetState(AutoTurret_Searching);
        turret->UpdateSearching();
        expected.push_back(turret->GetTargetId());
    }
    uint64_t rays = 0;
    int frames = 0;
    int targets = 0;
    bool same = true;
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        const uint64_t before = physics->GetRayCastCount();
        targets = 0;
        for (size_t t = 0; t < g_stage->turrets.size(); ++t)
        {
            AutoTurret* turret = g_stage->turrets[t];
            const Vector3& muzzle = turret->GetEmitterPosition();
            CreatureQuery query;
            physics->QueryAABB(Vector2(muzzle.x - Radius, muzzle.y - Radius), Vector2(muzzle.x + Radius, muzzle.y + Radius),
                               &query);
            Creature* best = nullptr;
            float bestDistance = 0.0f;
            // In the world's list order, as the turret walks it, so equal distances pick alike.
            for (StandingCreature* creature : g_stage->creatures)
            {
                if (query.found.count(creature) == 0 || !turret->IsHostile(*creature) ||
                    !turret->IsVisibleInRange(*creature))
                    continue;
                const Vector3 d = creature->GetPosition() - muzzle;
                const float distance = d.x * d.x + d.y * d.y;
                if (!best || distance < bestDistance)
                {
                    best = creature;
                    bestDistance = distance;
                }
            }
            const GameObjectId id = best ? best->GetId() : InvalidGameObjectId;
            same = same && id == expected[t];
            targets += best ? 1 : 0;
        }
        rays += physics->GetRayCastCount() - before;
        ++frames;
    }
    Report(state, BenchSupport::ThreadSeconds() - start, rays, frames, targets);
    state.counters["sameTargets"] = same ? 1.0 : 0.0;
}

void PilotAim(benchmark::State& state)
{
    if (!g_stage || g_stage->guns.empty())
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    Box2DManager* physics = Box2DManager::GetInstance();
    uint64_t rays = 0;
    int frames = 0;
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        const uint64_t before = physics->GetRayCastCount();
        for (ArtilleryShipComponent* gun : g_stage->guns)
            gun->Update(1.0f / 60.0f);
        rays += physics->GetRayCastCount() - before;
        ++frames;
    }
    const double perFrame = BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - start, 1.0, 1.0);
    state.counters["rays"] = frames > 0 ? static_cast<double>(rays) / frames : 0.0;
    state.counters["guns"] = static_cast<double>(g_stage->guns.size());
    state.counters["frameShare"] = perFrame / (1.0 / 60.0) * 100.0;
}
} // namespace

BENCHMARK(PilotAim)->Apply(BenchSupport::Steady);
BENCHMARK(Search)->Apply(BenchSupport::Steady);
BENCHMARK(SearchQueryAABB)->Apply(BenchSupport::Steady);

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "TurretBench: the stage could not be built");
}
