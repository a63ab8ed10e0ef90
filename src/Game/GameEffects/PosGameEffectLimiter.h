#pragma once
// Keeps at most a fixed number of spawned effects alive: a new one evicts the oldest
// (never one spawned at this very time), and effects that end or leave the camera's view
// are destroyed. The effects stay owned by the world.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class GameWorld;
class PositionalGameEffect;

class PosGameEffectLimiter
{
public:
    static constexpr int32_t DefaultMaxCount = 15;

    explicit PosGameEffectLimiter(int32_t maxCount = DefaultMaxCount) : m_maxCount(maxCount) {}
    virtual ~PosGameEffectLimiter() {}

    // Whether one more effect may be tracked, evicting the oldest if needed.
    bool CanSpawn(GameWorld* world, float now);
    // Adds the effect to the world and tracks it; false (the effect uninitialised and
    // deleted) when the world refuses it.
    bool Register(GameWorld* world, const std::wstring& name, PositionalGameEffect* effect, float now);
    // Destroys the tracked effect and forgets it; the last record moves into its place.
    void RemoveAt(GameWorld* world, int32_t index);
    // Drops finished effects and those out of the camera's view.
    void Update(GameWorld* world);
    // Destroys every tracked effect.
    void Clear(GameWorld* world);
    // Forgets the records of effects of that world without touching them: the world is
    // deleting its objects.
    void ForgetWorld(const GameWorld* world);

    int32_t GetCount() const { return static_cast<int32_t>(m_records.size()); }
    PositionalGameEffect* GetEffect(int32_t index) const;

private:
    struct Record
    {
        std::wstring name;
        PositionalGameEffect* effect;
        float spawnTime;
        const GameWorld* world;
    };

    Vector<Record> m_records;
    int32_t m_maxCount;
};
