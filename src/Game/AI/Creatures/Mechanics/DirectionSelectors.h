#pragma once
// The three weighted choices of where a walking creature goes next: one while idle, and one
// for each side the target stands on. Each draws among standing still (0, 0, 0), right
// (1, 0, 0) and left (-1, 0, 0):
//
//   selector              still                  right                  left
//   idle                  idleStopWeight         idleMoveWeight         idleMoveWeight
//   target on the left    moveToTargetStop...    moveToTargetBackward   moveToTargetForward
//   target on the right   moveToTargetStop...    moveToTargetForward    moveToTargetBackward
//
// The target is on the right when its x is greater than the creature's; level counts as
// left. A weight of 0 or less is never drawn; with every weight 0 the creature stands.

#include "Core/Math/RandomSelector.h"
#include "Core/Math/Vector3.h"

struct DirectionWeights
{
    float idleStop = 1.0f;
    float idleMove = 1.0f;
    float targetStop = 1.0f;
    float targetForward = 4.0f;
    float targetBackward = 1.0f;
};

class DirectionSelectors
{
public:
    DirectionSelectors() { Build(DirectionWeights()); }
    explicit DirectionSelectors(const DirectionWeights& weights) { Build(weights); }

    // Refills the three selectors from the weights.
    void Build(const DirectionWeights& weights);

    // One draw of the idle selector.
    Vector3 ChooseIdle() const;
    // One draw of the selector of the side the target's x lies on, seen from ownX.
    Vector3 ChooseTowards(float targetX, float ownX) const;

    const RandomSelector<Vector3>& GetIdle() const { return m_idle; }
    const RandomSelector<Vector3>& GetTargetLeft() const { return m_targetLeft; }
    const RandomSelector<Vector3>& GetTargetRight() const { return m_targetRight; }

private:
    RandomSelector<Vector3> m_idle;
    RandomSelector<Vector3> m_targetLeft;
    RandomSelector<Vector3> m_targetRight;
};
