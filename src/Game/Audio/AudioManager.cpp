#include "Game/Audio/AudioManager.h"

#include <string>
#include <typeinfo>

void AudioManager::PlayOneShot(const AudioGUID& guid)
{
    if (!m_enabled)
        return;
    m_playLog.push_back(guid);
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
