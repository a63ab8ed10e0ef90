#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"

#include "Core/Math/MathUtils.h"

void PropulsionShipComponent::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid,
                                          float depth, bool allowResize)
{
    PoweredShipComponent::PlaceOnGrid(coords, normal, grid, depth, allowResize);
    m_axis = normal;
}

bool PropulsionShipComponent::RestoreOnGrid(BlockGridObject* grid)
{
    m_axis = GetNormal();
    return PoweredShipComponent::RestoreOnGrid(grid);
}

float PropulsionShipComponent::GetAvailableForce() const
{
    if (GetHealthState() != Intact)
        return 0.0f;
    const float required = GetRequiredPower();
    if (required <= 0.0f)
        return m_maxForce;
    return m_maxForce * Clamp(GetPowerReceived() / required, 0.0f, 1.0f);
}
