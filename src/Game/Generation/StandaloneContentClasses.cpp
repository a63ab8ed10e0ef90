/*
 * Hands the addresses of this object's own class maps to CreatureBehaviourClasses, and
 * GetAudioGUID to a sound manager that has no conversion. Uninstall passes nulls instead, so no
 * pointer outlasts the maps.
 */
#include "Game/Generation/StandaloneContentClasses.h"

#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"

void StandaloneContentClasses::Install()
{
    if (m_installed)
        return;
    // Uninstall leaves the maps filled, so a second Install reuses them.
    if (m_weapons.empty())
    {
        CreatureBehaviourClasses::RegisterClasses(m_weapons, m_patterns, m_ais);
        CreatureBehaviourClasses::RegisterSquidClasses(m_squidAIs);
    }
    CreatureBehaviourClasses::Install(&m_weapons, &m_patterns, &m_ais);
    CreatureBehaviourClasses::InstallSquidAIs(&m_squidAIs);
    ParseAudioGUIDs();
    AudioManager* audio = AudioManager::Find();
    m_gaveConversion = audio && !audio->GetGuidConversionFunction();
    if (m_gaveConversion)
        audio->SetGuidConversionFunction(&GetAudioGUID);
    m_installed = true;
}

void StandaloneContentClasses::Uninstall()
{
    if (!m_installed)
        return;
    CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
    CreatureBehaviourClasses::InstallSquidAIs(nullptr);
    AudioManager* audio = AudioManager::Find();
    // Looked up afresh: a conversion someone else set since Install stays in place.
    if (m_gaveConversion && audio && audio->GetGuidConversionFunction() == &GetAudioGUID)
        audio->SetGuidConversionFunction(nullptr);
    m_gaveConversion = false;
    m_installed = false;
}
