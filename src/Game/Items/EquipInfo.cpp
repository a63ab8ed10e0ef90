#include "Game/Items/EquipInfo.h"

#include "Core/Assert.h"

const EquipSegment* EquipInfo::FindSegment(int32_t index) const
{
    if (!CHECK(index >= 0 && index < GetSegmentCount(), L"Segment index out of bounds (%d)", index))
        return nullptr;
    return &m_segments[static_cast<size_t>(index)];
}

std::wstring EquipInfo::GetSegmentName(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment ? segment->name : std::wstring();
}

std::wstring EquipInfo::GetSegmentTexture(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment ? segment->texture : std::wstring();
}

std::wstring EquipInfo::GetSegmentAnimation(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment ? segment->animation : std::wstring();
}

bool EquipInfo::SegmentLoadsTextures(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment && segment->loadTextures;
}

bool EquipInfo::SegmentLoadsAnimations(int32_t index) const
{
    const EquipSegment* segment = FindSegment(index);
    return segment && segment->loadAnimations;
}
