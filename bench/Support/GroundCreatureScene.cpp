/*
 * Builds a world for timing ground creatures and plays its frames in parts: a square stone area
 * with raised step columns, a player in the middle under the camera, and scripted characters.
 * OpenScene comes first, since the spawning and update methods need its world and area; CloseScene
 * also takes down a scene that failed part-way. Creatures from SpawnCreature join a timed group
 * through Measure, whose records tell the update methods which objects they handle and which still
 * exist. UpdateOthers updates the remaining objects, then lets the world process pending
 * destruction.
 */
#include "GroundCreatureScene.h"

#include "CharacterTestFiles.h"
#include "ScriptedController.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/CreatureContactModifier.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"

#include <cstdio>

namespace BenchSupport
{
// The result is false in every case, so a caller can report and give up in one return; m_name must
// be set before.
bool GroundCreatureScene::Fail(const char* what) const
{
    std::fprintf(stderr, "%s: %s\n", m_name.c_str(), what);
    return false;
}

// Picks the first free cell above the column's ground, one row higher on a step. Taking 0.5 off
// its centre gives the ground's surface, so lift counts from there: 1.6 ends 1.1 above the cell's
// centre.
Vector3 GroundCreatureScene::Standing(int column, float lift) const
{
    const int top = IsStep(column) ? GroundTop + 1 : GroundTop;
    return area->GetCellCentre(IntVector2(column, top)) + area->GetCollisionOffset() +
           Vector3(0.0f, lift - 0.5f, 0.0f);
}

OnGroundCreature* GroundCreatureScene::SpawnCreature(const wchar_t* file, const Vector3& position)
{
    OnGroundCreature* creature = world->CreateObjectOfType<OnGroundCreature>(file, &position, 0.0f);
    if (creature && !world->AddObject(creature))
    {
        GameWorld::DiscardObject(creature);
        return nullptr;
    }
    return creature;
}

// The id is stored beside the pointer because Live must look a creature up without touching it.
// Being in measured keeps UpdateOthers from updating it a second time in the frame.
void GroundCreatureScene::Measure(OnGroundCreature* creature, bool near)
{
    (near ? inView : outOfView).push_back(creature);
    measured.insert(creature);
    ids[creature] = creature->GetId();
}

bool GroundCreatureScene::OpenScene(const char* name, const wchar_t* title)
{
    m_name = name;
    // Having no GL context is not a failure: the result is only recorded and the scene is built
    // anyway.
    hasGL = StartAnimations(title);
    // False because StartAnimations has already brought up the files. OpenArea runs only once
    // there is a world.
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
    // The area was initialised by hand with the next id, so the counter is moved on by hand too,
    // or the next object would share that id.
    world->SetNextId(world->GetNextId() + 1);
    if (!world->AddObject(area))
        return Fail("the area in the world");
    // OpenArea left the area held as the grid, which Close deletes. The world holds it now, so the
    // pointer is dropped to avoid a second deletion; when AddObject fails, it stays set and Close
    // still frees the area.
    grid = nullptr;
    world->SetCurrentArea(area);
    ActiveWorld::SetOverride(world);
    GameEffectManager::Create();
    CreatureContactModifier* modifier = ENGINE_NEW CreatureContactModifier();
    if (!modifier)
        return false;
    Box2DManager::GetInstance()->GetContactListener()->AddContactModifier(modifier);
    CreatureBehaviourClasses::RegisterClasses(m_weapons, m_patterns, m_ais);
    CreatureBehaviourClasses::Install(&m_weapons, &m_patterns, &m_ais);
    // The test body's plain characters.
    RegisterBlueprint(world->GetFactory().GetObjectTypes(), "Character", &CreateBlueprint<GameObject, Character>);

    const std::string playerFile = "/tmp/" + m_name + "-Player.lua";
    m_characterFile = "/tmp/" + m_name + "-Character.lua";
    m_files = {playerFile, m_characterFile};
    // Both files must exist before objects are created from them; AddCharacters reads the second
    // one later.
    if (!WriteTextFile(playerFile, CharacterWorld::CharacterFile("", "PlayerCharacter")) ||
        !WriteTextFile(m_characterFile, CharacterWorld::CharacterFile()))
        return Fail("the characters' files");

    // The player in the middle, the view around it.
    const Vector3 middle = Standing(Side / 2, 1.6f);
    player = world->CreateObjectOfType<PlayerCharacter>(std::wstring(playerFile.begin(), playerFile.end()), &middle,
                                                        0.0f);
    if (!player || !world->AddObject(player))
        return Fail("the player");
    player->SetInvulnerable(true);
    // At the scale of DirectorStage's camera (800 x 600 pixels for 32 x 24 units), this view spans
    // 64 x 40 units.
    camera = ENGINE_NEW OrthoCamera(1600.0f, 1000.0f);
    if (!camera)
        return false;
    Matrix44 place;
    place.SetIdentity();
    // Elements 12 and 13 are the matrix's x and y translation.
    place.m[12] = middle.x;
    place.m[13] = middle.y;
    camera->SetTransform(place);
    GameView::SetCameraOverride(camera);
    return true;
}

bool GroundCreatureScene::AddCharacters()
{
    // Far to the west, out of the creatures' way.
    const std::wstring wideCharacter(m_characterFile.begin(), m_characterFile.end());
    for (int i = 0; i < Characters; ++i)
    {
        // Columns 40, 44, 48 and so on, four apart.
        const Vector3 at = Standing(40 + i * 4, 1.6f);
        Character* character = world->CreateObjectOfType<Character>(wideCharacter, &at, 0.0f);
        // A null input stands for either failure, no character or no controller, so the check
        // below covers both; only an existing character is discarded.
        ScriptedController* input = character ? ScriptedController::AttachTo(character) : nullptr;
        if (!input || !world->AddObject(character))
        {
            if (character)
                GameWorld::DiscardObject(character);
            return Fail("a scripted character");
        }
        RunAndJump(*input, i);
        characters.push_back(character);
        measured.insert(character);
    }
    return true;
}

void GroundCreatureScene::CloseScene()
{
    // The installed maps, the camera and the world are withdrawn from global use before they go,
    // so nothing global points at a deleted object.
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
    // The world is null when OpenScene failed before making one.
    if (world)
        world->Clear();
    Close();
    // Destroyed after the world and its objects are gone, and looked up first because a failed
    // OpenScene may never have created it.
    if (GameEffectManager::Find())
        GameEffectManager::Destroy();
    for (const std::string& file : m_files)
        std::remove(file.c_str());
}

void GroundCreatureScene::UpdatePhysics()
{
    Box2DManager::GetInstance()->Update(Dt);
}

// Compares the pointer with what the world finds under the stored id and never dereferences it,
// since the creature may already be deleted. The result is the shared m_live, valid only until the
// next call.
const std::vector<OnGroundCreature*>& GroundCreatureScene::Live(const std::vector<OnGroundCreature*>& group)
{
    m_live.clear();
    for (OnGroundCreature* creature : group)
        if (world->FindObjectById(ids[creature]) == creature)
            m_live.push_back(creature);
    return m_live;
}

double GroundCreatureScene::UpdateCharacters()
{
    const double start = ThreadSeconds();
    for (Character* character : characters)
        character->Update(Dt);
    return ThreadSeconds() - start;
}

void GroundCreatureScene::UpdateMeasuredCreatures(UpdateCounts* inViewCounts)
{
    // Looked up before the clock starts, so the search is not part of the measured time.
    const std::vector<OnGroundCreature*>& live = Live(inView);
    const uint64_t rays = Box2DManager::GetInstance()->GetRayCastCount();
    const double start = ThreadSeconds();
    for (OnGroundCreature* creature : live)
        creature->Update(Dt);
    if (inViewCounts)
    {
        inViewCounts->seconds += ThreadSeconds() - start;
        // The size must be read before Live(outOfView) below refills the same vector.
        inViewCounts->updates += static_cast<int64_t>(live.size());
        inViewCounts->rays += Box2DManager::GetInstance()->GetRayCastCount() - rays;
    }
    for (OnGroundCreature* creature : Live(outOfView))
        creature->Update(Dt);
}

void GroundCreatureScene::UpdateOthers()
{
    // The pointers are copied first because an update may add or remove world objects, which could
    // upset a walk over the world's own container.
    std::vector<GameObject*> others;
    for (const auto& entry : world->GetObjects())
        if (entry.second && !entry.second->IsDestroyed() && !measured.count(entry.second))
            others.push_back(entry.second);
    for (GameObject* other : others)
        if (!other->IsDestroyed())
            other->Update(Dt);
    // Runs last, when no pointer in others is needed any more.
    world->ProcessPendingDestruction();
}
} // namespace BenchSupport
