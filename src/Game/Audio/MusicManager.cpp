#include "Game/Audio/MusicManager.h"

void MusicManager::LoadConfig()
{
    m_configLoaded = true;
    m_enabled = true;
}

void MusicManager::UpdateMusic(float)
{
    ++m_musicUpdates;
}

void MusicManager::UpdateAmbience(float)
{
    ++m_ambienceUpdates;
}
