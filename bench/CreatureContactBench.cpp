// The creature contact rules under load: 100 walking creatures on a 640 x 640 island whose
// ground steps up and down by one block every 10 cells and is crossed every 40 cells by a
// wooden bridge over a pit, so that every creature keeps climbing ledges and walking over
// platforms. The creatures turn at the island's ends and bump into each other.
//
// One iteration is one frame of physics (the physics manager's update: two steps at
// 60 frames a second, and the delivery of the contact reports) and one update of the
// world. Reported per physics step:
// - stepMicros: the wall time of the physics manager's update divided by its steps;
// - modifyMicros: the time spent in CreatureContactModifier::Modify (each call timed);
// - modifyShare: modifyMicros / stepMicros (the goal: under 0.2);
// - modifyNetMicros and modifyNetShare: the same less the cost of the two clock readings
//   that time each call (measured before the run);
// - contacts: calls of Modify;
// and per call of Modify that reached the step test, cellsPerContact: the grid cells the
// step test read.
//
// Run from the repository's bin/ folder (data from "../Data/"):
//   cd bin && ../build/bench/CreatureContactBench

#include "BenchSupport.h"
#include "WalkingTestCreature.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Creatures/CreatureCollisionEventGenerator.h"
#include "Game/GameObject/Creatures/CreatureContactModifier.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/World/GameObjectFactory.h"
#include "Game/World/GameWorld.h"
#include "Core/IO/TextFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
const int GridSize = 640;
const int GroundTop = 64;
const int CreatureCount = 100;
const float Dt = 1.0f / 60.0f;
const int StepsPerFrame = 2;
const float WalkSpeed = 3.0f;
const int SettleFrames = 60;

// The ground's top row at a column: one block higher in every other run of 10 columns.
int GroundHeight(int x)
{
    return GroundTop + ((x / 10) % 2);
}

bool IsPit(int x)
{
    return x % 40 >= 22 && x % 40 < 28;
}

// Times every call of the creature modifier it wraps.
class TimedModifier : public ContactModifier
{
public:
    explicit TimedModifier(CreatureContactModifier* modifier) : m_modifier(modifier) {}
    ~TimedModifier() override { delete m_modifier; }

    bool ModifyContact(b2Contact* contact) override
    {
        const auto start = std::chrono::steady_clock::now();
        const bool result = m_modifier->Modify(contact);
        m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++m_calls;
        return result;
    }

    CreatureContactModifier* GetModifier() const { return m_modifier; }
    double seconds() const { return m_seconds; }
    int64_t calls() const { return m_calls; }
    void Reset()
    {
        m_seconds = 0.0;
        m_calls = 0;
        m_modifier->ResetCounts();
    }

private:
    CreatureContactModifier* m_modifier;
    double m_seconds = 0.0;
    int64_t m_calls = 0;
};

struct Stage
{
    BenchSupport::GridWorldStage stage;
    BlockGridObject* island = nullptr;
    TimedModifier* timed = nullptr;
    std::vector<WalkingTestCreature*> creatures;
    std::string creatureFile;

    bool Start()
    {
        if (!stage.OpenWorld())
            return false;
        GameWorld* world = stage.world;
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "WalkingTestCreature",
                          &CreateBlueprint<GameObject, WalkingTestCreature>);
        Box2DContactListener* contacts = Box2DManager::GetInstance()->GetContactListener();
        CreatureContactModifier* modifier = ENGINE_NEW CreatureContactModifier();
        timed = modifier ? ENGINE_NEW TimedModifier(modifier) : nullptr;
        if (!timed)
            return false;
        contacts->AddContactModifier(timed);
        contacts->AddCollisionEventGenerator(ENGINE_NEW CreatureCollisionEventGenerator());

        if (!MakeIsland(world))
            return false;

        // The creature's object file goes to the program's temporary folder.
        creatureFile = "/tmp/CreatureContactBench-Walker.lua";
        {
            const std::wstring path(creatureFile.begin(), creatureFile.end());
            TextFile file(path.c_str());
            if (!file.Open(L"w"))
                return false;
            const std::string text = WalkingTestCreatureFile(0.6f, 1.4f, 0.0f);
            if (!file.Write(std::wstring(text.begin(), text.end()).c_str()))
                return false;
        }
        const std::wstring widePath(creatureFile.begin(), creatureFile.end());
        for (int i = 0; i < CreatureCount; ++i)
        {
            const float x = 10.0f + i * (GridSize - 20.0f) / CreatureCount;
            const int column = static_cast<int>(x);
            const Vector3 corner = CellCorner(column, GroundHeight(column) + 1);
            const Vector3 position(corner.x + (x - column), corner.y + 1.45f, 0.0f);
            WalkingTestCreature* creature = world->CreateObjectOfType<WalkingTestCreature>(widePath, &position, 0.0f);
            if (!creature || !world->AddObject(creature))
                return false;
            creature->walkSpeed = (i % 2) ? WalkSpeed : -WalkSpeed;
            creatures.push_back(creature);
        }
        for (int i = 0; i < SettleFrames; ++i)
            Frame();
        return true;
    }

    void Stop()
    {
        creatures.clear();
        island = nullptr;
        timed = nullptr;
        stage.Close();
        std::remove(creatureFile.c_str());
    }

    Vector3 CellCorner(int x, int y) const
    {
        const Vector3 centre = island->GetCellCentre(IntVector2(x, y)) + island->GetCollisionOffset();
        return Vector3(centre.x - 0.5f, centre.y - 0.5f, 0.0f);
    }

    bool MakeIsland(GameWorld* world)
    {
        ScriptSpace space;
        if (!space.RunFile("../Data/Objects/BlockGrid.lua"))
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
        island->Resize(GridSize, GridSize);
        for (int x = 0; x < GridSize; ++x)
        {
            const int top = GroundHeight(x);
            for (int y = 0; y <= top; ++y)
            {
                // A pit three cells deep under a bridge level with the ground.
                if (IsPit(x) && y > top - 3)
                    continue;
                island->SetBlockType(IntVector2(x, y), DirtType, 0, true, false, false);
            }
            if (IsPit(x))
                island->SetBlockType(IntVector2(x, top), WoodPlatformType, 0, true, false, false);
        }
        island->RebuildDerivedState();
        island->GetController()->SetBodyType(0);
        return world->AddObject(island);
    }

    void Frame()
    {
        Box2DManager::GetInstance()->Update(Dt);
        stage.world->Update(Dt);
        for (WalkingTestCreature* creature : creatures)
        {
            const float x = creature->GetPosition().x - CellCorner(0, 0).x;
            if (x < 6.0f)
                creature->walkSpeed = WalkSpeed;
            else if (x > GridSize - 6.0f)
                creature->walkSpeed = -WalkSpeed;
        }
    }
};

Stage* g_stage = nullptr;

// The cost of the two clock readings around a timed call.
double ClockPairSeconds()
{
    const int pairs = 1000000;
    double sum = 0.0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < pairs; ++i)
    {
        const auto a = std::chrono::steady_clock::now();
        sum += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
    }
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / pairs;
}

void CreatureContacts(benchmark::State& state)
{
    Box2DManager* physics = Box2DManager::GetInstance();
    GameWorld* world = g_stage->stage.world;
    const double clockPair = ClockPairSeconds();
    g_stage->timed->Reset();
    double physicsSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        physics->Update(Dt);
        physicsSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        world->Update(Dt);
        state.PauseTiming();
        for (WalkingTestCreature* creature : g_stage->creatures)
        {
            const float x = creature->GetPosition().x - g_stage->CellCorner(0, 0).x;
            if (x < 6.0f)
                creature->walkSpeed = WalkSpeed;
            else if (x > GridSize - 6.0f)
                creature->walkSpeed = -WalkSpeed;
        }
        state.ResumeTiming();
        ++frames;
    }
    const double steps = static_cast<double>(frames) * StepsPerFrame;
    const CreatureContactModifier* modifier = g_stage->timed->GetModifier();
    const double stepMicros = physicsSeconds / steps * 1e6;
    const double modifyMicros = g_stage->timed->seconds() / steps * 1e6;
    state.counters["stepMicros"] = stepMicros;
    state.counters["modifyMicros"] = modifyMicros;
    state.counters["modifyShare"] = stepMicros > 0.0 ? modifyMicros / stepMicros : 0.0;
    const double clockMicros = static_cast<double>(g_stage->timed->calls()) * clockPair / steps * 1e6;
    state.counters["modifyNetMicros"] = modifyMicros - clockMicros;
    state.counters["modifyNetShare"] = stepMicros > clockMicros ? (modifyMicros - clockMicros) / (stepMicros - clockMicros) : 0.0;
    state.counters["contacts"] = static_cast<double>(g_stage->timed->calls()) / steps;
    state.counters["stepTests"] = static_cast<double>(modifier->GetStepTestCount()) / steps;
    state.counters["cellsPerContact"] =
        modifier->GetStepTestCount() > 0
            ? static_cast<double>(modifier->GetStepCellsVisited()) / static_cast<double>(modifier->GetStepTestCount())
            : 0.0;
}
BENCHMARK(CreatureContacts)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "CreatureContactBench: the island or its creatures could not be made (run from bin/)");
}
