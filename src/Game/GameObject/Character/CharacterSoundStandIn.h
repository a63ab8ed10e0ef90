#pragma once
// Stands in for a character's sound side until characters and audio exist: it knows the
// surface kind under the feet and the character's position, and instead of playing the
// footstep or crawling sound it logs what it would play and counts the plays.

#include "Core/Math/Vector3.h"

#include <cstdint>

class CharacterSoundStandIn
{
public:
    // Surface kinds 0 .. SurfaceKindCount - 1 have sounds; any other plays nothing.
    static constexpr int32_t SurfaceKindCount = 7;

    CharacterSoundStandIn() {}
    virtual ~CharacterSoundStandIn() {}

    void PlayFootstepSound();
    void PlayCrawlingSound();

    int32_t GetSurfaceType() const { return m_surfaceType; }
    void SetSurfaceType(int32_t surfaceType) { m_surfaceType = surfaceType; }
    const Vector3& GetPosition() const { return m_position; }
    void SetPosition(const Vector3& position) { m_position = position; }

    int32_t GetFootstepCount() const { return m_footsteps; }
    int32_t GetCrawlingCount() const { return m_crawls; }

private:
    bool HasSound() const { return m_surfaceType >= 0 && m_surfaceType < SurfaceKindCount; }

    int32_t m_surfaceType = 0;
    Vector3 m_position;
    int32_t m_footsteps = 0;
    int32_t m_crawls = 0;
};
