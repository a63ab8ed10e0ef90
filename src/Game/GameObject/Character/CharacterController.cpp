/*
 * Holds the plain parts of the command record: construction, copying and clearing. The copy
 * constructor and ResetCommands both list the fields by hand, so a new command must be added to
 * each, or clones lose it and a reset leaves its old value standing.
 */
#include "Game/GameObject/Character/CharacterController.h"

CharacterController::CharacterController() {}

// A member left out of this list would silently take its in-class default instead of the source's
// value.
CharacterController::CharacterController(const CharacterController& other)
    : m_character(nullptr), m_moveInput(other.m_moveInput), m_aimTarget(other.m_aimTarget),
      m_climbRequest(other.m_climbRequest), m_releaseLadderRequest(other.m_releaseLadderRequest),
      m_climbInput(other.m_climbInput), m_ladderToFrontRequest(other.m_ladderToFrontRequest),
      m_ladderToBackRequest(other.m_ladderToBackRequest), m_dropThroughRequest(other.m_dropThroughRequest),
      m_jumpPressed(other.m_jumpPressed), m_jumpHeld(other.m_jumpHeld), m_dashLeftRequest(other.m_dashLeftRequest),
      m_dashRightRequest(other.m_dashRightRequest), m_dashUpRequest(other.m_dashUpRequest),
      m_primaryActionHeld(other.m_primaryActionHeld), m_secondaryActionHeld(other.m_secondaryActionHeld),
      m_enabled(other.m_enabled), m_aimingMode(other.m_aimingMode), m_targetDistance(other.m_targetDistance),
      m_targetObjectId(other.m_targetObjectId), m_targetPlaceableIndex(other.m_targetPlaceableIndex)
{
    m_targetCell[0] = other.m_targetCell[0];
    m_targetCell[1] = other.m_targetCell[1];
}

void CharacterController::AddToRenderQueue(const Frustum&, RenderQueue*) {}

void CharacterController::ResetCommands()
{
    m_moveInput = Vector2();
    m_aimTarget = Vector3();
    m_climbInput = Vector2();
    m_climbRequest = false;
    m_releaseLadderRequest = false;
    m_ladderToFrontRequest = false;
    m_ladderToBackRequest = false;
    m_jumpPressed = false;
    // Held flags are cleared too, so after a reset they must be written again while the button
    // stays down.
    m_jumpHeld = false;
    m_dashLeftRequest = false;
    m_dashRightRequest = false;
    m_dashUpRequest = false;
    m_primaryActionHeld = false;
    m_secondaryActionHeld = false;
    // Not zero like the other fields: 0 is AimPlaceable, while AimSolid is 3.
    m_aimingMode = AimSolid;
    m_targetObjectId = -1;
    m_targetPlaceableIndex = -1;
    m_targetCell[0] = -1;
    m_targetCell[1] = -1;
}
