// The wild creatures of every kind on an island: 100 of them, taken in turn from a list of
// creature files (those not there are left out), on a 640 x 640 area of rock with a step a
// cell high every 30 cells, half within the view around the player and half far out of it.
// The player stands still in the middle, unhurtable, so that those in view wake, chase it,
// shoot, leap and bite. One iteration is one frame: the physics manager's update and the
// update of every other object (the shots) are not counted; the update of each creature
// (the creature, its AI and its weapons) is, apart for those in view and those out of it;
// against them, in the same run, 20 characters of the on-foot test body driven by a
// scripted controller that runs one way for three seconds and then the other and jumps
// every 1.2 seconds.
//
//   MixedGroundCreatures  inView_us, outOfView_us: one creature's update, in view and out
//                         of it; character_us: one scripted character's; inViewRatio: the
//                         creatures' figure in view over the character's; inViewRays and
//                         outOfViewRays: ray casts per creature and frame (counted in
//                         Box2DManager::RayCast). The mantises apart: mantisRays, casts per
//                         mantis and frame; aimedJumps, the aims that found an arc;
//                         aimCastsMax and aimCastsMean, the casts of one aim;
//                         aimCastsBetweenJumps, the aim's casts in the frames without a jump.
// Goals: inViewRatio at most 1; aimCastsMax at most 10 and aimCastsBetweenJumps 0;
// mantisRays at most 5 on average.
//
// Run from the repository's bin/ folder (data from "../Data/"), under a display
// (xvfb-run -a) so that sprites and the characters' segments are made:
//   cd bin && xvfb-run -a ../build/bench/MixedGroundCreatureBench

#include "BenchSupport.h"
#include "CharacterTestFiles.h"
#include "ScriptedController.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/PhysicsController.h"
#include "Core/IO/TextFile.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/MantisAI.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/CreatureContactModifier.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Platform/FileSystem.h"
#include "Render/OrthoCamera.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
const int Side = 640;
const int GroundTop = 300; // the first free row (a cell higher on the steps)
const float Dt = 1.0f / 60.0f;
const int Creatures = 100;
const int Characters = 20;
const int SettleFrames = 360;
const int RunFrames = 180;
const int JumpFrames = 72;

bool WriteFile(const std::string& path, const std::string& text)
{
    const std::wstring wide(path.begin(), path.end());
    TextFile file(wide.c_str());
    return file.Open(L"w") && file.Write(std::wstring(text.begin(), text.end()).c_str());
}

// Says what could not be made.
bool Fail(const char* what)
{
    std::fprintf(stderr, "MixedGroundCreatureBench: %s\n", what);
    return false;
}

bool IsStep(int column)
{
    return column % 30 >= 20;
}

// A kind of creature: its file, and how high its centre is placed over the ground.
struct Kind
{
    const wchar_t* file;
    float lift;
};

const Kind AllKinds[] = {
    {L"../Data/Objects/Creatures/Basilisk.lua", 0.9f},
    {L"../Data/Objects/Creatures/Mantis.lua", 1.0f},
    {L"../Data/Objects/Creatures/Bat.lua", 5.0f},
    {L"../Data/Objects/Creatures/BasiliskMantis.lua", 0.9f},
    {L"../Data/Objects/Creatures/Glider.lua", 1.5f},
    {L"../Data/Objects/Creatures/MerchantOfClouds.lua", 6.0f},
};

struct Stage : BenchSupport::GridWorldStage
{
    WorldArea* area = nullptr;
    OrthoCamera* camera = nullptr;
    PlayerCharacter* player = nullptr;
    std::vector<OnGroundCreature*> inView;
    std::vector<OnGroundCreature*> outOfView;
    std::vector<Character*> characters;
    std::set<const GameObject*> measured;
    std::map<const GameObject*, GameObjectId> ids;
    std::vector<OnGroundCreature*> live;
    std::vector<Kind> kinds;
    std::vector<OnGroundCreature*> mantises;
    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;
    std::vector<std::string> files;
    bool hasGL = false;

    // Where a creature or character stands on the column: its centre `lift` over the ground.
    Vector3 Standing(int column, float lift) const
    {
        const int top = IsStep(column) ? GroundTop + 1 : GroundTop;
        return area->GetCellCentre(IntVector2(column, top)) + area->GetCollisionOffset() +
               Vector3(0.0f, lift - 0.5f, 0.0f);
    }

    OnGroundCreature* SpawnCreature(const wchar_t* file, const Vector3& position)
    {
        OnGroundCreature* creature = world->CreateObjectOfType<OnGroundCreature>(file, &position, 0.0f);
        if (creature && !world->AddObject(creature))
        {
            GameWorld::DiscardObject(creature);
            return nullptr;
        }
        return creature;
    }

    bool Start()
    {
        hasGL = BenchSupport::StartAnimations(L"Mixed ground creature bench");
        if (!OpenWorld(false) || !(area = OpenArea(Side)))
            return Fail("the world or its area");
        for (int y = 0; y < GroundTop; ++y)
            for (int x = 0; x < Side; ++x)
                area->SetBlockType(IntVector2(x, y), StoneBrickType, 0, false, false, false);
        for (int x = 0; x < Side; ++x)
            if (IsStep(x))
                area->SetBlockType(IntVector2(x, GroundTop), StoneBrickType, 0, false, false, false);
        area->RebuildDerivedState();
        area->Initialize(world->GetNextId(), world, nullptr, 0.0f);
        world->SetNextId(world->GetNextId() + 1);
        if (!world->AddObject(area))
            return Fail("the area in the world");
        grid = nullptr;
        world->SetCurrentArea(area);
        ActiveWorld::SetOverride(world);
        GameEffectManager::Create();
        CreatureContactModifier* modifier = ENGINE_NEW CreatureContactModifier();
        if (!modifier)
            return false;
        Box2DManager::GetInstance()->GetContactListener()->AddContactModifier(modifier);
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
        // The test body's plain characters.
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), "Character", &CreateBlueprint<GameObject, Character>);

        const std::string playerFile = "/tmp/MixedGroundCreatureBench-Player.lua";
        const std::string characterFile = "/tmp/MixedGroundCreatureBench-Character.lua";
        files = {playerFile, characterFile};
        if (!WriteFile(playerFile, CharacterWorld::CharacterFile("", "PlayerCharacter")) ||
            !WriteFile(characterFile, CharacterWorld::CharacterFile()))
            return Fail("the characters' files");

        // The player in the middle, the view around it.
        const Vector3 middle = Standing(Side / 2, 1.6f);
        player = world->CreateObjectOfType<PlayerCharacter>(std::wstring(playerFile.begin(), playerFile.end()),
                                                            &middle, 0.0f);
        if (!player || !world->AddObject(player))
            return Fail("the player");
        player->SetInvulnerable(true);
        camera = ENGINE_NEW OrthoCamera(1600.0f, 1000.0f);
        if (!camera)
            return false;
        Matrix44 place;
        place.SetIdentity();
        place.m[12] = middle.x;
        place.m[13] = middle.y;
        camera->SetTransform(place);
        GameView::SetCameraOverride(camera);

        for (const Kind& kind : AllKinds)
            if (Platform::FileExists(kind.file))
                kinds.push_back(kind);
        if (kinds.empty())
            return Fail("the creatures' files");

        // Half the creatures within 26 columns of the player (not nearer than 5), half 100
        // to 290 columns away; the kinds in turn.
        RandomSeed(7);
        for (int i = 0; i < Creatures; ++i)
        {
            const bool near = i % 2 == 0;
            const int k = i / 2;
            const int side = k % 2 ? 1 : -1;
            const int offset = near ? 5 + (k * 7) % 22 : 100 + (k * 37) % 190;
            const int column = Side / 2 + side * offset;
            const Kind& kind = kinds[static_cast<size_t>(k) % kinds.size()];
            OnGroundCreature* creature = SpawnCreature(kind.file, Standing(column, kind.lift));
            if (!creature)
                return Fail("a creature of a listed file");
            (near ? inView : outOfView).push_back(creature);
            measured.insert(creature);
            ids[creature] = creature->GetId();
        }

        // The scripted characters, far to the west, out of the creatures' way.
        const std::wstring wideCharacter(characterFile.begin(), characterFile.end());
        for (int i = 0; i < Characters; ++i)
        {
            const Vector3 at = Standing(40 + i * 4, 1.6f);
            Character* character = world->CreateObjectOfType<Character>(wideCharacter, &at, 0.0f);
            ScriptedController* input = character ? ScriptedController::AttachTo(character) : nullptr;
            if (!input || !world->AddObject(character))
            {
                if (character)
                    GameWorld::DiscardObject(character);
                return Fail("a scripted character");
            }
            const int phase = (i * 37) % RunFrames;
            input->script = [phase](ScriptedController& c, int frame) {
                const int t = frame + phase;
                c.SetMoveInput(Vector2((t / RunFrames) % 2 ? -1.0f : 1.0f, 0.0f));
                c.SetJumpPressed(t % JumpFrames == 0);
                c.SetJumpHeld(t % JumpFrames < 20);
            };
            characters.push_back(character);
            measured.insert(character);
        }

        for (int i = 0; i < SettleFrames; ++i)
            Frame(nullptr);
        int awake = 0;
        for (OnGroundCreature* creature : inView)
            awake += creature->IsAggressive();
        std::printf("settled: %zu kinds, %d of %zu in view aggressive, sprites %d\n", kinds.size(), awake,
                    inView.size(), hasGL ? 1 : 0);
        return true;
    }

    void Stop()
    {
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        GameView::SetCameraOverride(nullptr);
        ActiveWorld::SetOverride(nullptr);
        delete camera;
        camera = nullptr;
        inView.clear();
        outOfView.clear();
        characters.clear();
        measured.clear();
        ids.clear();
        if (world)
            world->Clear();
        Close();
        if (GameEffectManager::Find())
            GameEffectManager::Destroy();
        for (const std::string& file : files)
            std::remove(file.c_str());
    }

    struct Times
    {
        double inView = 0.0, outOfView = 0.0, characters = 0.0;
        uint64_t inViewRays = 0, outOfViewRays = 0;
        // The mantises, each update apart.
        int64_t mantisFrames = 0, aimedJumps = 0, aims = 0;
        uint64_t mantisRays = 0, aimCasts = 0, aimCastsMax = 0, aimCastsBetweenJumps = 0;
    };

    void Timed(const std::vector<OnGroundCreature*>& group, double& seconds, uint64_t& rays, Times& t)
    {
        // Those still in the world (looked up by id: one that left may be gone).
        live.clear();
        for (OnGroundCreature* creature : group)
            if (world->FindObjectById(ids[creature]) == creature)
                live.push_back(creature);
        Box2DManager* physics = Box2DManager::GetInstance();
        const uint64_t before = physics->GetRayCastCount();
        const double start = BenchSupport::ThreadSeconds();
        for (OnGroundCreature* creature : live)
        {
            MantisAI* mantis = dynamic_cast<MantisAI*>(creature->GetAI());
            const uint64_t own = mantis ? physics->GetRayCastCount() : 0;
            creature->Update(Dt);
            if (!mantis)
                continue;
            ++t.mantisFrames;
            t.mantisRays += physics->GetRayCastCount() - own;
            const uint64_t aim = mantis->GetLastAimCasts();
            if (mantis->GetLastJump() == MantisAI::Jump_Waiting)
            {
                t.aimCastsBetweenJumps += aim;
                continue;
            }
            ++t.aims;
            t.aimCasts += aim;
            t.aimCastsMax = std::max(t.aimCastsMax, aim);
            t.aimedJumps += mantis->GetLastJump() == MantisAI::Jump_Aimed;
        }
        seconds += BenchSupport::ThreadSeconds() - start;
        rays += physics->GetRayCastCount() - before;
    }

    // One frame: the physics, the creatures and characters (timed into `times` when
    // given), every other object (untimed), then the objects destroyed in the frame go.
    void Frame(Times* times)
    {
        Box2DManager::GetInstance()->Update(Dt);
        Times scratch;
        Times& t = times ? *times : scratch;
        Timed(inView, t.inView, t.inViewRays, t);
        Timed(outOfView, t.outOfView, t.outOfViewRays, t);
        const double start = BenchSupport::ThreadSeconds();
        for (Character* character : characters)
            character->Update(Dt);
        t.characters += BenchSupport::ThreadSeconds() - start;
        std::vector<GameObject*> others;
        for (const auto& entry : world->GetObjects())
            if (entry.second && !entry.second->IsDestroyed() && !measured.count(entry.second))
                others.push_back(entry.second);
        for (GameObject* other : others)
            if (!other->IsDestroyed())
                other->Update(Dt);
        world->ProcessPendingDestruction();
    }
};

Stage* g_stage = nullptr;

void MixedGroundCreatures(benchmark::State& state)
{
    Stage::Times times;
    int64_t frames = 0;
    for (auto _ : state)
    {
        g_stage->Frame(&times);
        ++frames;
    }
    const double f = static_cast<double>(frames);
    const double inView = f * static_cast<double>(g_stage->inView.size());
    const double outOfView = f * static_cast<double>(g_stage->outOfView.size());
    const double characters = f * static_cast<double>(g_stage->characters.size());
    const double character = characters > 0.0 ? times.characters / characters * 1e6 : 0.0;
    state.counters["inView_us"] = inView > 0.0 ? times.inView / inView * 1e6 : 0.0;
    state.counters["outOfView_us"] = outOfView > 0.0 ? times.outOfView / outOfView * 1e6 : 0.0;
    state.counters["character_us"] = character;
    state.counters["inViewRatio"] = character > 0.0 ? state.counters["inView_us"] / character : 0.0;
    state.counters["inViewRays"] = inView > 0.0 ? static_cast<double>(times.inViewRays) / inView : 0.0;
    state.counters["outOfViewRays"] = outOfView > 0.0 ? static_cast<double>(times.outOfViewRays) / outOfView : 0.0;
    const double mantisFrames = static_cast<double>(times.mantisFrames);
    state.counters["mantisRays"] = mantisFrames > 0.0 ? static_cast<double>(times.mantisRays) / mantisFrames : 0.0;
    state.counters["aimedJumps"] = static_cast<double>(times.aimedJumps);
    state.counters["aimCastsMax"] = static_cast<double>(times.aimCastsMax);
    state.counters["aimCastsMean"] =
        times.aims > 0 ? static_cast<double>(times.aimCasts) / static_cast<double>(times.aims) : 0.0;
    state.counters["aimCastsBetweenJumps"] = static_cast<double>(times.aimCastsBetweenJumps);
}
BENCHMARK(MixedGroundCreatures)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, g_stage,
                                  "MixedGroundCreatureBench: the island or its creatures could not be made (run from bin/)");
}
