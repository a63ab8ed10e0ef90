#pragma once
// Animation events of a character's leg segments: a footstep while walking or running,
// a crawling sound while crawling. The model segment that holds an event deletes it.

#include "Render/Animation/AnimationSegmentEvent.h"

class CharacterSoundStandIn;

class FootstepSoundEvent : public AnimationSegmentEvent
{
public:
    FootstepSoundEvent(float fraction, CharacterSoundStandIn* character)
        : AnimationSegmentEvent(fraction), m_character(character)
    {
    }
    ~FootstepSoundEvent() override {}

    void Fire() override;

    CharacterSoundStandIn* GetCharacter() const { return m_character; }

private:
    CharacterSoundStandIn* m_character;
};

class CrawlingSoundEvent : public AnimationSegmentEvent
{
public:
    CrawlingSoundEvent(float fraction, CharacterSoundStandIn* character)
        : AnimationSegmentEvent(fraction), m_character(character)
    {
    }
    ~CrawlingSoundEvent() override {}

    void Fire() override;

    CharacterSoundStandIn* GetCharacter() const { return m_character; }

private:
    CharacterSoundStandIn* m_character;
};
