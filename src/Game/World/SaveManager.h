#pragma once
// Where the save games live and which exist: the "Saves" folder in the program's
// application-data folder, the standard saves "Save.bin", "Autosave.bin" and
// "Quicksave.bin", the list the save and load screens show, saving under a name, the
// quicksave and the timed autosave.
//
//   SaveManager::Create();
//   SaveManager::GetInstance()->Init();
//   SaveManager::GetInstance()->SaveGame(L"Before the storm");   // "Before the storm.bin"

#include "Core/Singleton/Singleton.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class GameWorld;

class SaveManager : public Singleton<SaveManager>
{
public:
    // Seconds of play between autosaves, and the wait before another try when the game
    // was not in play.
    static constexpr float AutosaveInterval = 600.0f;
    static constexpr float AutosaveRetry = 5.0f;

    SaveManager() {}
    ~SaveManager() override {}

    // Builds the save folder (created when missing) and lists its saves.
    virtual void Init();
    virtual void Shutdown() {}

    // Lists the "*.bin" files of the folder; without includeStandard, "Save.bin" and
    // "Autosave.bin" are left out ("Quicksave.bin" stays).
    void RefreshSaveList(bool includeStandard);
    bool IsInSaveList(const std::wstring& name) const;
    // The folder plus the name when the name is listed; empty otherwise.
    std::wstring GetSavePath(const std::wstring& name) const;

    // Saves the main game state's world under the name (".bin" added when missing). A name
    // the player typed must be a plain file name: one with folders or dot segments is
    // logged, shown and refused. False when nothing was saved.
    bool SaveGame(const std::wstring& name);
    bool SaveGame(const std::wstring& name, GameWorld* world);
    // In play only (inPlay: the main game state is in its play sub-state): saves the world
    // as "Quicksave.bin" and shows "Saving Game..." for two seconds.
    void QuickSave(GameWorld* world, bool inPlay);
    // Counts the play time; past the interval the world's autosave is written in play, or
    // tried again a few seconds later.
    void UpdateAutosave(float dt, GameWorld* world, bool inPlay);

    const std::wstring& GetSaveFolder() const { return m_saveFolder; }
    const Vector<std::wstring>& GetSaves() const { return m_saves; }
    const std::wstring& GetSavePath() const { return m_savePath; }
    const std::wstring& GetAutosavePath() const { return m_autosavePath; }
    const std::wstring& GetQuicksaveName() const { return m_quicksaveName; }
    float GetAutosaveTimer() const { return m_autosaveTimer; }
    void SetAutosaveTimer(float seconds) { m_autosaveTimer = seconds; }
    // Saves the world as "Autosave.bin" now (in full, the old file replaced only by a
    // whole new one) and restarts the autosave timer. False when nothing was
    // saved.
    bool WriteAutosave(GameWorld* world);
    bool IsSaving() const { return m_saving; }

private:
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    std::wstring m_saveFolder;
    Vector<std::wstring> m_saves;
    std::wstring m_savePath;
    std::wstring m_autosavePath;
    std::wstring m_quicksaveName = L"Quicksave.bin";
    float m_autosaveTimer = 0.0f;
    bool m_saving = false;
};
