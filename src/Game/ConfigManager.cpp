#include "Game/ConfigManager.h"

#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/IO/IOUtilities.h"
#include "Core/Math/MathUtils.h"
#include "Core/IO/TextFile.h"
#include "Engine/Window/Window.h"
#include "Game/Audio/AudioManager.h"
#include "Platform/FileSystem.h"
#include "Render/Renderer/Renderer.h"

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace
{
// Lines shorter than this (line feed included) cannot hold a setting.
const size_t MinimumLineLength = 4;

void LogUnusableValue(const std::wstring& key, const std::wstring& value)
{
    LogError(L"Config value %s = '%s' is not usable; the default is kept.", key, value);
}

// One line as read (with its line feed) into the settings; anything else is skipped.
void ParseLine(std::wstring line, Map<std::wstring, std::wstring>& settings)
{
    if (line.size() < MinimumLineLength)
        return;
    if (line.compare(0, 2, L"//") == 0)
        return;
    if (line.back() == L'\n')
        line.pop_back();
    // Files saved on other systems keep a carriage return the reader did not take.
    if (!line.empty() && line.back() == L'\r')
        line.pop_back();

    const size_t equals = line.find(L'=');
    if (equals == std::wstring::npos || equals == 0)
        return;
    std::wstring key = line.substr(0, equals);
    while (!key.empty() && key.back() == L' ')
        key.pop_back();
    size_t valueStart = equals + 1;
    while (valueStart < line.size() && line[valueStart] == L' ')
        ++valueStart;
    settings[key] = line.substr(valueStart);
}
} // namespace

void ConfigManager::Init()
{
    std::wstring folder;
    GetAppDataPath(folder, L"Torvellan\\Config\\");
    // A folder that could not be made still names the file, so that saving reports it.
    m_filePath = folder.empty() ? std::wstring() : folder + L"config.txt";
    ParseFile();
}

void ConfigManager::ParseFile()
{
    m_settings.clear();
    if (m_filePath.empty() || !Platform::FileExists(m_filePath))
        return;
    TextFile file(m_filePath.c_str());
    if (!file.Open(L"r"))
        return;

    std::wstring line;
    while (file.ReadLine(line))
    {
        if (line.empty() || line.back() != L'\n')
        {
            // Without its line feed a piece is the last line, unless more follows: then the
            // line was longer than the reader's piece, and no part of it is a setting.
            bool overlong = false;
            std::wstring rest;
            while (file.ReadLine(rest))
            {
                overlong = true;
                if (!rest.empty() && rest.back() == L'\n')
                    break;
            }
            if (overlong)
                continue;
        }
        ParseLine(line, m_settings);
    }
}

bool ConfigManager::Save() const
{
    std::wstring text;
    if (AudioManager* audio = AudioManager::Find())
    {
        text += L"\n//Audio settings:\n\n";
        text += FormatWide(L"MasterVolume = %g\n", audio->GetMixerStripVolume(MixerStrip::Master));
        text += FormatWide(L"MusicVolume = %g\n", audio->GetMixerStripVolume(MixerStrip::Music));
        text += FormatWide(L"EffectsVolume = %g\n", audio->GetMixerStripVolume(MixerStrip::SoundEffects));
    }
    Renderer* renderer = Renderer::Find();
    if (Window* window = renderer ? renderer->GetWindow() : nullptr)
    {
        text += L"\n//Window settings:\n\n";
        text += FormatWide(L"WindowWidth = %d\n", window->GetWidth());
        text += FormatWide(L"WindowHeight = %d\n", window->GetHeight());
        text += FormatWide(L"Fullscreen = %s\n", window->IsFullScreen() ? L"true" : L"false");
    }
    // Without an application-data folder there is nowhere to write; Init has reported it.
    if (m_filePath.empty())
        return false;

    const std::string bytes = WideToUtf8(text);
    errno = 0;
    const Platform::FileReplaceResult result = Platform::ReplaceFileAtomically(m_filePath, bytes.data(), bytes.size());
    if (result == Platform::FileReplaceResult::Replaced)
        return true;
    LastFileError = errno != 0 ? errno : EIO;
    if (result == Platform::FileReplaceResult::TemporaryNotCreated)
        LogError(L"Error opening file: %s", m_filePath + L".tmp");
    else
        LogError(L"Error writing file: %s", m_filePath);
    return false;
}

const std::wstring* ConfigManager::FindValue(const std::wstring& key) const
{
    auto found = m_settings.find(key);
    return found != m_settings.end() ? &found->second : nullptr;
}

std::wstring ConfigManager::GetString(const std::wstring& key, const std::wstring& defaultValue,
                                      bool reportMissing) const
{
    if (const std::wstring* value = FindValue(key))
        return *value;
    if (reportMissing)
        LogError(L"No config value found for: %s", key);
    return defaultValue;
}

float ConfigManager::GetFloat(const std::wstring& key, float defaultValue) const
{
    const std::wstring* value = FindValue(key);
    if (!value)
        return defaultValue;
    float number = 0.0f;
    if (std::sscanf(WideToUtf8(*value).c_str(), "%g", &number) != 1 || std::isnan(number))
    {
        LogUnusableValue(key, *value);
        return defaultValue;
    }
    return number;
}

float ConfigManager::GetVolume(const std::wstring& key, float defaultValue) const
{
    return Clamp(GetFloat(key, defaultValue), 0.0f, 1.0f);
}

uint32_t ConfigManager::GetInt(const std::wstring& key, uint32_t defaultValue) const
{
    const std::wstring* value = FindValue(key);
    if (!value)
        return defaultValue;
    // Read as "%u" would, except that a minus sign is refused instead of wrapping
    // "-5" into a huge width, and so is a number above the limit.
    const std::wstring& text = *value;
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r')))
        ++i;
    if (i < text.size() && text[i] == L'+')
        ++i;
    uint32_t number = 0;
    bool digits = false;
    bool inRange = true;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
    {
        digits = true;
        number = number * 10 + static_cast<uint32_t>(text[i] - L'0');
        if (number > MaxUnsignedValue)
        {
            inRange = false;
            break;
        }
    }
    if (!digits || !inRange)
    {
        LogUnusableValue(key, text);
        return defaultValue;
    }
    return number;
}

bool ConfigManager::GetBool(const std::wstring& key, bool defaultValue) const
{
    const std::wstring* value = FindValue(key);
    if (!value)
        return defaultValue;
    return *value != L"false";
}
