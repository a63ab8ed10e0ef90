#pragma once
// A powered ship component that a character operates by standing at it: the control panel
// and the artillery. It keeps where its operator stands, relative to its own position, and
// may hand one of its sprites (a lever, a wheel, a grip) to the operator's model while the
// character uses it; the model then moves that segment with its own animation.
//
//   anchorPosition = {0.5, 1.2, 0}                 -- required
//   characterControlledSegment = "Lever"           -- optional: the sprite handed over
//   baseAnimationPath = "Arm/ArmBase"              -- required: the model's segment animation
//   segmentAnimationPath = "Arm/ArmLever"          -- required: what replaces it meanwhile
//
// At most one operator is recorded. The held sprite always comes back to the component
// (on stop, on a second start, when the component leaves the world), also when the
// operator is gone, so no model keeps sprites the component frees.

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"

#include <string>

class SpriteCollection;

class InteractiveShipComponent : public PoweredShipComponent
{
public:
    ~InteractiveShipComponent() override;

    // Where the operating character stands: the position plus the anchor.
    Vector3 GetAnchorPosition() const { return GetPosition() + m_anchorPosition; }
    Vector3 GetInteractionPosition() const override { return GetAnchorPosition(); }
    const Vector3& GetAnchorOffset() const { return m_anchorPosition; }

    // Nothing while the component is not intact. A character still holding the segment
    // from an earlier start is let go first; then the character is recorded and, with a
    // segment name, the segment sprite moves to the character's model.
    void StartInteraction(GameObject* interactor) override;
    // The held segment returns to the component at the place the operator left it (the
    // model's override is removed while the operator lives); the record is cleared.
    void StopInteraction() override;
    // A living operator falls off, then the placeable breaks.
    void Break(int32_t mode) override;
    // An operated component is let go first.
    void Uninitialize() override;

    // The operator, when it is still alive in the component's world; null otherwise.
    GameObject* GetLivingInteractor() const;

    const std::wstring& GetControlledSegment() const { return m_characterControlledSegment; }
    const std::wstring& GetBaseAnimationPath() const { return m_baseAnimationPath; }
    const std::wstring& GetSegmentAnimationPath() const { return m_segmentAnimationPath; }
    SpriteCollection* GetHeldSegmentSprites() const { return m_heldSegmentSprites; }
    // The held collection holds the segment sprite.
    bool IsSegmentHeld() const;

protected:
    InteractiveShipComponent(ScriptTableAccessor& table, int32_t componentType);
    InteractiveShipComponent(const InteractiveShipComponent& other);

private:
    InteractiveShipComponent& operator=(const InteractiveShipComponent&) = delete;

    // Puts the held segment back into the drawn sprite set; with a living operator its
    // model lets go of the segment.
    void ReturnSegment();

    Vector3 m_anchorPosition;
    std::wstring m_characterControlledSegment;
    std::wstring m_baseAnimationPath;
    std::wstring m_segmentAnimationPath;
    // Owned.
    SpriteCollection* m_heldSegmentSprites = nullptr;
    float m_segmentDepth = 0.0f;
};
