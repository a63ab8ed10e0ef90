#pragma once
// Something that happens at a point of a segment's animation (a footstep, for example).
// The segment that holds the event owns it and deletes it with its animation entry.

class AnimationSegmentEvent
{
public:
    // fraction: the point of the animation, 0 to 1, at which the event fires.
    explicit AnimationSegmentEvent(float fraction) : m_fraction(fraction) {}
    virtual ~AnimationSegmentEvent() {}

    virtual void Fire() = 0;

    float GetFraction() const { return m_fraction; }

private:
    float m_fraction;
};
