// The player's closest-object search in a dense base: 60 usable placeables of three sizes
// (1 x 1, 2 x 2, 3 x 2) on five stone shelves around the player (24 cells wide, 15 high:
// the search box of 16 x 16 takes in most of them) and 100 money pickups lying on them.
//
// OncePerPlaceable: the search as the game runs it (a placeable is tried once per search,
// and a candidate that cannot pass the reach test costs no ray). EveryCell: the literal
// search, a placeable tried once for each of its cells under the box and a ray cast for
// every candidate. Both find the same object (checked). Each reports perSearch in
// microseconds and rays per search; the goal for picking and the search together is under
// 5% of a 60 Hz frame (833 us). Headless; run from bin/:
//   cd bin && ../build/bench/ClosestObjectBench

#include "BenchSupport.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Input/UserCharacterController.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
const int Width = 48;
const int Height = 24;
const int Floor = 1;      // row 0 is stone
const int LayerRows = 3; // two rows of placeables on a stone shelf
const int Layers = 5;
const int BaseWidth = 24;
const int PlaceableCount = 60;
const int PickupCount = 100;

struct Stage : BenchSupport::GridWorldStage
{
    BlockGridObject* island = nullptr;
    Character* player = nullptr;
    UserCharacterController* controller = nullptr;

    bool Start()
    {
        if (!OpenWorld() || !OpenGrid(Width, Height))
            return false;
        island = grid;
        grid = nullptr;
        // The player stands at the origin (a character without a body): the floor's top
        // runs through it, the base around it.
        const Vector3 corner(-Width * 0.5f, -8.0f, 0.0f);
        island->Initialize(world->GetNextId(), world, &corner, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(island))
            return false;
        for (int x = 0; x < Width; ++x)
        {
            island->SetBlockType(IntVector2(x, 0), StoneBrickType, 0, false, false, false);
            for (int layer = 1; layer < Layers; ++layer)
                island->SetBlockType(IntVector2(x, layer * LayerRows), StoneBrickType, 0, false, false, false);
        }
        island->RebuildDerivedState();
        // The base stands still (a grid's body is dynamic by default, and would fall away
        // from the player while the pickups settle).
        if (PhysicsController* body = island->GetController())
            body->SetBodyType(0);
        island->SetPosition(island->GetPosition() + (corner - CellCorner(0, 0)));
        if (!PlaceBase() || !DropPickups())
            return false;
        // Let the pickups settle on the floor and the placeables.
        for (int i = 0; i < 120; ++i)
        {
            Box2DManager::GetInstance()->Update(1.0f / 60.0f);
            world->Update(1.0f / 60.0f);
        }
        // Lying apart, the pickups have not merged.
        int pickups = 0;
        for (const auto& entry : world->GetObjects())
            if (dynamic_cast<PickupObject*>(entry.second))
                ++pickups;
        std::printf("pickups in the base: %d\n", pickups);
        player = ENGINE_NEW Character(L"Player");
        controller = ENGINE_NEW UserCharacterController();
        if (!player || !controller)
            return false;
        player->SetController(controller);
        return true;
    }

    Vector3 CellCorner(int x, int y) const
    {
        const Vector3 centre = island->GetCellCentre(IntVector2(x, y)) + island->GetCollisionOffset();
        return Vector3(centre.x - 0.5f, centre.y - 0.5f, 0.0f);
    }

    PlaceableObject* MakeUsable(int kind)
    {
        static const char* const files[3] = {
            "name = \"Small\"\ninteractive = true\nnumCellsX = 1\nnumCellsY = 1\nplacementMap = \"1\"\n",
            "name = \"Square\"\ninteractive = true\nnumCellsX = 2\nnumCellsY = 2\nplacementMap = \"3333\"\n",
            "name = \"Bench\"\ninteractive = true\nnumCellsX = 3\nnumCellsY = 2\nplacementMap = \"333333\"\n"};
        ScriptSpace space;
        if (space.RunString(files[kind]) != 0)
            return nullptr;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        PlaceableObject* object = ENGINE_NEW PlaceableObject(table);
        if (!object)
            return nullptr;
        object->Initialize(world->GetNextId(), world, nullptr, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        return object;
    }

    // Five layers of the three sizes, 24 cells wide and centred on the player, each on its
    // stone shelf.
    bool PlaceBase()
    {
        const int widths[3] = {1, 2, 3};
        const int first = (Width - BaseWidth) / 2;
        int placed = 0;
        for (int layer = 0; layer < Layers && placed < PlaceableCount; ++layer)
        {
            int x = first;
            for (int i = 0; placed < PlaceableCount; ++i)
            {
                const int kind = i % 3;
                if (x + widths[kind] > first + BaseWidth)
                    break;
                PlaceableObject* object = MakeUsable(kind);
                if (!object)
                    return false;
                object->PlaceOnGrid(IntVector2(x, Floor + layer * LayerRows), Vector2(0.0f, 1.0f), island, 0.0f, false);
                if (!object->GetGrid())
                {
                    object->Uninitialize();
                    delete object;
                    return false;
                }
                ++placed;
                x += widths[kind];
            }
        }
        return placed == PlaceableCount;
    }

    bool DropPickups()
    {
        for (int i = 0; i < PickupCount; ++i)
        {
            // Twenty over each layer's placeables.
            const float layerTop = -8.0f + static_cast<float>(Floor + (i % Layers) * LayerRows) + 2.5f;
            const Vector3 position(-11.5f + 1.2f * static_cast<float>(i / Layers), layerTop, 0.0f);
            if (!ItemPickupFactory::CreateMoneyPickup(world, 5, Vector3(), position))
                return false;
        }
        return true;
    }

    void Stop()
    {
        delete player;
        player = nullptr;
        Close();
    }
};

Stage* g_stage = nullptr;
GameObject* g_oncePick = nullptr;

void Search(benchmark::State& state, bool oncePerPlaceable)
{
    if (!g_stage)
    {
        state.SkipWithError("the stage could not be built");
        return;
    }
    UserCharacterController* controller = g_stage->controller;
    controller->SetTryPlaceablesOncePerSearch(oncePerPlaceable);
    Box2DManager* physics = Box2DManager::GetInstance();
    const uint64_t raysBefore = physics->GetRayCastCount();
    int64_t searches = 0;
    const double before = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(controller->RunClosestObjectSearch());
        ++searches;
    }
    state.counters["perSearch"] = BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - before, 1.0, 1e-6);
    const double rays = static_cast<double>(physics->GetRayCastCount() - raysBefore);
    state.counters["raysPerSearch"] = searches ? rays / static_cast<double>(searches) : 0.0;
    state.counters["found"] = controller->GetSearchBest() ? 1.0 : 0.0;
    BenchSupport::RequireMeasured(state, controller->GetSearchBest() && rays > 0.0,
                                  "the search found no object or cast no ray");
    if (oncePerPlaceable)
        g_oncePick = controller->GetSearchBest();
    else if (g_oncePick && g_oncePick != controller->GetSearchBest())
        state.SkipWithError("the literal search picked another object");
}

void OncePerPlaceable(benchmark::State& state)
{
    Search(state, true);
}
void EveryCell(benchmark::State& state)
{
    Search(state, false);
}
BENCHMARK(OncePerPlaceable)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryCell)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage, "ClosestObjectBench: the base could not be built (run from bin/)");
}
