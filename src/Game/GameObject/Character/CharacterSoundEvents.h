#pragma once
// Animation events of a character's leg segments: a footstep while walking or running,
// a crawling sound while crawling; each plays the character's sound for the surface under
// its feet. The model segment that holds an event deletes it.

#include "Render/Animation/AnimationSegmentEvent.h"

class Character;

class FootstepSoundEvent : public AnimationSegmentEvent
{
public:
    FootstepSoundEvent(float fraction, Character* character) : AnimationSegmentEvent(fraction), m_character(character)
    {
    }
    ~FootstepSoundEvent() override {}

    void Fire() override;

    Character* GetCharacter() const { return m_character; }

private:
    Character* m_character;
};

class CrawlingSoundEvent : public AnimationSegmentEvent
{
public:
    CrawlingSoundEvent(float fraction, Character* character) : AnimationSegmentEvent(fraction), m_character(character)
    {
    }
    ~CrawlingSoundEvent() override {}

    void Fire() override;

    Character* GetCharacter() const { return m_character; }

private:
    Character* m_character;
};
