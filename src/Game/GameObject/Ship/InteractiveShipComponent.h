#pragma once
// A ship component that a character operates by standing at it: the control panel and the
// artillery. It keeps where its operator stands, relative to its own position.
//
// So far only the anchor and the interaction record; power, the held segment and the
// component's place in its ship's network come with the ships.
//
//   anchorPosition = {0.5, 1.2, 0}   -- required

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

class InteractiveShipComponent : public PlaceableObject
{
public:
    explicit InteractiveShipComponent(ScriptTableAccessor& table);
    InteractiveShipComponent(const InteractiveShipComponent& other);
    ~InteractiveShipComponent() override {}

    // Where the operating character stands: the position plus the anchor.
    Vector3 GetAnchorPosition() const { return GetPosition() + m_anchorPosition; }
    Vector3 GetInteractionPosition() const override { return GetAnchorPosition(); }
    const Vector3& GetAnchorOffset() const { return m_anchorPosition; }

    // The operator, when it is still alive in the component's world; null otherwise.
    GameObject* GetLivingInteractor() const;

private:
    InteractiveShipComponent& operator=(const InteractiveShipComponent&) = delete;

    Vector3 m_anchorPosition;
};
