#pragma once
// The player's settings in "config.txt" under the application-data folder: the three
// volumes and the window's size and mode. Read once at start-up (before the window is
// made), written at shutdown and when the player applies new options. Each line is
// "Key = value"; lines starting with "//" and lines without a key are ignored.
//
//   ConfigManager* config = ConfigManager::GetInstance();
//   config->Init();
//   uint32_t width = config->GetInt(L"WindowWidth", 1366);
//
// A setting that is missing or does not read as its type gives the caller's default.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"

#include <cstdint>
#include <string>

class ConfigManager : public Singleton<ConfigManager>
{
public:
    // The largest unsigned setting taken: window sizes beyond it are typing errors.
    static constexpr uint32_t MaxUnsignedValue = 16384;

    ConfigManager() {}
    ~ConfigManager() override {}

    // Builds the file's path (the "Torvellan\Config\" folder is created when missing) and
    // reads the file.
    virtual void Init();
    // Nothing to release: the file is written by Save, before this.
    virtual void Shutdown() {}

    // Replaces the settings with the file's. A missing file gives none; a file that
    // cannot be opened logs "Error opening file: %s" and sets the pending file error.
    void ParseFile();

    // Writes the file from the live state, never from the settings read: the volumes when
    // the audio manager exists, the window's client size and mode when the renderer has a
    // window. The old file stays whole until the new one is complete. False (with the
    // failure logged and the pending file error set) when the file was not written.
    bool Save() const;

    // The stored text, or the default; an absent key is logged only when reportMissing is set.
    std::wstring GetString(const std::wstring& key, const std::wstring& defaultValue, bool reportMissing) const;
    // The number the stored text starts with; the default when absent, not a number or NaN.
    float GetFloat(const std::wstring& key, float defaultValue) const;
    // A volume: GetFloat clamped to 0..1.
    float GetVolume(const std::wstring& key, float defaultValue) const;
    // The decimal digits the stored text starts with; the default when absent, without
    // digits, signed negative or above MaxUnsignedValue.
    uint32_t GetInt(const std::wstring& key, uint32_t defaultValue) const;
    // False only for the exact text "false"; the default when absent.
    bool GetBool(const std::wstring& key, bool defaultValue) const;

    const std::wstring& GetFilePath() const { return m_filePath; }

private:
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // Null when the key is absent.
    const std::wstring* FindValue(const std::wstring& key) const;

    std::wstring m_filePath;
    Map<std::wstring, std::wstring> m_settings;
};
