#pragma once
// One keyframe of a segment animation's timeline: which image of the segment is shown
// from a timeline frame on, where, how large and how skewed, and how the motion toward
// the next keyframe is eased.

#include <cstdint>

class Anim2DModelSegmentFrame
{
public:
    Anim2DModelSegmentFrame() {}
    virtual ~Anim2DModelSegmentFrame() {}

    // The keyframe between from (u = 0) and to (u = 1). A blank end gives a copy of from;
    // skews take the shorter way round; position, scale and skew follow from's ease. The
    // result is never blank and has no ease of its own. A u outside [0, 1] is reported
    // ("Invalid t") and taken at the nearer end.
    static Anim2DModelSegmentFrame Interpolate(const Anim2DModelSegmentFrame& from, const Anim2DModelSegmentFrame& to,
                                               float u);

    // a + (b - a) * (u + ease * u * (1 - u)): linear for ease 0, ease-out toward 1, ease-in
    // toward -1.
    static float Ease(float a, float b, float u, float ease)
    {
        return a + (b - a) * (u + ease * u * (1.0f - u));
    }

    int32_t index = 0;
    int32_t frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float skewX = 0.0f;
    float skewY = 0.0f;
    bool blank = false;
    float ease = 0.0f;
};
