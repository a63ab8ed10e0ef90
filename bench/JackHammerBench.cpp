// The mining drill held over a 640 x 640 area: one frame is the physics step, the wielder's
// update, the drill's update (its ray toward the aim and the mark on the target cell) and
// the area's block batches brought up to date for a 1920 x 1080 view, against the same
// frame without the drill. The wielder stands in a chamber dug in the rock and aims at the
// chamber's wall, holding the drill without using it, 300 frames an iteration:
//
//   Still/drill:1    the aim on one cell
//   Moving/drill:1   the aim moving one cell a frame up and down the wall
//   .../drill:0      the same frames without the drill
//
// Counters: frame_us (one frame), rebuilds (the area's batches rebuilt over the 300
// frames), maxRebuildsPerFrame.
// Goals: Still/drill:1 rebuilds nothing; Moving/drill:1 at most one rebuild a frame;
// Still/drill:1 frame_us at most 1.1 x Still/drill:0.
//
// Run under a display (xvfb-run -a build/bench/JackHammerBench) from any folder: it works
// in the repository's bin/ folder, as the game does.

#include "BenchSupport.h"
#include "CharacterTestFiles.h"
#include "ScriptedController.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/Render/AreaRenderObject.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/Weapons/JackHammerItem.h"
#include "Game/World/GameObjectFactory.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
const int AreaSide = 640;
const int FramesPerIteration = 300;
const float Dt = 1.0f / 60.0f;
// The chamber the wielder stands in, and the column of its right wall.
const int ChamberLeft = 300, ChamberRight = 312, ChamberBottom = 300, ChamberTop = 312;

std::string RepositoryBin()
{
    std::string file = __FILE__;
    size_t bench = file.rfind("/bench/");
    return bench == std::string::npos ? std::string(".") : file.substr(0, bench) + "/bin";
}

class DrillStage : public BenchSupport::GridWorldStage
{
public:
    bool Start()
    {
        if (chdir(RepositoryBin().c_str()) != 0)
            std::fprintf(stderr, "JackHammerBench: cannot enter %s\n", RepositoryBin().c_str());
        if (!m_gl.Open(L"JackHammerBench", 64, 64, GameBringUp::Rendering().With(GameBringUp::Entry::AnimationManager)))
            return false;
        if (!OpenWorld(false))
            return false;
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "Character", &CreateBlueprint<GameObject, Character>);
        GameEffectManager::Create();
        area = OpenArea(AreaSide);
        if (!area)
            return false;
        // Rock over most of the area, with the chamber dug out of it (its wall revealed).
        for (int y = 20; y < AreaSide - 20; ++y)
        {
            for (int x = 20; x < AreaSide - 20; ++x)
            {
                const bool chamber = x >= ChamberLeft && x < ChamberRight && y >= ChamberBottom && y < ChamberTop;
                const bool wall = x >= ChamberLeft - 1 && x <= ChamberRight && y >= ChamberBottom - 1 && y <= ChamberTop;
                const uint8_t rock = static_cast<uint8_t>(IslandRock1Type + (x * 7 + y * 3) % 3);
                BlockInstance cell(13, chamber ? uint8_t(ForegroundEmptyType) : rock);
                cell.SetIsland(true);
                cell.SetRevealed(wall);
                area->WriteCellDirectly(IntVector2(x, y), cell);
            }
        }
        area->RebuildDerivedState();
        // The drill finds the grid of its mark in the world; the world deletes it.
        if (!area->GetAreaRenderObject() || !world->AddObject(area))
            return false;
        grid = nullptr;

        m_characterFile = "/tmp/JackHammerBench-Character.lua";
        if (!BenchSupport::WriteTextFile(m_characterFile, CharacterWorld::CharacterFile()))
            return false;
        const std::wstring characterFile(m_characterFile.begin(), m_characterFile.end());
        const Vector3 feet = area->GetCellCentre(IntVector2(ChamberRight - 5, ChamberBottom)) +
                             area->GetCollisionOffset() - Vector3(0.0f, 0.5f, 0.0f);
        wielder = world->CreateObjectOfType<Character>(characterFile, &feet, 0.0f);
        if (!wielder)
            return false;
        controller = ScriptedController::AttachTo(wielder);
        if (!controller || !world->AddObject(wielder))
            return false;
        drill = ENGINE_NEW JackHammerItem(L"JackHammer", InventorySetupInfo());
        if (!drill)
            return false;
        drill->ApplySetupInfo(JackHammerSetupInfo());
        camera = ENGINE_NEW OrthoCamera(1920.0f, 1080.0f);
        if (!camera)
            return false;
        Matrix44 transform;
        transform.m[12] = feet.x;
        transform.m[13] = feet.y;
        camera->SetTransform(transform);
        return true;
    }

    void Stop()
    {
        if (drill && wielder)
            drill->Unequip(wielder);
        delete drill;
        drill = nullptr;
        delete camera;
        camera = nullptr;
        if (world)
            world->Clear();
        area = nullptr;
        grid = nullptr;
        Close();
        if (GameEffectManager::Find())
            GameEffectManager::Destroy();
        m_gl.Close();
        if (!m_characterFile.empty())
            std::remove(m_characterFile.c_str());
    }

    // The middle of the wall's cell `row` cells above the chamber's fourth row.
    Vector3 WallPoint(int row) const
    {
        return area->GetCellCentre(IntVector2(ChamberRight, ChamberBottom + 3 + row)) +
               area->GetCollisionOffset();
    }

    // The batches rebuilt since the last call.
    int TakeRebuilds()
    {
        AreaRenderObject& object = *area->GetAreaRenderObject();
        int rebuilds = 0;
        for (BlockGridSceneObject<PosTexColorVertex>* scene :
             {object.GetIslandForeground(), object.GetBuiltForeground(), object.GetBackground()})
        {
            rebuilds += scene->GetLastUploadBytes() > 0 ? 1 : 0;
            scene->ClearUploadCounter();
        }
        for (BlockGridSceneObject<PosTexVertex>* scene : {object.GetCraterStencil(), object.GetCraterRim()})
        {
            rebuilds += scene->GetLastUploadBytes() > 0 ? 1 : 0;
            scene->ClearUploadCounter();
        }
        return rebuilds;
    }

    WorldArea* area = nullptr;
    Character* wielder = nullptr;
    ScriptedController* controller = nullptr;
    JackHammerItem* drill = nullptr;
    OrthoCamera* camera = nullptr;

private:
    BenchSupport::GLStage m_gl;
    std::string m_characterFile;
};

DrillStage* s_stage = nullptr;

void HeldDrill(benchmark::State& state, bool moving, bool withDrill)
{
    DrillStage& stage = *s_stage;
    AreaRenderObject& object = *stage.area->GetAreaRenderObject();
    if (withDrill)
        stage.drill->Equip(stage.wielder);
    // Up and down the wall, a cell a frame.
    const int rows[] = {0, 1, 2, 3, 2, 1, 0, -1, -2, -3, -2, -1};
    int frame = 0;
    stage.controller->script = [&stage, &frame, &rows, moving](ScriptedController& c, int) {
        c.SetAimTarget(stage.WallPoint(moving ? rows[frame % 12] : 0));
        c.SetAimingMode(AimSolid);
    };
    // The first frames build everything and place the mark; they are not counted.
    Box2DManager* physics = Box2DManager::GetInstance();
    for (int i = 0; i < 2; ++i)
    {
        physics->Update(Dt);
        stage.wielder->Update(Dt);
        if (withDrill)
            stage.drill->Update(Dt);
        object.UpdateVisibleCells(stage.camera);
    }
    stage.TakeRebuilds();

    double seconds = 0.0;
    int64_t frames = 0;
    int rebuilds = 0, maxPerFrame = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < FramesPerIteration; ++i, ++frame)
        {
            const double start = BenchSupport::ThreadSeconds();
            physics->Update(Dt);
            stage.wielder->Update(Dt);
            if (withDrill)
                stage.drill->Update(Dt);
            object.UpdateVisibleCells(stage.camera);
            seconds += BenchSupport::ThreadSeconds() - start;
            const int rebuilt = stage.TakeRebuilds();
            rebuilds += rebuilt;
            maxPerFrame = std::max(maxPerFrame, rebuilt);
            ++frames;
        }
    }
    if (withDrill)
    {
        if (!stage.drill->GetMarkedCells().grid.object)
            state.SkipWithError("the drill marked no cell");
        stage.drill->Unequip(stage.wielder);
    }
    stage.controller->script = nullptr;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frame_us"] = frames > 0 ? seconds / static_cast<double>(frames) * 1e6 : 0.0;
    state.counters["rebuilds"] = iterations > 0.0 ? rebuilds / iterations : 0.0;
    state.counters["maxRebuildsPerFrame"] = maxPerFrame;
}

void Still(benchmark::State& state)
{
    HeldDrill(state, false, state.range(0) != 0);
}
BENCHMARK(Still)->ArgName("drill")->Arg(0)->Arg(1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMillisecond);

void Moving(benchmark::State& state)
{
    HeldDrill(state, true, state.range(0) != 0);
}
BENCHMARK(Moving)->ArgName("drill")->Arg(0)->Arg(1)->Apply(BenchSupport::Steady)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, s_stage,
                                  "JackHammerBench: no GL context (run it under a display, e.g. xvfb-run -a)");
}
