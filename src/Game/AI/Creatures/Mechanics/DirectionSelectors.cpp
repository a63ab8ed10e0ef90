#include "Game/AI/Creatures/Mechanics/DirectionSelectors.h"

namespace
{
const Vector3 Still(0.0f, 0.0f, 0.0f);
const Vector3 Right(1.0f, 0.0f, 0.0f);
const Vector3 Left(-1.0f, 0.0f, 0.0f);

RandomSelector<Vector3> MakeSelector(float still, float right, float left)
{
    RandomSelector<Vector3> selector;
    selector.AddSelection(Still, still);
    selector.AddSelection(Right, right);
    selector.AddSelection(Left, left);
    selector.UpdateProbabilities();
    return selector;
}

// With no positive weight every entry is marked never to be drawn, and a draw would still
// fall through to the last entry: such a selector stands still instead.
Vector3 Draw(const RandomSelector<Vector3>& selector)
{
    for (const RandomSelector<Vector3>::Selection& selection : selector.GetSelections())
        if (selection.weight > 0.0f)
            return selector.Select();
    return Still;
}
} // namespace

void DirectionSelectors::Build(const DirectionWeights& weights)
{
    m_idle = MakeSelector(weights.idleStop, weights.idleMove, weights.idleMove);
    m_targetLeft = MakeSelector(weights.targetStop, weights.targetBackward, weights.targetForward);
    m_targetRight = MakeSelector(weights.targetStop, weights.targetForward, weights.targetBackward);
}

Vector3 DirectionSelectors::ChooseIdle() const
{
    return Draw(m_idle);
}

Vector3 DirectionSelectors::ChooseTowards(float targetX, float ownX) const
{
    return Draw(targetX > ownX ? m_targetRight : m_targetLeft);
}
