/*
 * Forwards a fired animation event to its character; an event without a character is silent.
 */
#include "Game/GameObject/Character/CharacterSoundEvents.h"

#include "Game/GameObject/Character/Character.h"

void FootstepSoundEvent::Fire()
{
    if (m_character)
        m_character->PlayFootstepSound();
}

void CrawlingSoundEvent::Fire()
{
    if (m_character)
        m_character->PlayCrawlingSound();
}
