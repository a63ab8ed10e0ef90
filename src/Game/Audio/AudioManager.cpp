#include "Game/Audio/AudioManager.h"

#include <iterator>
#include <string>
#include <typeinfo>

void AudioManager::PlayOneShot(const AudioGUID& guid)
{
    if (!m_enabled)
        return;
    m_playLog.push_back(guid);
}

void AudioManager::LoadBank(const std::string& path, bool loadSampleData)
{
    m_banks.push_back(BankRecord{path, loadSampleData});
}

void ParseAudioGUIDs() {}

void AudioManager::SetMixerStripVolume(float level, MixerStrip strip)
{
    const size_t index = static_cast<size_t>(strip);
    if (index < std::size(m_stripLevels))
        m_stripLevels[index] = level;
}

float AudioManager::GetMixerStripVolume(MixerStrip strip) const
{
    const size_t index = static_cast<size_t>(strip);
    if (index < std::size(m_stripLevels))
        return m_stripLevels[index];
    return 0.0f;
}

AudioGUID AudioGuidFromName(const std::string& name)
{
    AudioGUID guid;
    AudioManager* audio = AudioManager::Find();
    AudioManager::GuidConversionFunction convert = audio ? audio->GetGuidConversionFunction() : nullptr;
    if (!convert)
    {
        LogError(L"guid string conversion function not set");
        return guid;
    }
    if (!convert(name.c_str(), guid))
        guid = AudioGUID();
    return guid;
}
