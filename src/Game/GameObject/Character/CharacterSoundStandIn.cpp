/*
 * Counts and logs each play request, but only for a surface kind from 0 to 6; any other leaves the
 * counters and the log untouched.
 */
#include "Game/GameObject/Character/CharacterSoundStandIn.h"

#include "Core/Assert.h"

void CharacterSoundStandIn::PlayFootstepSound()
{
    if (!HasSound())
        return;
    ++m_footsteps;
    LogError(L"Footstep sound (surface %d) at (%.2f, %.2f)", m_surfaceType, m_position.x, m_position.y);
}

void CharacterSoundStandIn::PlayCrawlingSound()
{
    if (!HasSound())
        return;
    ++m_crawls;
    LogError(L"Crawling sound (surface %d) at (%.2f, %.2f)", m_surfaceType, m_position.x, m_position.y);
}
