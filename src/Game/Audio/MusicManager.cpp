/*
 * Builds two lists of scenes from a Lua configuration and keeps at most one scene of each list
 * current. The constructor registers the scene kinds by name; LoadConfig then deletes the old
 * scenes, runs the script and lets FillList create new ones from its tables. UpdateMusic and
 * UpdateAmbience each pick a winner through ChooseBest, swap it in subject to the noMusic and
 * noAmbience marks, and then update their whole list. Both read m_currentMusic and
 * m_currentAmbience, which point into the lists and own nothing.
 */
#include "Game/Audio/MusicManager.h"

#include "Core/Assert.h"
#include "Game/Audio/MusicScene.h"
#include "Game/Audio/BattleMusicScene.h"
#include "Game/Audio/CaveExploreMusicScene.h"
#include "Game/Audio/CurrentNarrativeSectionMusicScene.h"
#include "Game/Audio/CurrentQuestMusicScene.h"
#include "Game/Audio/CutsceneMusicScene.h"
#include "Game/Audio/FlyingMusicScene.h"
#include "Game/Audio/RuinExploreMusicScene.h"
#include "Game/Audio/SettingOutMusicScene.h"
#include "Game/Audio/ShipBattleMusicScene.h"
#include "Game/Audio/TownMusicScene.h"
#include "Game/Audio/UIMusicScene.h"
#include "Game/Audio/WildernessMusicScene.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
const wchar_t* const ConfigPath = L"../Data/Audio/MusicManagerConfig.lua";
// The longest configuration path handed to the script space, in characters.
constexpr size_t MaxConfigPathLength = 256;
} // namespace

// A kind has to be registered before LoadConfig runs, because the scenes are created from this map
// during the load.
MusicManager::MusicManager()
{
    RegisterBlueprint(m_sceneClasses, "townMusicScene", &CreateBlueprint<MusicScene, TownMusicScene>);
    RegisterBlueprint(m_sceneClasses, "wildernessMusicScene", &CreateBlueprint<MusicScene, WildernessMusicScene>);
    RegisterBlueprint(m_sceneClasses, "settingOutMusicScene", &CreateBlueprint<MusicScene, SettingOutMusicScene>);
    RegisterBlueprint(m_sceneClasses, "battleMusicScene", &CreateBlueprint<MusicScene, BattleMusicScene>);
    RegisterBlueprint(m_sceneClasses, "shipBattleMusicScene", &CreateBlueprint<MusicScene, ShipBattleMusicScene>);
    RegisterBlueprint(m_sceneClasses, "ruinExploreMusicScene", &CreateBlueprint<MusicScene, RuinExploreMusicScene>);
    RegisterBlueprint(m_sceneClasses, "caveExploreMusicScene", &CreateBlueprint<MusicScene, CaveExploreMusicScene>);
    RegisterBlueprint(m_sceneClasses, "cutsceneMusicScene", &CreateBlueprint<MusicScene, CutsceneMusicScene>);
    RegisterBlueprint(m_sceneClasses, "currentQuestMusicScene", &CreateBlueprint<MusicScene, CurrentQuestMusicScene>);
    RegisterBlueprint(m_sceneClasses, "uiMusicScene", &CreateBlueprint<MusicScene, UIMusicScene>);
    RegisterBlueprint(m_sceneClasses, "flyingMusicScene", &CreateBlueprint<MusicScene, FlyingMusicScene>);
    RegisterBlueprint(m_sceneClasses, "currentNarrativeSectionMusicScene",
                      &CreateBlueprint<MusicScene, CurrentNarrativeSectionMusicScene>);
}

MusicManager::~MusicManager()
{
    DeleteScenes();
}

void MusicManager::DeleteScenes()
{
    for (MusicScene* scene : m_musicScenes)
        delete scene;
    for (MusicScene* scene : m_ambienceScenes)
        delete scene;
    m_musicScenes.clear();
    m_ambienceScenes.clear();
    // Both pointers may refer to scenes just deleted; left set, the next update could call into
    // freed memory.
    m_currentMusic = nullptr;
    m_currentAmbience = nullptr;
}

void MusicManager::LoadConfig()
{
    LoadConfig(ConfigPath);
}

void MusicManager::LoadConfig(const wchar_t* path)
{
    DeleteScenes();
    // Set before the path and the script are checked, so a failed load leaves the manager enabled
    // with two empty lists.
    m_enabled = true;
    if (!path || std::wcslen(path) > MaxConfigPathLength)
        return;
    // The script space lasts only for this call, so a scene has to copy its settings out of the
    // table while it is constructed.
    ScriptSpace space;
    if (!space.RunFile(path))
        return;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    if (globals.IsTable("musicScenes"))
    {
        ScriptTableAccessor list;
        if (globals.GetTable("musicScenes", list))
            FillList(list, m_musicScenes);
    }
    if (globals.IsTable("ambienceScenes"))
    {
        ScriptTableAccessor list;
        if (globals.GetTable("ambienceScenes", list))
            FillList(list, m_ambienceScenes);
    }
}

void MusicManager::FillList(ScriptTableAccessor& list, Vector<MusicScene*>& scenes)
{
    ScriptTableIterator step(list);
    while (step.Next())
    {
        ScriptTableAccessor entry;
        // A bad entry costs only itself: it is logged and the remaining entries are still read.
        if (!step.GetTable(entry))
        {
            LogError(L"Error getting sound scene table");
            continue;
        }
        // A null result is not stored, which keeps the rule that the update loops assert.
        if (MusicScene* scene = CreateFromBlueprint(m_sceneClasses, entry))
            scenes.push_back(scene);
    }
}

MusicScene* MusicManager::ChooseBest(const Vector<MusicScene*>& scenes)
{
    MusicScene* best = nullptr;
    // Starting at 0 with a strict comparison means a priority of 0 or less never wins and the
    // first of equals is kept: for 2, 10, 10 the second scene is returned, for 0, 0 null.
    float bestPriority = 0.0f;
    for (MusicScene* scene : scenes)
    {
        if (!scene)
            continue;
        const float priority = scene->GetPriority();
        if (priority > bestPriority)
        {
            best = scene;
            bestPriority = priority;
        }
    }
    return best;
}

// The scenes stay in their lists, and their fade-outs advance only through later updates. A scene
// whose priority is still positive can be chosen again by the next update.
void MusicManager::StopCurrentScenes()
{
    if (m_currentMusic)
        m_currentMusic->Stop(true);
    m_currentMusic = nullptr;
    if (m_currentAmbience)
        m_currentAmbience->Stop(true);
    m_currentAmbience = nullptr;
}

void MusicManager::UpdateMusic(float dt)
{
    // The choice comes before the scenes' Update calls below, so a flag-based priority such as
    // TownMusicScene's is the one left by the previous update.
    MusicScene* best = ChooseBest(m_musicScenes);
    // With no winner the current scene is not replaced: it plays on even at priority 0 until
    // another scene wins or the ambience forbids music.
    if (best && best != m_currentMusic)
    {
        if (m_currentMusic)
        {
            m_currentMusic->Stop(true);
            m_currentMusic = nullptr;
        }
        // A winner marked noAmbience starts even against an ambience marked noMusic;
        // UpdateAmbience then stops that ambience. Any other winner is held back by such an
        // ambience, and as m_currentMusic stays null it is tried again at the next update.
        if (best->NoAmbience() || !m_currentAmbience || !m_currentAmbience->NoMusic())
        {
            m_currentMusic = best;
            best->Start();
        }
    }
    else if (m_currentMusic && !m_currentMusic->NoAmbience() && m_currentAmbience && m_currentAmbience->NoMusic())
    {
        m_currentMusic->Stop(true);
        m_currentMusic = nullptr;
    }
    // Scenes that are not current need updating too: it refreshes their rules and carries the
    // fade-out of a scene just stopped to its end.
    for (MusicScene* scene : m_musicScenes)
    {
        ASSERT(scene != nullptr, L"Music scenes should not be NULL in this collection.");
        if (scene)
            scene->Update(dt);
    }
}

void MusicManager::UpdateAmbience(float dt)
{
    MusicScene* best = ChooseBest(m_ambienceScenes);
    if (best && best != m_currentAmbience)
    {
        if (m_currentAmbience)
        {
            m_currentAmbience->Stop(true);
            m_currentAmbience = nullptr;
        }
        // Only the music's mark is tested here, so when both sides forbid each other the music
        // prevails.
        if (!m_currentMusic || !m_currentMusic->NoAmbience())
        {
            m_currentAmbience = best;
            best->Start();
        }
    }
    else if (m_currentAmbience && m_currentMusic && m_currentMusic->NoAmbience())
    {
        m_currentAmbience->Stop(true);
        m_currentAmbience = nullptr;
    }
    for (MusicScene* scene : m_ambienceScenes)
    {
        ASSERT(scene != nullptr, L"Ambience scenes should not be NULL in this collection.");
        if (scene)
            scene->Update(dt);
    }
}
