// 200 male avatars wearing their default shirt and trousers: the legs running while the
// torso aims a pistol at a moving point through its aim frames, each frame's update and
// draw order, against 200 plain segmented characters (the sample character) running in the
// same program.
//
//   AvatarUpdate / PlainUpdate  -- per-character cost of the full avatar (goal: at most 1.5)
//
// Run from the repository's bin/ folder (the data is read from "../Data/"), under a
// display (xvfb-run -a) so that segments get their sprites.

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/ItemFactory.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/GLAvailability.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Stage::Start builds this many of each kind, and both benchmarks divide by it, so the two
// per-character figures compare like with like.
const int Count = 200;
const float FrameTime = 1.0f / 60.0f;
// Relative to the working directory: once Start has moved into its temporary folder's bin, this
// means the copied Data tree.
const wchar_t ArtFolder[] = L"../Data/Animations/Character";

// Run as a script whose globals become the avatar's settings. The names in defaultItems have to
// match entries in Catalogue below.
const char* AvatarTable = "characterType = 'MaleAvatar'\n"
                          "torsoConfig = '../Data/Animations/Avatar/MaleAvatar/Torso.lua'\n"
                          "legsConfig = '../Data/Animations/Avatar/MaleAvatar/Legs.lua'\n"
                          "characterModelOffset = {0, 0, 0}\n"
                          "characterDefaultAimOffset = 0\n"
                          "skinColour = {1, 1, 1, 1}\n"
                          "hairColour = {1, 1, 1, 1}\n"
                          "defaultItems = { Shirt = 'Red Shirt', Pants = 'Blue Trousers' }\n";

// The game's clothing configuration files, coloured by the bench's own catalogue entries.
const char* Catalogue =
    "local setup = { pickupIconFile = 'Icon.tga', pickupType = 'TwoColorPickupType', iconPrimaryColor = 'White',\n"
    "  iconSecondaryColor = 'White', weight = 1, itemDisplayName = 'Clothes', pickupSound = '', pickupScript = '' }\n"
    "ItemList = {\n"
    "  { objectType = 'ClothingItem', name = 'Red Shirt', inventorySetupInfo = setup,\n"
    "    configFile = '../Data/Objects/Items/Clothing/Shirt.lua',\n"
    "    equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {0.9, 0.15, 0.1, 1},\n"
    "                       secondaryColorName = 'Custom', secondaryColor = {0.9, 0.15, 0.1, 1} } },\n"
    "  { objectType = 'ClothingItem', name = 'Blue Trousers', inventorySetupInfo = setup,\n"
    "    configFile = '../Data/Objects/Items/Clothing/Trousers.lua',\n"
    "    equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {0.1, 0.1, 0.3, 1},\n"
    "                       secondaryColorName = 'Custom', secondaryColor = {0.1, 0.1, 0.3, 1} } },\n"
    "}\n";

void LoadArt(Anim2DModel* model)
{
    for (const auto& segment : model->GetSegments())
    {
        model->SetSegment(segment.first, ArtFolder);
        model->SetSegmentTexture(segment.first, ArtFolder);
    }
}

struct Stage
{
    std::string root;
    // Absolute path taken before Start changes folder, so Stop can return to it.
    std::string savedDirectory;
    bool hasGL = false;
    std::vector<Anim2DModel*> plain;
    std::vector<CharacterModel*> avatars;
    // One list handed to every GetDrawOrder call of both benchmarks, so the timed loops construct
    // none of their own.
    Vector<Anim2DModelSegment*> drawOrder;
    // Runs on across AvatarUpdate runs and is not reset, so a later run carries on round the
    // circle.
    float clock = 0.0f;

    bool Start()
    {
        char cwd[4096];
        if (!getcwd(cwd, sizeof(cwd)))
            return false;
        savedDirectory = cwd;
        char folder[] = "/tmp/avatarbench-XXXXXX";
        if (!mkdtemp(folder))
            return false;
        root = folder;
        // The copy reads ../Data from the starting folder, so it has to run before the chdir
        // below. The && chain makes any failed step fail the whole command, and the || then skips
        // the chdir.
        std::string setup = "mkdir -p '" + root + "/bin' '" + root + "/Data/Animations' '" + root +
                            "/Data/Objects/Items' && cp -r ../Data/Materials '" + root +
                            "/Data/' && cp -r ../Data/Animations/Character ../Data/Animations/Avatar '" + root +
                            "/Data/Animations/' && cp -r ../Data/Objects/Items/Clothing '" + root + "/Data/Objects/Items/'";
        if (std::system(setup.c_str()) != 0 || chdir((root + "/bin").c_str()) != 0)
            return false;

        // Kept but not required: without GL the bench still runs, and the "sprites" counter
        // reports 0 to mark such figures.
        hasGL = BenchSupport::StartAnimations(L"Avatar bench");

        // A prototype: its art is loaded once here and the 200 plain characters are
        // copy-constructed from it.
        Anim2DModel* character = ENGINE_NEW Anim2DModel(std::wstring(ArtFolder) + L"/Character.lua", nullptr);
        if (!character)
            return false;
        LoadArt(character);
        {
            // The working directory is now the temporary bin, so this writes into the copied tree
            // and leaves the repository's Data alone. The file is closed before ItemFactory is
            // given its path.
            FILE* catalogue = std::fopen("../Data/Objects/BenchClothing.lua", "wb");
            if (!catalogue)
                return false;
            std::fputs(Catalogue, catalogue);
            std::fclose(catalogue);
        }
        ItemFactory items(L"../Data/Objects/BenchClothing.lua");
        ScriptSpace space;
        if (space.RunString(AvatarTable) != 0)
            return false;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        CharacterModel* avatar = ENGINE_NEW CharacterModel(table, &items);
        // An avatar lacking a part or a garment would do less work and make the ratio to the plain
        // characters look better than it is, so the stage refuses to start.
        if (!avatar || !avatar->GetLegs() || !avatar->GetTorso() || !avatar->GetDefaultItem(EquipLocation_Shirt) ||
            !avatar->GetDefaultItem(EquipLocation_Pants))
            return false;
        avatar->SetItemAnimation(L"R_arm", 0.0f);

        for (int i = 0; i < Count; ++i)
        {
            Matrix44 placement;
            // Rows of 20, 2 units apart across and 3 between rows: i = 47 is column 7 of row 2, at
            // (14, 6). The plain model and the avatar of the same index share the spot.
            placement.m[12] = static_cast<float>(i % 20) * 2.0f;
            placement.m[13] = static_cast<float>(i / 20) * 3.0f;
            Anim2DModel* model = ENGINE_NEW Anim2DModel(*character, nullptr);
            model->SetTransform(placement);
            model->PlayAnimation(L"Run");
            // Spreads the run cycle so the characters are not all in one pose: i = 20 starts at
            // 7/13, about 0.54, and the largest value, 12/13, stays below 1.
            model->SetAnimationProgress(L"Run", static_cast<float>(i % 13) / 13.0f);
            plain.push_back(model);

            CharacterModel* copy = ENGINE_NEW CharacterModel(*avatar);
            copy->SetWorldMatrix(placement);
            copy->PlayLegsAnimation(L"Run", i % 12, true, 0.0f, 1.0f, false);
            copy->PlayTorsoAnimation(L"Pistol_Aiming", 0, true, 1.0f, false, true);
            avatars.push_back(copy);
        }
        // Only the prototypes go; the copies belong to the two vectors until Stop deletes them.
        delete avatar;
        delete character;
        return true;
    }

    // Takes things down in reverse: characters first, while what StartAnimations brought up still
    // exists, then the engine parts, and last the folder. Clearing the vectors leaves no dangling
    // pointers behind.
    void Stop()
    {
        for (Anim2DModel* model : plain)
            delete model;
        plain.clear();
        for (CharacterModel* avatar : avatars)
            delete avatar;
        avatars.clear();
        BenchSupport::BringUp().TakeDown();
        // Leaves the temporary folder before it is deleted; a failure is reported and the clean-up
        // goes on.
        if (chdir(savedDirectory.c_str()) != 0)
            std::fprintf(stderr, "could not return to %s\n", savedDirectory.c_str());
        std::string remove = "rm -rf '" + root + "'";
        (void)std::system(remove.c_str());
    }
};

// Filled through RunStage in main; both benchmarks dereference it, so they can run only once a
// stage exists.
Stage* g_stage = nullptr;

// The plain segmented character, as the animation benchmark runs it.
void PlainUpdate(benchmark::State& state)
{
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        for (Anim2DModel* model : g_stage->plain)
        {
            model->UpdateTransform();
            model->Update(FrameTime);
            model->GetDrawOrder(g_stage->drawOrder);
        }
        // Makes the list count as used, so the compiler cannot drop the work that fills it.
        benchmark::DoNotOptimize(g_stage->drawOrder.data());
    }
    // One iteration updates all 200 characters, so an iteration of 100 microseconds means 0.5 for
    // each.
    state.counters["perCharacter_us"] =
        BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - start, Count, 1e-6);
    state.counters["sprites"] = g_stage->hasGL ? 1 : 0;
}
BENCHMARK(PlainUpdate)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);

// The avatar: both parts, the aim point circling the character so that the pose changes
// every frame, and both parts' draw orders.
void AvatarUpdate(benchmark::State& state)
{
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        // Advanced once per frame, not per avatar, so all avatars share one offset. A full circle
        // takes 2 pi seconds, about 377 frames; after 15 frames the clock is 0.25 and the offset
        // about (4.84, 1.24).
        g_stage->clock += FrameTime;
        const Vector3 around(std::cos(g_stage->clock) * 5.0f, std::sin(g_stage->clock) * 5.0f, 0.0f);
        for (CharacterModel* avatar : g_stage->avatars)
        {
            // The offset is added to each avatar's own position, so every avatar aims at the same
            // angle wherever it stands: one at (14, 6) then aims at about (18.84, 7.24).
            const Vector3 at = Matrix44::GetTranslation(avatar->GetWorldMatrix());
            avatar->SetAimPoint(Vector3(at.x + around.x, at.y + around.y, 0.0f));
            avatar->Update(FrameTime);
            avatar->GetLegs()->GetDrawOrder(g_stage->drawOrder);
            avatar->GetTorso()->GetDrawOrder(g_stage->drawOrder);
        }
        benchmark::DoNotOptimize(g_stage->drawOrder.data());
    }
    state.counters["perCharacter_us"] =
        BenchSupport::TimePerItem(state, BenchSupport::ThreadSeconds() - start, Count, 1e-6);
    state.counters["sprites"] = g_stage->hasGL ? 1 : 0;
}
BENCHMARK(AvatarUpdate)->Apply(BenchSupport::Steady)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The hint names bin/ because Start's copy command looks for ../Data from the folder the
    // program was started in.
    return BenchSupport::RunStage(argc, argv, g_stage, "AvatarBench: could not set up the characters (run from bin/)");
}
