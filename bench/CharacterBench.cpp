// Characters running and jumping on an island: 50 and 200 male avatars with the test body
// of seven fixtures, each driven by a scripted controller that runs one way for three
// seconds and then the other, and jumps every 1.2 seconds (each at its own phase). One
// iteration is one frame: the physics manager's update (not counted), then the update of
// every character in play, which is measured: the controller, the ladder grab, the support
// check, the riding and ground-object checks, the state handler with its ground probe,
// and the model. Against it, in the same run, the update of the same characters' models
// alone (their aim point moving, as in the avatar benchmark), with the physics manager's
// update between frames as well.
//
//   CharacterUpdate/N  perCharacter_us: one character's update; rayCasts and allocations:
//                      per character and frame
//   ModelUpdate/N      perCharacter_us: one model's update
// Goals: CharacterUpdate within twice ModelUpdate; no allocation per frame once running.
//
// Run from the repository's bin/ folder (data from "../Data/"), under a display
// (xvfb-run -a) so that segments get their sprites:
//   cd bin && ../build/bench/CharacterBench

#include "BenchSupport.h"
#include "CharacterTestFiles.h"
#include "ScriptedController.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Creatures/CreatureContactModifier.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameObjectFactory.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int MaxCharacters = 200;
const int IslandWidth = 420;
const float Dt = 1.0f / 60.0f;
const int SettleFrames = 120;

struct Stage
{
    BenchSupport::GridWorldStage stage;
    BlockGridObject* island = nullptr;
    std::vector<Character*> characters;
    std::vector<std::string> files;
    bool hasGL = false;
    float clock = 0.0f;

    bool Start()
    {
        hasGL = BenchSupport::StartAnimations(L"Character bench");
        if (!stage.OpenWorld(false))
            return false;
        GameWorld* world = stage.world;
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "Character", &CreateBlueprint<GameObject, Character>);
        GameEffectManager::Create();
        Box2DContactListener* contacts = Box2DManager::GetInstance()->GetContactListener();
        CreatureContactModifier* modifier = ENGINE_NEW CreatureContactModifier();
        if (!modifier)
            return false;
        contacts->AddContactModifier(modifier);

        // The island: a floor three cells thick with a step of one cell every 30 cells.
        std::vector<std::string> rows(8, std::string(IslandWidth, '.'));
        for (int x = 0; x < IslandWidth; ++x)
            if ((x / 30) % 2 == 1)
                rows[4][static_cast<size_t>(x)] = '#';
        for (int r = 5; r < 8; ++r)
            rows[static_cast<size_t>(r)] = std::string(IslandWidth, '#');
        const std::string gridFile = "/tmp/CharacterBench-Island.lua";
        const std::string blocksFile = "/tmp/CharacterBench-Blocks.lua";
        const std::string characterFile = "/tmp/CharacterBench-Character.lua";
        files = {gridFile, blocksFile, characterFile};
        if (!BenchSupport::WriteTextFile(gridFile,
                                         "objectType = \"BlockGridObject\"\nname = \"Island\"\nphysics = { "
                                         "objectType = \"b2_staticBody\", fixtures = { { shapeType = \"raster\", "
                                         "cellSize = 1, halfExtentX = 0, halfExtentY = 0, friction = 0.8, "
                                         "restitution = 0 } } }\n") ||
            !BenchSupport::WriteTextFile(blocksFile, CharacterWorld::IslandLuaText(rows)) ||
            !BenchSupport::WriteTextFile(characterFile, CharacterWorld::CharacterFile()))
            return false;
        ScriptSpace space;
        if (!space.RunFile(gridFile.c_str()))
            return false;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        island = ENGINE_NEW BlockGridObject(globals);
        if (!island)
            return false;
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        island->Initialize(id, world, &origin, 0.0f);
        island->SetResizable(true);
        const std::wstring blocks(blocksFile.begin(), blocksFile.end());
        if (!island->GetLuaText().LoadFromLuaFile(blocks) || !world->AddObject(island))
            return false;

        const std::wstring wideCharacter(characterFile.begin(), characterFile.end());
        const Vector3 corner = island->GetCellCentre(IntVector2(0, 0)) + island->GetCollisionOffset();
        for (int i = 0; i < MaxCharacters; ++i)
        {
            const float x = corner.x + 10.0f + static_cast<float>(i) * (IslandWidth - 20.0f) / MaxCharacters;
            const Vector3 position(x, corner.y + 6.0f, 0.0f);
            Character* character = world->CreateObjectOfType<Character>(wideCharacter, &position, 0.0f);
            if (!character)
                return false;
            ScriptedController* input = ScriptedController::AttachTo(character);
            if (!input || !world->AddObject(character))
                return false;
            BenchSupport::RunAndJump(*input, i);
            characters.push_back(character);
        }
        for (int i = 0; i < SettleFrames; ++i)
            Frame(MaxCharacters);
        return true;
    }

    void Stop()
    {
        characters.clear();
        island = nullptr;
        if (stage.world)
            stage.world->Clear();
        stage.Close();
        if (GameEffectManager::Find())
            GameEffectManager::Destroy();
        for (const std::string& file : files)
            std::remove(file.c_str());
    }

    // The physics, then the first count characters.
    void Frame(int count)
    {
        Box2DManager::GetInstance()->Update(Dt);
        UpdateCharacters(count);
    }

    void UpdateCharacters(int count)
    {
        for (int i = 0; i < count; ++i)
            characters[static_cast<size_t>(i)]->Update(Dt);
    }
};

Stage* g_stage = nullptr;

void CharacterUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Box2DManager* physics = Box2DManager::GetInstance();
    SystemMemoryAllocator& heap = GetMemoryManager().GetSystemAllocator();
    GetMemoryManager().SetBlockCounting(true);
    double seconds = 0.0;
    uint64_t rays = 0;
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        physics->Update(Dt);
        const uint64_t raysBefore = physics->GetRayCastCount();
        const uint64_t blocksBefore = heap.GetAllocatedBlocks();
        const double start = BenchSupport::ThreadSeconds();
        g_stage->UpdateCharacters(count);
        seconds += BenchSupport::ThreadSeconds() - start;
        allocations += heap.GetAllocatedBlocks() - blocksBefore;
        rays += physics->GetRayCastCount() - raysBefore;
        ++frames;
    }
    GetMemoryManager().SetBlockCounting(false);
    const double items = static_cast<double>(frames) * count;
    state.counters["perCharacter_us"] = items > 0.0 ? seconds / items * 1e6 : 0.0;
    state.counters["rayCasts"] = items > 0.0 ? static_cast<double>(rays) / items : 0.0;
    state.counters["allocations"] = items > 0.0 ? static_cast<double>(allocations) / items : 0.0;
    state.counters["sprites"] = g_stage->hasGL ? 1 : 0;
}
BENCHMARK(CharacterUpdate)->Arg(50)->Arg(200)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// The models alone: the aim point circling each character, then the model's update. The
// physics manager's update runs between frames here too (not counted), so that the models
// meet the caches as the characters' update does.
void ModelUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Box2DManager* physics = Box2DManager::GetInstance();
    double seconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        physics->Update(Dt);
        const double start = BenchSupport::ThreadSeconds();
        g_stage->clock += Dt;
        const Vector3 around(std::cos(g_stage->clock) * 5.0f, std::sin(g_stage->clock) * 5.0f, 0.0f);
        for (int i = 0; i < count; ++i)
        {
            CharacterModel* model = g_stage->characters[static_cast<size_t>(i)]->GetModel();
            if (!model)
                continue;
            const Vector3 at = Matrix44::GetTranslation(model->GetWorldMatrix());
            model->SetAimPoint(Vector3(at.x + around.x, at.y + around.y, 0.0f));
            model->Update(Dt);
        }
        seconds += BenchSupport::ThreadSeconds() - start;
        ++frames;
    }
    const double items = static_cast<double>(frames) * count;
    state.counters["perCharacter_us"] = items > 0.0 ? seconds / items * 1e6 : 0.0;
    state.counters["sprites"] = g_stage->hasGL ? 1 : 0;
}
BENCHMARK(ModelUpdate)->Arg(50)->Arg(200)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "CharacterBench: the island or its characters could not be made (run from bin/)");
}
