#pragma once
// The motion of one segment of a segmented model in one animation, read from an XML
// file: the segment's image variants (source frames) with their placement, and a
// timeline of keyframes. Shared by every model that shows the file; never changed after
// loading.
//
// File layout (element and attribute names in any case):
//   <Animation duration="24" frameRate="24">
//     <source depth="0.3">
//       <Frame index="0" x="0" y="0" width="0.5" height="1" skewX="0" skewY="0"/>
//     </source>
//     <Keyframe index="0" frame="0" x="0" y="0" scaleX="1" scaleY="1" skewX="0" skewY="0">
//       <tweens><SimpleEase ease="0.5"/></tweens>
//     </Keyframe>
//     <Keyframe index="12" blank="true"/>
//   </Animation>
// y points down in the file; angles are in degrees.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/RefObject.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>

class Anim2DModelSegmentFrame;
class XMLNode;

class Anim2DModelSegmentAnimation : public RefObject
{
public:
    // One image variant of the segment and its placement.
    struct SourceFrame
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float skewX = 0.0f;
        float skewY = 0.0f;
    };

    // Reads the file through the pack-aware file classes; a file that cannot be read or is
    // not well-formed XML leaves the animation empty (IsLoaded false).
    explicit Anim2DModelSegmentAnimation(const wchar_t* path);
    // Builds the animation from a document already parsed (the root element).
    explicit Anim2DModelSegmentAnimation(const XMLNode* root);
    ~Anim2DModelSegmentAnimation() override;

    // Seconds from the first to the last timeline frame shown: (duration - 1 when looping,
    // else duration) / frameRate; 0 when frameRate is not positive.
    float GetLength(bool looping) const;

    // Samples the timeline at time seconds. image is the image index to show (-1 for
    // nothing), transform places the unit quad of the image, size is the image's frame
    // size ((0, 0) when it has none).
    void Evaluate(float time, bool looping, int32_t& image, Matrix44& transform, Vector2& size) const;

    // Scale, then skew, then translation by (x, -y, z).
    static Matrix44 BuildTransform(const Vector2& position, const Vector2& scale, const Vector2& skew, float z);
    // t brought into [0, length) by whole lengths; constant cost however large t is. A
    // length that is not positive gives 0.
    static float Wrap(float t, float length);

    bool IsLoaded() const { return m_loaded; }
    int32_t GetDuration() const { return m_duration; }
    float GetFrameRate() const { return m_frameRate; }
    float GetDepthValue() const { return m_depthValue; }
    const Vector<SourceFrame>& GetSourceFrames() const { return m_sourceFrames; }
    const Vector<Anim2DModelSegmentFrame*>& GetKeyframes() const { return m_keyframes; }

private:
    // Frames along the timeline: the duration, one less when looping.
    int64_t TimelineFrames(bool looping) const;
    Anim2DModelSegmentAnimation(const Anim2DModelSegmentAnimation&) = delete;
    Anim2DModelSegmentAnimation& operator=(const Anim2DModelSegmentAnimation&) = delete;

    void Read(const XMLNode* root);
    void ReadSource(const XMLNode* source);
    void ReadKeyframe(const XMLNode* node);

    int32_t m_duration = 0;
    float m_frameRate = 0.0f;
    float m_depthValue = 0.0f;
    Vector<SourceFrame> m_sourceFrames;
    Vector<Anim2DModelSegmentFrame*> m_keyframes;
    bool m_loaded = false;
};
