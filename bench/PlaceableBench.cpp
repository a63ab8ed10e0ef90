// 1,000 placeables of three kinds (one, two and three sprites) on two grids, 200 of them
// on a grid that moves every frame: one frame of every placeable's Update and its
// render-queue build, against the same number of plain sprite collections with the same
// sprites given the same transforms and queued the same way. PlaceablesFrame /
// PlainSpritesFrame is the placeables' overhead (medians of the run; the goal is 1.5).
//
// Run from the repository's bin/ folder (data from "../Data/") under a display:
//   cd bin && xvfb-run -a ../build/bench/PlaceableBench

#include "BenchSupport.h"
#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/BasicRenderQueue.h"
#include "Render/OrthoCamera.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Shared by the stage and both benchmarks: it sets how many pairs are built and the item count
// each frame reports.
const int PlaceableCount = 1000;
// Indices 0 to 199 go on the moving grid, the other 800 on the still one.
const int MovingCount = 200;
const int ViewSize = 512;
const wchar_t* const SpriteMaterial = L"../Data/Materials/Sprite.lua";

// Both benchmarks run on this one stage. placeables[i] and plain[i] form a pair with the same
// number of sprites, so the two vectors must be filled in step and keep the same order. The order
// is by kind: 334 with one sprite, then 333 with two, then 333 with three.
struct Stage
{
    BenchSupport::GLStage gl;
    BenchSupport::GridWorldStage grids;
    BlockGridObject* moving = nullptr;
    OrthoCamera* camera = nullptr;
    BasicRenderQueue* queue = nullptr;
    Frustum frustum;
    std::vector<PlaceableObject*> placeables;
    std::vector<SpriteCollection*> plain;
    float time = 0.0f;

    // Expects an empty set, since the loop counter doubles as the sprite's index when its offset
    // is set. Each sprite sits 0.25 further along x than the one before: three sprites land at 0,
    // 0.25 and 0.5.
    static void AddSprites(SpriteCollection& set, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Sprite* sprite = ENGINE_NEW Sprite(SpriteMaterial, Vector3(), 1.0f, 1.0f, 1.0f, 1.0f);
            if (!sprite)
                continue;
            set.AddSprite(L"part" + std::to_wstring(i), sprite);
            Matrix44 offset;
            offset.SetIdentity();
            offset.m[12] = 0.25f * static_cast<float>(i);
            set.SetSpriteOffset(i, offset);
        }
    }

    bool Start()
    {
        if (!gl.Open(L"Placeable bench", ViewSize, ViewSize))
            return false;
        if (!grids.OpenWorld(false) || !grids.OpenGrid(128, 64))
            return false;
        // The grids take ids 1 and 2 and the placeables 1000 to 1999, so no two objects here share
        // an id.
        grids.grid->Initialize(1, grids.world, nullptr, 0.0f);
        moving = ENGINE_NEW BlockGridObject(L"Moving");
        if (!moving)
            return false;
        moving->Initialize(2, grids.world, nullptr, 0.0f);
        // Room for 200 footprints spaced two cells apart: 32 to a row, so seven rows, which use 14
        // of the 16.
        moving->Resize(64, 16);

        camera = ENGINE_NEW OrthoCamera(static_cast<float>(ViewSize), static_cast<float>(ViewSize));
        camera->SetScale(Vector2(1.0f, 1.0f));
        Renderer::GetInstance()->SetCurrentCamera(camera);
        // Taken once, as the camera stays put afterwards; both benchmarks queue against this same
        // frustum.
        frustum.SetFromMatrix(camera->GetViewProjection());
        queue = ENGINE_NEW BasicRenderQueue();

        // The object table of the three kinds: a 1 x 1, a 2 x 1 and a 2 x 2 footprint.
        const char* const maps[3][3] = {{"1", "1", "1"}, {"2", "1", "33"}, {"2", "2", "3113"}};
        // The table is loaded from a path, so each kind is written out here in turn, overwriting
        // the one before, and the file is removed after the last.
        const std::string file = "/tmp/PlaceableBench.lua";
        for (int kind = 0; kind < 3; ++kind)
        {
            FILE* out = std::fopen(file.c_str(), "w");
            if (!out)
                return false;
            std::fprintf(out,
                         "objectType = \"PlaceableObject\"\nname = \"Thing\"\nnumCellsX = %s\nnumCellsY = %s\n"
                         "placementMap = \"%s\"\n"
                         "isRotatable = false\nisBuildingObject = true\nsprites = {}\nbrokenSprites = {}\n",
                         maps[kind][0], maps[kind][1], maps[kind][2]);
            std::fclose(out);
            ScriptSpace space;
            ScriptTableAccessor table;
            if (!table.InitFromFile(space, file))
                return false;
            // Stepping by three from kind gives each index to exactly one kind: kind 1 takes 1, 4,
            // 7 and so on.
            for (int i = kind; i < PlaceableCount; i += 3)
            {
                PlaceableObject* placeable = ENGINE_NEW PlaceableObject(table);
                if (!placeable)
                    return false;
                placeable->Initialize(1000 + i, grids.world, nullptr, 0.0f);
                AddSprites(*placeable->GetSprites(), kind + 1);
                placeable->SetHealthState(PlaceableObject::Intact);
                BlockGridObject* grid = i < MovingCount ? moving : grids.grid;
                // Slots count from zero on each grid. They are two cells apart both ways, so even
                // the 2 x 2 kind never overlaps a neighbour. On the still grid, 64 slots to a row,
                // i = 265 gives slot 65 and cell (2, 2).
                const int slot = i < MovingCount ? i : i - MovingCount;
                const int across = grid->GetWidth() / 2;
                placeable->PlaceOnGrid(IntVector2((slot % across) * 2, (slot / across) * 2), Vector2(0.0f, 1.0f),
                                       grid, 0.0f, false);
                placeables.push_back(placeable);

                // Made in the same pass as its placeable, which keeps the two vectors paired by
                // index.
                SpriteCollection* set = ENGINE_NEW SpriteCollection();
                if (!set)
                    return false;
                AddSprites(*set, kind + 1);
                plain.push_back(set);
            }
        }
        std::remove(file.c_str());
        return placeables.size() == static_cast<size_t>(PlaceableCount);
    }

    // Tears down in dependency order: placeables while their grids still exist, then the grids,
    // and the GL stage last. The null checks let it run when Start gave up early.
    void Stop()
    {
        for (PlaceableObject* placeable : placeables)
        {
            placeable->Uninitialize();
            delete placeable;
        }
        for (SpriteCollection* set : plain)
            delete set;
        if (moving)
        {
            // The placeables are already deleted, so the slot list is emptied before the grid is
            // taken down.
            moving->GetPlaceableSlots().GetSlots().clear();
            moving->Uninitialize();
            delete moving;
        }
        if (grids.grid)
            grids.grid->GetPlaceableSlots().GetSlots().clear();
        grids.Close();
        if (queue)
            queue->RemoveReference();
        delete camera;
        gl.Close();
    }

    // Sets an absolute position from the running time, so 60 calls shift the grid one unit along
    // x. Both benchmarks call it inside the timed loop and so carry the same cost.
    void MoveGrid()
    {
        time += 1.0f / 60.0f;
        moving->SetPosition(Vector3(time, 0.0f, 0.0f));
    }
};

// The benchmarks use this without a null check, so it must point to a started stage before either
// runs.
Stage* g_stage = nullptr;

void PlaceablesFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        g_stage->MoveGrid();
        for (PlaceableObject* placeable : g_stage->placeables)
        {
            placeable->Update(1.0f / 60.0f);
            placeable->AddToRenderQueue(g_stage->frustum, g_stage->queue);
        }
        // Emptied every frame, or the queue would grow with each iteration. Nothing is drawn: the
        // time covers updating and queueing only.
        g_stage->queue->Clear();
    }
    state.SetItemsProcessed(state.iterations() * PlaceableCount);
}
BENCHMARK(PlaceablesFrame)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMicrosecond);

void PlainSpritesFrame(benchmark::State& state)
{
    for (auto _ : state)
    {
        g_stage->MoveGrid();
        // Goes by index, because each plain set needs the placeable it is paired with.
        for (size_t i = 0; i < g_stage->plain.size(); ++i)
        {
            // The transform the placeable's sprites get: its grid's position plus its offset.
            const PlaceableObject* placeable = g_stage->placeables[i];
            // Read afresh each frame, since the first 200 sit on the grid that has just moved.
            // This lookup is part of the baseline's time.
            const Vector3 position = placeable->GetGrid()->GetPosition() + placeable->GetOffsetFromGrid();
            SpriteCollection* set = g_stage->plain[i];
            set->transform.SetScaleRotationTranslation(Vector3(1.0f, 1.0f, 1.0f), position, Vector3(0.0f, 0.0f, 1.0f),
                                                       0.0f);
            set->Update(1.0f / 60.0f);
            set->AddToRenderQueue(g_stage->frustum, g_stage->queue);
        }
        g_stage->queue->Clear();
    }
    state.SetItemsProcessed(state.iterations() * PlaceableCount);
}
// Registered with the same settings as PlaceablesFrame, so the two medians can be divided.
BENCHMARK(PlainSpritesFrame)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "PlaceableBench: no GL context or no sprite material (run from bin/ under a display)");
}
