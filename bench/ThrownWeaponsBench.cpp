// Thrown weapons and the grappling hook over a solid island of dirt (60 x 30 cells, 25 solid
// rows), with the game's effect manager seen through a 640 x 480 view.
//
//   HookWrapped: one update of a latched hook whose rope is wrapped into 10 segments around
//     points above the island: node updates, the unwrap test and the sweeps of every settled
//     segment. Counters "rays" (ray casts per update) and "segments". Goal: rays at most 10
//     per settled segment (plus one for a flying head), and the time at most 1.25 times
//     BareRayCasts.
//   BareRayCasts: the same sweeps as plain block-grid ray casts, as many as HookWrapped made.
//   ProjectilesPlain / ProjectilesModified: one update of 200 shots flying above the island,
//     plain or with a behaviour modifier (flowing around a point) and a collision modifier
//     (bouncing). Goal: modified at most 1.3 times plain.
//   Grenades / Crates: one physics step and world update with 30 of the game's frag grenades
//     (fuses that do not run out in the run) or 30 of its crates (given gravity, as the
//     grenades have it), settled on the island before the timing. Goal: grenades at most 1.2
//     times crates.
//   CombinedFrame: 200 live shots, an explosion of radius 6 five times a second, the wrapped
//     hook and 30 value displays: the physics step, GameWorld::Update and the effect
//     manager's update. Counters "average_frame_share_percent" (goal at most 20) and
//     "worst_frame_share_percent" (goal at most 40) of a 60 Hz frame.
//
// Runs under a display from the repository's bin/ folder:
//   cd bin && xvfb-run -a ../build/bench/ThrownWeaponsBench

#include "BenchSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Random.h"
#include "Core/Math/Vector2.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Projectile/BounceCollisionModifier.h"
#include "Game/GameObject/Projectile/FlowAroundObstacleModifier.h"
#include "Game/GameObject/Projectile/Grenade.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Projectile/ProjectileModifierRegistry.h"
#include "Game/Items/GrapplingHook/CableNode.h"
#include "Game/Items/GrapplingHook/CableSegment.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OrthoCamera.h"
#include "Render/Renderer/Renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
// Builds one world with a dirt island, a wrapped hook and prototype shots, and times updates of
// different things placed in it. Stage makes and releases all of this, and the benchmarks share it
// through g_stage. Those that add objects clone or create them, give them to the world, run their
// frames and call Clear, which leaves the island for the next. The hook stays outside the world's
// objects and is updated by hand. HookWrapped leaves its ray count in g_hookRays for BareRayCasts,
// so it has to run first.
const int ViewWidth = 640;
const int ViewHeight = 480;
// At this scale the 640 x 480 view spans 32 x 24 units, centred on the island's surface.
const float UnitsPerPixel = 0.05f;
const int IslandWidth = 60;
const int IslandHeight = 30;
const int SolidRows = 25;
const int ShotCount = 200;
const int ThrownCount = 30;
const int LiveNumbers = 30;
const int FramesPerExplosion = 12; // five a second at 60 Hz
const int ResetEvery = 60;
const float FrameTime = 1.0f / 60.0f;
// About 16667 microseconds, so the goal of 20 percent for the average frame is some 3333
// microseconds.
const double FrameBudgetMicroseconds = 1.0e6 / 60.0;

// No gravity keeps a plain shot on its line, and the huge range and life time keep it from running
// out during a benchmark.
const char* const ShotText = "objectType = 'Projectile'\nname = 'Shot'\ngravity = 0\nmaxRange = 100000\n"
                             "lifeTime = 100000\ndamage = { physicalDamage = 1 }\n";
// Start appends this to ShotText, so the two kinds of shot differ by their modifiers alone and the
// comparison between them measures just those.
const char* const ModifiedShotText =
    "behaviourModifier = { objectType = 'FlowAroundObstacleModifier', flowCenter = { 30, 200, 0 }, minDist = 5,\n"
    "  maxDist = 400, influencePower = 2 }\n"
    "collisionModifier = { objectType = 'BounceCollisionModifier', applyDamageToBlocks = false, restitution = 0.9,\n"
    "  friction = 0.1 }\n";
const char* const BlastText = "objectType = 'Explosion'\nname = 'Blast'\nsplashRadius = 6\n"
                              "damage = { attackType = 'Explosion', physicalDamage = 1, knockbackMagnitude = 0 }\n";
const wchar_t* const GrenadeFile = L"../Data/Objects/Projectiles/FragGrenade.lua";
const wchar_t* const CrateFile = L"../Data/Objects/Crate.lua";

// The text sets Lua globals, and the projectile reads its setup from them as if they were one
// table. The result is a prototype outside any world: SpawnShot clones it, and Stop discards it.
// Null when the text does not run.
Projectile* LoadShot(const std::string& text)
{
    ScriptSpace space;
    if (space.RunString(text.c_str()) != 0)
        return nullptr;
    ScriptTableAccessor table;
    table.InitFromGlobals(space);
    return ENGINE_NEW Projectile(table);
}

struct Stage
{
    BenchSupport::GLStage gl;
    BenchSupport::GridWorldStage grid;
    BlueprintMap<ProjectileBehaviourModifier> behaviours;
    BlueprintMap<ProjectileCollisionModifier> collisions;
    BlockGridObject* island = nullptr;
    OrthoCamera* camera = nullptr;
    GameWorld* previousMain = nullptr;
    Projectile* plainShot = nullptr;
    Projectile* modifiedShot = nullptr;
    Explosion* blastPrototype = nullptr;
    GrapplingHookItem* hook = nullptr;
    Vector3 surface;
    bool createdEffects = false;

    bool Start()
    {
        if (!gl.Open(L"ThrownWeaponsBench", ViewWidth, ViewHeight,
                     GameBringUp::Rendering()
                         .With(GameBringUp::Entry::FontManager)
                         .With(GameBringUp::Entry::AudioManager)))
            return false;
        if (!grid.OpenWorld(false) || !grid.OpenGrid(IslandWidth, IslandHeight))
            return false;
        GameWorld* world = grid.world;
        island = grid.grid;
        // From here the island is handled as the world's object, so the grid stage must no longer
        // hold it. If the world refuses it, the branch below deletes it.
        grid.grid = nullptr;
        const Vector3 corner(0.0f, 0.0f, 0.0f);
        island->Initialize(world->GetNextId(), world, &corner, 0.0f);
        // Reading the next id does not advance it. Each place that initializes an object by hand
        // has to do this, or the next object would get the same id.
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(island))
        {
            island->Uninitialize();
            delete island;
            island = nullptr;
            return false;
        }
        for (int y = 0; y < IslandHeight; ++y)
            for (int x = 0; x < IslandWidth; ++x)
                island->SetBlockType(IntVector2(x, y), y < SolidRows ? DirtType : ForegroundEmptyType, 0, false, false,
                                     false);
        // The 1800 cells are set first and the derived state is rebuilt once for them all. Rows 0
        // to 24 are dirt and rows 25 to 29 are empty.
        island->RebuildDerivedState();
        // The centre of cell (30, 25), in the first empty row over the middle of the island. The
        // hook, the shots, the thrown objects and the blasts are all placed relative to this
        // point.
        surface = island->GetCellCentre(IntVector2(IslandWidth / 2, SolidRows)) + island->GetCollisionOffset();

        if (!GameEffectManager::Find())
        {
            GameEffectManager::Create();
            // Remembered so that Stop destroys the manager only when this stage made it.
            createdEffects = true;
        }
        previousMain = ActiveWorld::GetMain();
        ActiveWorld::SetMain(world);
        camera = ENGINE_NEW OrthoCamera(static_cast<float>(ViewWidth), static_cast<float>(ViewHeight));
        if (!camera)
            return false;
        camera->SetScale(Vector2(UnitsPerPixel, UnitsPerPixel));
        Matrix44 transform;
        transform.SetScaleRotationTranslation(Vector3(1.0f, 1.0f, 1.0f), Vector3(surface.x, surface.y, 0.0f),
                                              Vector3(0.0f, 0.0f, 1.0f), 0.0f);
        camera->SetTransform(transform);
        GameView::SetCameraOverride(camera);
        Renderer::GetInstance()->SetCurrentCamera(camera);

        ProjectileModifierRegistry::FillClasses(behaviours, collisions);
        // The registry gets pointers to this stage's maps, so Stop has to take them out again. It
        // is filled before the shots are loaded because the modified shot's text names its
        // modifiers by class.
        ProjectileModifierRegistry::Register(&behaviours, &collisions);
        plainShot = LoadShot(ShotText);
        modifiedShot = LoadShot(std::string(ShotText) + ModifiedShotText);
        ScriptSpace blastSpace;
        if (blastSpace.RunString(BlastText) != 0)
            return false;
        ScriptTableAccessor blastTable;
        blastTable.InitFromGlobals(blastSpace);
        blastPrototype = ENGINE_NEW Explosion(blastTable);
        // A shot can load and still lack its modifier. Without the last test the modified
        // benchmark could time plain shots and meet its goal for nothing.
        if (!plainShot || !modifiedShot || !blastPrototype || !modifiedShot->GetCollisionModifier())
            return false;
        if (!MakeHook())
            return false;
        Box2DManager::GetInstance()->Update(FrameTime);
        return true;
    }

    // A hook latched above the island's middle, its rope wrapped into 10 segments around a
    // zigzag of points fixed to the island.
    bool MakeHook()
    {
        hook = ENGINE_NEW GrapplingHookItem(L"GrapplingGun", InventorySetupInfo());
        if (!hook)
            return false;
        GrapplingHookSetupInfo setup;
        // The hand and the hook are 40 units apart, so both ranges leave room.
        setup.latchRange = 50.0f;
        setup.throwRange = 50.0f;
        hook->ApplySetupInfo(setup);
        const Vector3 hand = surface + Vector3(-20.0f, 2.0f, 0.0f);
        hook->SetCharacterAnchorOffset(hand);
        hook->Latch(surface + Vector3(20.0f, 2.0f, 0.0f), island, island->GetId(), nullptr);
        // Corners of a zigzag between the hand and the hook: each inserted into the last
        // segment, so the rope runs hand, 1, 2, ... 9, hook.
        for (int i = 1; i <= 9; ++i)
        {
            // Corners lie 4 units apart and alternate between 8 and 3 units up: the first is at
            // (-16, 8), the second at (-12, 3), the ninth at (16, 8), all relative to the surface.
            // The bends keep the rope from lying straight at any corner.
            const Vector3 corner = surface + Vector3(-20.0f + 4.0f * static_cast<float>(i), (i % 2) ? 8.0f : 3.0f, 0.0f);
            // The last segment is the one that ends at the hook, so its index grows with each
            // insertion. Starting from one segment, nine corners give the ten that the check below
            // requires.
            hook->InsertWrapNode(corner, hook->GetSegmentCount() - 1, island);
        }
        // The wrap has to survive real updates, including their unwrap test, before the stage is
        // accepted; a rope that loses a corner here makes Start fail.
        hook->Update(FrameTime);
        hook->Update(FrameTime);
        return hook->GetSegmentCount() == GrapplingHookItem::MaxSegments && hook->IsLatched();
    }

    // The shots, along a line above the island, flying sideways.
    void PlaceShots(std::vector<Projectile*>& shots)
    {
        // For 200 shots, x runs from -25 to 24.75 and the height cycles through 10 to 14. Even
        // shots fly left and odd ones right at 20 units a second, so each covers about 20 units
        // before UpdateShots puts it back after 60 updates.
        for (size_t i = 0; i < shots.size(); ++i)
        {
            // High enough that they meet nothing in a second: the update's own work.
            const Vector3 at = surface + Vector3(-25.0f + 0.25f * static_cast<float>(i), 10.0f + static_cast<float>(i % 5), 0.0f);
            shots[i]->SetPosition(at);
            shots[i]->SetVelocity(Vector3(i % 2 ? 20.0f : -20.0f, 0.0f, 0.0f));
            // Plain shots have no behaviour modifier. For the others this comes after the new
            // position and velocity, so whatever the modifier takes from the shot belongs to the
            // new flight.
            if (shots[i]->GetBehaviourModifier())
                shots[i]->GetBehaviourModifier()->SetProjectile(shots[i]);
        }
    }

    // The place given here is provisional, since both callers move the shot and set its velocity
    // at once. The world holds the shot afterwards and Clear removes it; null means that nothing
    // was left behind.
    Projectile* SpawnShot(const Projectile* prototype)
    {
        GameWorld* world = grid.world;
        Projectile* shot = static_cast<Projectile*>(prototype->Clone());
        if (!shot)
            return nullptr;
        const Vector3 at = surface + Vector3(0.0f, 5.0f, 0.0f);
        shot->Initialize(world->GetNextId(), world, &at, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(shot))
        {
            GameWorld::DiscardObject(shot);
            return nullptr;
        }
        return shot;
    }

    // Everything but the island leaves the world.
    void Clear()
    {
        GameWorld* world = grid.world;
        // The objects are gathered first, so that destroying them cannot disturb the walk over the
        // world's own map.
        std::vector<GameObject*> made;
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second != island && !entry.second->IsDestroyed())
                made.push_back(entry.second);
        for (GameObject* object : made)
            world->DestroyObject(object);
        GameEffectManager::GetInstance()->Clear();
        // Carries the destruction out now instead of in a later world update, so the next
        // benchmark starts with the island alone.
        world->ProcessPendingDestruction();
    }

    void Stop()
    {
        if (GameEffectManager* effects = GameEffectManager::Find())
            effects->Clear();
        // The hook is latched to the island and its corners are fixed to it, so it goes before the
        // grid and its world are closed.
        delete hook;
        hook = nullptr;
        for (GameObject* prototype : {static_cast<GameObject*>(plainShot), static_cast<GameObject*>(modifiedShot),
                                      static_cast<GameObject*>(blastPrototype)})
            if (prototype)
                GameWorld::DiscardObject(prototype);
        plainShot = modifiedShot = nullptr;
        blastPrototype = nullptr;
        ProjectileModifierRegistry::Register(nullptr, nullptr);
        // The renderer must not keep a pointer to the camera deleted below; a camera set by
        // someone else is left in place.
        if (Renderer* renderer = Renderer::Find())
            if (renderer->GetCurrentCamera() == camera)
                renderer->SetCurrentCamera(nullptr);
        ActiveWorld::SetMain(previousMain);
        GameView::SetCameraOverride(nullptr);
        delete camera;
        camera = nullptr;
        // Only the pointer is dropped; the island itself is in the world, which closes with the
        // grid.
        island = nullptr;
        grid.Close();
        if (createdEffects && GameEffectManager::Find())
            GameEffectManager::Destroy();
        gl.Close();
    }
};

Stage* g_stage = nullptr;
// Average rays of one hook update, rounded down: 1005 rays in 10 updates give 100. Zero means that
// HookWrapped has not run.
uint64_t g_hookRays = 0;

void HookWrapped(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    Box2DManager* physics = Box2DManager::GetInstance();
    uint64_t rays = 0;
    int updates = 0;
    for (auto _ : state)
    {
        // The physics keeps a running count, so the difference around the update gives the hook's
        // own rays.
        const uint64_t before = physics->GetRayCastCount();
        g_stage->hook->Update(FrameTime);
        rays += physics->GetRayCastCount() - before;
        ++updates;
    }
    g_hookRays = updates > 0 ? rays / static_cast<uint64_t>(updates) : 0;
    state.counters["rays"] = updates > 0 ? static_cast<double>(rays) / updates : 0.0;
    state.counters["segments"] = g_stage->hook->GetSegmentCount();
    // With fewer segments the update would have less to sweep, and its time would look better than
    // the wrapped case deserves.
    if (g_stage->hook->GetSegmentCount() != GrapplingHookItem::MaxSegments)
        state.SkipWithError("the rope lost its wrap");
}

void BareRayCasts(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    Box2DManager* physics = Box2DManager::GetInstance();
    const GrapplingHookItem* hook = g_stage->hook;
    // The fallback serves a run in which HookWrapped was filtered out: ten segments at the goal's
    // ten rays each.
    const uint64_t count = g_hookRays > 0 ? g_hookRays : 100;
    for (auto _ : state)
    {
        uint64_t cast = 0;
        while (cast < count)
        {
            // Each pass sweeps the whole rope as the hook has it. The count is tested in all three
            // loops, so the casting stops exactly at the wanted number even in the middle of a
            // segment.
            for (int s = 0; s < hook->GetSegmentCount() && cast < count; ++s)
            {
                const CableSegment* segment = hook->GetSegment(s);
                for (int i = 0; i < CableSegment::SweepCount && cast < count; ++i, ++cast)
                {
                    // Both ends move together from their previous positions towards the present
                    // ones: i = 0 gives the rope as it was, and later rays lie evenly spaced in
                    // between.
                    const float t = static_cast<float>(i) / static_cast<float>(CableSegment::SweepCount);
                    const Vector3 from = Lerp(segment->nodeA->previousPosition, segment->nodeA->position, t);
                    const Vector3 to = Lerp(segment->nodeB->previousPosition, segment->nodeB->position, t);
                    ClosestBlockGridRayCastCallback callback;
                    physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &callback, CableNode::HookRayMask,
                                     false);
                    benchmark::DoNotOptimize(callback.hitFixture);
                }
            }
        }
    }
    state.counters["rays"] = static_cast<double>(count);
}

void UpdateShots(benchmark::State& state, bool modified)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    // The same stretch of flight every time: a fixed seed for whatever the shots draw, set
    // again whenever they are put back.
    RandomSeed(4242);
    // Plain pointers will do here: the loop updates the shots directly and never the world, and
    // Clear comes after their last use.
    std::vector<Projectile*> shots;
    for (int i = 0; i < ShotCount; ++i)
        if (Projectile* shot = g_stage->SpawnShot(modified ? g_stage->modifiedShot : g_stage->plainShot))
            shots.push_back(shot);
    g_stage->PlaceShots(shots);
    int frames = 0;
    for (auto _ : state)
    {
        for (Projectile* shot : shots)
            shot->Update(FrameTime);
        // The count goes up before the test, so every stretch has exactly 60 updates. Putting the
        // shots back and seeding again happen with the clock paused.
        if (++frames % ResetEvery == 0)
        {
            state.PauseTiming();
            RandomSeed(4242);
            g_stage->PlaceShots(shots);
            state.ResumeTiming();
        }
    }
    int flying = 0;
    for (Projectile* shot : shots)
        flying += shot->IsFinished() ? 0 : 1;
    state.counters["shots"] = static_cast<double>(shots.size());
    state.counters["flying"] = flying;
    BenchSupport::RequireMeasured(state, static_cast<int>(shots.size()) == ShotCount && flying > 0,
                                  "the shots were not all made, or none was flying");
    g_stage->Clear();
}

void ProjectilesPlain(benchmark::State& state)
{
    UpdateShots(state, false);
}

void ProjectilesModified(benchmark::State& state)
{
    UpdateShots(state, true);
}

void StepThrown(benchmark::State& state, bool grenades)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    GameWorld* world = g_stage->grid.world;
    int made = 0;
    for (int i = 0; i < ThrownCount; ++i)
    {
        // A row from x = -15 to 14, one unit apart and one unit up.
        const Vector3 at = g_stage->surface + Vector3(-15.0f + 1.0f * static_cast<float>(i), 1.0f, 0.0f);
        if (grenades)
        {
            Grenade* grenade = world->CreateObjectOfType<Grenade>(GrenadeFile, &at, 0.0f);
            if (!grenade)
                continue;
            GrenadeSetupInfo setup;
            // About 30 years in seconds. A float of this size moves in steps of 64, so taking one
            // frame's time from it leaves it unchanged. It is set as the time left too, so that
            // the running fuse agrees with the setup.
            setup.timeToExplode = 1.0e9f;
            grenade->SetSetup(setup);
            grenade->SetTimeLeft(setup.timeToExplode);
            if (!world->AddObject(grenade))
            {
                GameWorld::DiscardObject(grenade);
                continue;
            }
        }
        else
        {
            PhysicalObject* crate = world->CreateObjectOfType<PhysicalObject>(CrateFile, &at, 0.0f);
            if (!crate)
                continue;
            // Falling like a grenade, so that both rest on the island the same way.
            crate->SetApplyGravity(true);
            if (!world->AddObject(crate))
            {
                GameWorld::DiscardObject(crate);
                continue;
            }
        }
        ++made;
    }
    // There is no return here: once the error is set the timed loop runs no iterations, and Clear
    // at the end still removes the objects that were made.
    if (made != ThrownCount)
        state.SkipWithError("the objects could not be made (run from bin/)");
    Box2DManager* physics = Box2DManager::GetInstance();
    // Two seconds to land and settle.
    for (int i = 0; i < 120; ++i)
    {
        physics->Update(FrameTime);
        world->Update(FrameTime);
    }
    for (auto _ : state)
    {
        physics->Update(FrameTime);
        world->Update(FrameTime);
    }
    state.counters["objects"] = made;
    g_stage->Clear();
}

void Grenades(benchmark::State& state)
{
    StepThrown(state, true);
}

void Crates(benchmark::State& state)
{
    StepThrown(state, false);
}

void CombinedFrame(benchmark::State& state)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    GameWorld* world = g_stage->grid.world;
    GameEffectManager* effects = GameEffectManager::GetInstance();
    Box2DManager* physics = Box2DManager::GetInstance();
    DamageDesc damage;
    damage.physicalDamage = 3.0f;
    std::vector<Vector3> places;
    // Six columns 4 units apart and five rows 2 units apart: display 0 is at (-10, 1) and display
    // 29 at (10, 9).
    for (int i = 0; i < LiveNumbers; ++i)
        places.push_back(g_stage->surface + Vector3(-10.0f + 4.0f * static_cast<float>(i % 6),
                                                    1.0f + 2.0f * static_cast<float>(i / 6), 0.0f));
    // Ids instead of pointers, because the world's update may destroy a shot between frames. A
    // lookup that finds nothing marks it as gone.
    std::vector<GameObjectId> shots;
    auto refillShots = [&]() {
        shots.erase(std::remove_if(shots.begin(), shots.end(),
                                   [&](GameObjectId id) { return world->FindObjectById(id) == nullptr; }),
                    shots.end());
        while (static_cast<int>(shots.size()) < ShotCount)
        {
            Projectile* shot = g_stage->SpawnShot(shots.size() % 2 ? g_stage->modifiedShot : g_stage->plainShot);
            if (!shot)
                break;
            // The shot's index is the list's present length, so replacements enter at the far end:
            // with 195 left, the next is a modified one at x = 23.75 flying right. Sinking at 8
            // units a second from 3 to 9 units up, shots come down to the surface in about a
            // second or less, which keeps impacts and refills going.
            const size_t i = shots.size();
            shot->SetPosition(g_stage->surface +
                              Vector3(-25.0f + 0.25f * static_cast<float>(i), 3.0f + static_cast<float>(i % 7), 0.0f));
            shot->SetVelocity(Vector3(i % 2 ? 25.0f : -25.0f, -8.0f, 0.0f));
            if (shot->GetBehaviourModifier())
                shot->GetBehaviourModifier()->SetProjectile(shot);
            shots.push_back(shot->GetId());
        }
    };
    double total = 0.0;
    double worst = 0.0;
    int frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        refillShots();
        // Blasts come in frames 0, 12, 24 and so on, each one unit further right from x = -12 to
        // 12; after 25 of them, or 300 frames, the row starts over.
        if (frames % FramesPerExplosion == 0)
        {
            Explosion* blast = static_cast<Explosion*>(g_stage->blastPrototype->Clone());
            if (blast)
            {
                const Vector3 at = g_stage->surface + Vector3(-12.0f + static_cast<float>((frames / 12) % 25), 0.5f, 0.0f);
                blast->Initialize(world->GetNextId(), world, &at, 0.0f);
                world->SetNextId(world->GetNextId() + 1);
                if (world->AddObject(blast))
                {
                    blast->SetSource(Vector3(0.0f, 1.0f, 0.0f), InvalidGameObjectId);
                    blast->Activate();
                }
                else
                    GameWorld::DiscardObject(blast);
            }
        }
        // The same 30 keys and places return every frame, so the load from displays stays even.
        for (int key = 0; key < LiveNumbers; ++key)
            effects->ShowValue(places[static_cast<size_t>(key)], 3.0f, damage, 5000 + key, false, IntVector2(-1, -1));
        state.ResumeTiming();

        // The library reports no worst frame, so each frame is also timed by hand. The clock
        // starts after the refill, the new blast and the displays, and covers the four updates
        // alone.
        const auto start = std::chrono::steady_clock::now();
        physics->Update(FrameTime);
        g_stage->hook->Update(FrameTime);
        world->Update(FrameTime);
        effects->Update(FrameTime);
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        total += micros;
        worst = std::max(worst, micros);
        ++frames;
    }
    state.counters["live_shots"] = static_cast<double>(shots.size());
    // With 100 frames taking 200000 microseconds together, the average is 2000, or 12 percent of
    // the budget. A worst frame of 5000 would be 30 percent.
    state.counters["average_frame_share_percent"] = frames > 0 ? 100.0 * total / frames / FrameBudgetMicroseconds : 0.0;
    state.counters["worst_frame_share_percent"] = 100.0 * worst / FrameBudgetMicroseconds;
    g_stage->Clear();
}

// Benchmarks run in the order of registration. BareRayCasts needs the count from HookWrapped, and
// CombinedFrame comes last because Clear does not restore the island after its blasts.
BENCHMARK(HookWrapped)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareRayCasts)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProjectilesPlain)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProjectilesModified)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(Grenades)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(Crates)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(CombinedFrame)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "ThrownWeaponsBench: the stage could not be built (run from bin/)");
}
