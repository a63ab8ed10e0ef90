#pragma once
// How an item shows on a character: the segments of the character's model it re-textures
// or re-animates, the folders their art comes from, and the two colours it is tinted with.
//
// So far it holds what the character model applies; the locations, the weapon type, the
// named colour types and the reading from item data come with the items.

#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

struct EquipSegment
{
    std::wstring name;      // the model segment
    std::wstring texture;   // folder of its images, under the texture folder
    std::wstring animation; // folder of its animations, under the animation folder
    bool loadTextures = false;
    bool loadAnimations = false;
};

class EquipInfo
{
public:
    EquipInfo() {}
    virtual ~EquipInfo() {}

    void AddSegment(const EquipSegment& segment) { m_segments.push_back(segment); }
    int32_t GetSegmentCount() const { return static_cast<int32_t>(m_segments.size()); }
    // Each reports "Segment index out of bounds (%d)" for an index outside the segments
    // and answers empty or false.
    std::wstring GetSegmentName(int32_t index) const;
    std::wstring GetSegmentTexture(int32_t index) const;
    std::wstring GetSegmentAnimation(int32_t index) const;
    bool SegmentLoadsTextures(int32_t index) const;
    bool SegmentLoadsAnimations(int32_t index) const;

    const std::wstring& GetTextureBaseDir() const { return m_textureBaseDir; }
    const std::wstring& GetAnimationBaseDir() const { return m_animationBaseDir; }
    void SetBaseDirs(const std::wstring& textures, const std::wstring& animations)
    {
        m_textureBaseDir = textures;
        m_animationBaseDir = animations;
    }

    const Vector4& GetPrimaryColour() const { return m_primaryColour; }
    const Vector4& GetSecondaryColour() const { return m_secondaryColour; }
    void SetColours(const Vector4& primary, const Vector4& secondary)
    {
        m_primaryColour = primary;
        m_secondaryColour = secondary;
    }

private:
    const EquipSegment* FindSegment(int32_t index) const;

    std::wstring m_textureBaseDir;
    std::wstring m_animationBaseDir;
    Vector<EquipSegment> m_segments;
    Vector4 m_primaryColour{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 m_secondaryColour{1.0f, 1.0f, 1.0f, 1.0f};
};
