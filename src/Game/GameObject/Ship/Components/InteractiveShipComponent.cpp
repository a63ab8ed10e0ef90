/*
 * Lends one sprite of the component to the character operating it and takes it back. On start the
 * sprite moves from the drawn set to m_heldSegmentSprites, and the character's model is pointed at
 * that collection; on stop it returns to the drawn set where it was left. The recorded interactor
 * ties the two halves together, so the sprite has to be returned before that record is cleared.
 * Breaking makes a living operator fall, and leaving the world ends the interaction.
 */
#include "Game/GameObject/Ship/Components/InteractiveShipComponent.h"

#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

InteractiveShipComponent::InteractiveShipComponent(ScriptTableAccessor& table, int32_t componentType)
    : PoweredShipComponent(table, componentType), m_heldSegmentSprites(ENGINE_NEW SpriteCollection())
{
    m_anchorPosition = table.GetVector3("anchorPosition", Vector3(), true);
    m_characterControlledSegment = table.GetWString("characterControlledSegment", std::wstring(), false);
    m_baseAnimationPath = table.GetWString("baseAnimationPath", std::wstring(), true);
    m_segmentAnimationPath = table.GetWString("segmentAnimationPath", std::wstring(), true);
    // The depth is noted while the sprite is still in its set, because ReturnSegment needs it
    // after the operator has moved the sprite.
    if (!m_characterControlledSegment.empty())
        if (SpriteCollection* sprites = GetCurrentSprites())
            if (sprites->FindSprite(m_characterControlledSegment))
                m_segmentDepth = Matrix44::GetTranslation(sprites->GetSpriteOffset(m_characterControlledSegment)).z;
}

InteractiveShipComponent::InteractiveShipComponent(const InteractiveShipComponent& other)
    : PoweredShipComponent(other), m_anchorPosition(other.m_anchorPosition),
      m_characterControlledSegment(other.m_characterControlledSegment),
      m_baseAnimationPath(other.m_baseAnimationPath), m_segmentAnimationPath(other.m_segmentAnimationPath),
      m_segmentDepth(other.m_segmentDepth)
{
    // A separate collection for the copy, since each destructor deletes its own.
    if (other.m_heldSegmentSprites)
        m_heldSegmentSprites = ENGINE_NEW SpriteCollection(*other.m_heldSegmentSprites);
}

InteractiveShipComponent::~InteractiveShipComponent()
{
    delete m_heldSegmentSprites;
    m_heldSegmentSprites = nullptr;
}

GameObject* InteractiveShipComponent::GetLivingInteractor() const
{
    const ObjectReference& interactor = GetInteractor();
    // The pointer alone proves nothing, as the object may have left the world since it was
    // recorded; the world is asked before the pointer is handed out.
    if (!interactor.object || !GetWorld() || !GetWorld()->IsObjectAlive(interactor))
        return nullptr;
    return interactor.object;
}

bool InteractiveShipComponent::IsSegmentHeld() const
{
    return !m_characterControlledSegment.empty() && m_heldSegmentSprites &&
           m_heldSegmentSprites->FindSprite(m_characterControlledSegment);
}

void InteractiveShipComponent::StartInteraction(GameObject* interactor)
{
    if (GetHealthState() != Intact)
        return;
    // The segment can be held by one model only.
    if (IsSegmentHeld())
        StopInteraction();
    // Recorded before the checks below, so an interactor that is no character, or a component
    // without a segment, still counts as in use.
    InteractiveObject::StartInteraction(interactor);
    Character* character = dynamic_cast<Character*>(interactor);
    if (!character || m_characterControlledSegment.empty() || !m_heldSegmentSprites)
        return;
    CharacterModel* model = character->GetModel();
    SpriteCollection* sprites = GetCurrentSprites();
    if (!model || !sprites)
        return;
    // The model's own animation of the segment gives way to the operating one.
    model->ReplaceSegmentAnimation(m_characterControlledSegment, m_segmentAnimationPath);
    Sprite* segment = sprites->RemoveSprite(m_characterControlledSegment);
    if (!segment)
        return;
    // From here the held collection has the sprite and the model is only pointed to that
    // collection, so the component can take the sprite back even if the character is gone.
    m_heldSegmentSprites->AddSprite(m_characterControlledSegment, segment);
    model->SetSegmentOverride(m_characterControlledSegment, m_heldSegmentSprites);
}

void InteractiveShipComponent::ReturnSegment()
{
    if (!IsSegmentHeld())
        return;
    Sprite* segment = m_heldSegmentSprites->RemoveSprite(m_characterControlledSegment);
    if (!segment)
        return;
    SpriteCollection* sprites = GetCurrentSprites();
    if (!sprites)
    {
        // The sprite is already out of the held collection and there is no set to take it, so it
        // is freed here rather than leaked.
        delete segment;
        return;
    }
    // The sprite's place in the world, seen from the drawn set.
    Matrix44 local = sprites->transform;
    // The inverse of the set's transform times the sprite's world matrix gives its offset within
    // the set: with the set at x 10 and the sprite at x 12, unrotated and unscaled, the offset is
    // 2.
    Matrix44::Invert(local);
    if (Quad* quad = segment->GetQuad())
        Matrix44::Multiply(local, quad->GetWorldMatrixRef());
    // Element 14 is the z translation. The original depth goes back in, so the sprite keeps its
    // drawing order whatever depth it had on the character.
    local.m[14] = m_segmentDepth;
    sprites->AddSprite(m_characterControlledSegment, segment);
    sprites->SetSpriteOffset(m_characterControlledSegment, local);
    if (Character* character = dynamic_cast<Character*>(GetLivingInteractor()))
        if (CharacterModel* model = character->GetModel())
            model->RemoveSegmentOverride(m_characterControlledSegment);
}

void InteractiveShipComponent::StopInteraction()
{
    // Has to come before the base call: that one clears the record, and ReturnSegment could then
    // no longer find the model whose override it must remove.
    ReturnSegment();
    InteractiveObject::StopInteraction();
}

void InteractiveShipComponent::Break(int32_t mode)
{
    if (Character* character = dynamic_cast<Character*>(GetLivingInteractor()))
    {
        const int32_t state = character->GetMovementState();
        // A character in a state from Dying to FadingOut is left alone, as falling would interrupt
        // its death. The test relies on the order of the state values.
        if (state < CharacterState_Dying || state > CharacterState_FadingOut)
            character->EnterFallingState();
    }
    PlaceableObject::Break(mode);
}

void InteractiveShipComponent::Uninitialize()
{
    const ObjectReference& interactor = GetInteractor();
    // An id without an object also counts, so a record whose object is not resolved is cleared
    // too.
    if (interactor.object || interactor.id >= 0 || IsSegmentHeld())
        StopInteraction();
    // The base goes last because StopInteraction needs the world to tell whether the operator is
    // alive.
    PoweredShipComponent::Uninitialize();
}
