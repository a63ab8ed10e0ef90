/*
 * Finds the save folder, lists the saves in it and writes the world to files there. Init must run
 * first, since it sets the folder and paths the other methods build on. Named saves and the
 * quicksave share SaveGame, which checks the name before joining it to the folder, while autosaves
 * go straight to their fixed path. Lookups go through the list, so a save is found only if the
 * last refresh or a later save put it there.
 */
#include "Game/World/SaveManager.h"

#include "Core/Assert.h"
#include "Core/IO/IOUtilities.h"
#include "Core/String/StringUtilities.h"
#include "Game/GameObject/GameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveFileNames.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <vector>

namespace
{
} // namespace

void SaveManager::Init()
{
    std::wstring folder;
    if (!GetAppDataPath(folder, L"Torvellan\\Saves\\"))
        LogError(L"Error trying to create user save directory.");
    // Spelled with "/": the paths of saves appear in the error log and in messages.
    std::replace(folder.begin(), folder.end(), L'\\', L'/');
    m_saveFolder = folder;
    m_savePath = m_saveFolder + L"Save.bin";
    m_autosavePath = m_saveFolder + L"Autosave.bin";
    m_quicksaveName = L"Quicksave.bin";
    RefreshSaveList(true);
}

void SaveManager::RefreshSaveList(bool includeStandard)
{
    // Cleared before anything can fail, so a missing or unreadable folder gives an empty list, not
    // a stale one.
    m_saves.clear();
    if (m_saveFolder.empty())
        return;
    std::vector<Platform::DirectoryEntry> entries;
    if (!Platform::ListDirectory(m_saveFolder, entries))
        return;
    Vector<std::wstring> names;
    for (const Platform::DirectoryEntry& entry : entries)
        if (!entry.isDirectory && EndsWith(entry.name, L".bin"))
            names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    for (const std::wstring& name : names)
    {
        // The standard saves sit in the same folder: their names tell them apart.
        if (!includeStandard && (CaseInsensitiveEqual(name, std::wstring(L"Save.bin")) ||
                                 CaseInsensitiveEqual(name, std::wstring(L"Autosave.bin"))))
            continue;
        m_saves.push_back(name);
    }
}

bool SaveManager::IsInSaveList(const std::wstring& name) const
{
    // Case is ignored, so "save.BIN" finds "Save.bin".
    for (const std::wstring& save : m_saves)
        if (CaseInsensitiveEqual(save, name))
            return true;
    return false;
}

std::wstring SaveManager::GetSavePath(const std::wstring& name) const
{
    // The result keeps the caller's spelling of the name, not the listed one.
    return IsInSaveList(name) ? m_saveFolder + name : std::wstring();
}

bool SaveManager::SaveGame(const std::wstring& name)
{
    return SaveGame(name, ActiveWorld::GetMain());
}

bool SaveManager::SaveGame(const std::wstring& name, GameWorld* world)
{
    // Rebuilt before the checks, so the list is brought up to date even when the save is then
    // refused.
    RefreshSaveList(false);
    // The name is appended to the save folder: a typed name must not lead out of it.
    if (!IsPlainFileName(name))
    {
        LogError(L"Error saving file %s: the name is not a plain file name.", name);
        PlayerMessages::ShowFriendlyError(L"Error saving file %s: the name is not a plain file name.", name);
        return false;
    }
    if (!world || m_saveFolder.empty())
        return false;
    std::wstring path = m_saveFolder + name;
    // "Storm" is written as "Storm.bin", while "Storm.bin" stays as it is.
    if (!EndsWith(name, L".bin"))
        path += L".bin";
    // Set just around the write, so that IsSaving answers true while the world is being saved
    // here.
    m_saving = true;
    bool saved = world->Save(path, true, nullptr);
    m_saving = false;
    if (saved && !IsInSaveList(name))
        m_saves.push_back(name);
    return saved;
}

// Goes through SaveGame and so gets the same name check and error messages; the quicksave name
// already ends in ".bin" and is used unchanged. Without a world or outside play it returns
// silently.
void SaveManager::QuickSave(GameWorld* world, bool inPlay)
{
    if (!world || !inPlay)
        return;
    // A failed save has shown its own message.
    if (SaveGame(m_quicksaveName, world))
        PlayerMessages::ShowInformation(L"Saving Game...", 2.0f);
}

bool SaveManager::WriteAutosave(GameWorld* world)
{
    if (!world || m_autosavePath.empty())
        return false;
    m_saving = true;
    const bool saved = world->Save(m_autosavePath, true, nullptr);
    m_saving = false;
    m_autosaveTimer = 0.0f;
    return saved;
}

void SaveManager::UpdateAutosave(float dt, GameWorld* world, bool inPlay)
{
    // Time is added whether or not inPlay is set; that flag matters only once the interval has
    // passed.
    m_autosaveTimer += dt;
    if (m_autosaveTimer <= AutosaveInterval)
        return;
    if (world && inPlay)
    {
        world->Save(m_autosavePath, true, nullptr);
        m_autosaveTimer = 0.0f;
    }
    else
    {
        // Winding back to 595 instead of zero brings the next try after a little more than 5
        // further seconds, not after another 600.
        m_autosaveTimer = AutosaveInterval - AutosaveRetry;
    }
}
