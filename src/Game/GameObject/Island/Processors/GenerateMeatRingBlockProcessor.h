#pragma once
// A ragged ring of meat grows around a centre cell: its radius follows a smooth random
// profile of the angle (15 to 50 cells), its inside is hollowed out onto a meat
// background, exposed meat turns to blubber, and blubber drips out as falling blobs.

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"

class GenerateMeatRingBlockProcessor : public BlockProcessor
{
public:
    static constexpr int32_t ProfileSize = 32;
    static constexpr float GrowChance = 0.1f;
    static constexpr float DripChance = 0.05f;
    static constexpr float ExposeChance = 0.1f;
    static constexpr float ReachSquared = 55.0f * 55.0f;
    static constexpr float MinRadius = 15.0f;
    static constexpr float RadiusRange = 35.0f;
    static constexpr float WallThickness = 5.0f;
    static constexpr float DripSpeed = 10.0f;
    static constexpr const wchar_t* DripFile = L"../Data/Objects/Projectiles/CrumblingBlubber.lua";

    // An empty ring (a flat zero profile at (0, 0)), for loading.
    GenerateMeatRingBlockProcessor();
    // A fresh random profile, closed so that its two ends meet, around the cell of grid
    // (the centre position is that cell's centre, without the collision offset; the
    // origin without a grid).
    GenerateMeatRingBlockProcessor(const IntVector2& centre, const BlockGridObject* grid);

    bool ProcessCell(BlockGridObject& grid, const IntVector2& coords) override;
    // The 32 profile floats as 128 raw bytes, the centre cell, the centre position.
    void Serialize(OutputArchive& archive) const override;
    void Unserialize(InputArchive& archive) override;

    // The ring's radius in the direction of a cell offset from the centre.
    float GetRadius(float dx, float dy) const;
    const float* GetProfile() const { return m_profile; }
    const IntVector2& GetCentre() const { return m_centre; }
    const Vector3& GetCentrePosition() const { return m_centrePosition; }

private:
    // The blob of a dripping blubber cell, falling from its cell.
    void Drip(BlockGridObject& grid, const IntVector2& coords);

    float m_profile[ProfileSize];
    IntVector2 m_centre;
    Vector3 m_centrePosition;
};
