/*
 * Turns the player's input events into requests on one character: moving, jumping, aiming, using
 * items, commanding crew and interacting with the world. Update drives it all: it refreshes
 * movement and aim first, then lets the character's movement state choose between station control
 * and interaction on foot. On foot, the picked object and ray casts decide what gets the prompt,
 * and the call that builds a prompt also carries out the key press it offers. The box searches
 * share a running best in members that RunSearchIn resets and TryClosestCandidate improves.
 */
#include "Game/Input/UserCharacterController.h"

#include "Game/GameObject/Character/CrewCharacter.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector4.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Engine/Input/InputEvent.h"
#include "Game/GameManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/InteractiveObject.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/PickingInfo.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"
#include "Game/Input/ClosestInteractiveQueryCallback.h"
#include "Game/Input/GameInput.h"
#include "Game/Picking/PickingManager.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemType.h"
#include "Game/Quest/QuestManager.h"
#include "Game/States/MainGameState.h"
#include "Game/States/MainGameSubStates.h"
#include "Game/World/GameWorld.h"
#include "Render/Font/Font.h"
#include "Render/Font/FontManager.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderQueue.h"
#include "Render/TextRenderTextureObject.h"

#include <cmath>

namespace
{
// Start value for the best distance of a search: the largest finite float, so the first candidate
// that passes the reach tests replaces it.
const float FloatMax = 3.402823466e+38f;
// The primary and secondary hands.
const int32_t PrimaryLocation = 6;
const int32_t SecondaryLocation = 7;
// Slots are indexed 0 to 9.
const int32_t QuickSlotCount = 10;
// The cursor target is looked for a little right of and below the aim point.
const Vector3 CursorProbeOffset(1.5f, -0.5f, 0.0f);

// Left squared so that range tests need no square root; a limit compared with it must be squared
// too. The points (0, 0, 0) and (3, 4, 0) give 25.
float DistanceSquared(const Vector3& a, const Vector3& b)
{
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The object's box; a point at its position when it has none (nothing drawn yet).
AABB BoxOf(const GameObject* object)
{
    const AABB box = object->GetAABB();
    if (box.IsValid())
        return box;
    const Vector3 position = object->GetPosition();
    return AABB(position, position);
}

// A cell worth targeting: a background, a foreground or a placeable.
bool IsTargetableCell(BlockInstance cell)
{
    return cell.HasBackground() || cell.HasForeground() || cell.IsPlaceableCell();
}
} // namespace

const FontDescription& UserCharacterController::PromptFont()
{
    // Built on the first call and kept until the program ends, so the address CreatePrompt hands
    // to the text object stays valid.
    static const FontDescription font = {L"ChaparralProBoldLarge",
                                         L"../Data/Text/Font/ChaparralPro/ChaparralProBold26.fnt",
                                         L"../Data/Text/Font/ChaparralPro/ChaparralProBold26.tga"};
    return font;
}

// Reads nothing from the script table; it delegates so that both ways of construction give the
// same combos and prompt.
UserCharacterController::UserCharacterController(ScriptTableAccessor&) : UserCharacterController() {}

UserCharacterController::UserCharacterController()
{
    // Update and IsActive both test m_input for null, so a controller can be made before there is
    // a game.
    if (GameManager* game = GameManager::Find())
        m_input = game->GetGameInput();
    BuildDashCombos();
    CreatePrompt();
}

// The dash combos arrive with their events, so BuildDashCombos must not run here: it would add the
// same three events again. The crew selection and the running quick slot press are left out of the
// copy.
UserCharacterController::UserCharacterController(const UserCharacterController& other)
    : CharacterController(other), m_dashLeftCombo(other.m_dashLeftCombo), m_dashRightCombo(other.m_dashRightCombo),
      m_stationInputConsumed(other.m_stationInputConsumed), m_promptString(other.m_promptString),
      m_tryPlaceablesOnce(other.m_tryPlaceablesOnce)
{
    if (GameManager* game = GameManager::Find())
        m_input = game->GetGameInput();
    // Each controller needs a text object of its own, because each destructor gives up one
    // reference and each prompt has its own text and place.
    if (other.m_promptText)
        m_promptText = ENGINE_NEW TextRenderTextureObject(*other.m_promptText);
}

UserCharacterController::~UserCharacterController()
{
    // The text object is reference counted, so the controller drops its reference instead of
    // deleting the object.
    if (m_promptText)
        m_promptText->RemoveReference();
    m_promptText = nullptr;
}

void UserCharacterController::BuildDashCombos()
{
    // A dash is a double tap: press, release, press. The release in the middle keeps a key that is
    // simply held from counting as two presses.
    m_dashLeftCombo.AddEvent(GameAction_MoveLeft);
    m_dashLeftCombo.AddEvent(GameAction_MoveLeftReleased);
    m_dashLeftCombo.AddEvent(GameAction_MoveLeft);
    m_dashRightCombo.AddEvent(GameAction_MoveRight);
    m_dashRightCombo.AddEvent(GameAction_MoveRightReleased);
    m_dashRightCombo.AddEvent(GameAction_MoveRight);
}

void UserCharacterController::CreatePrompt()
{
    // Fonts exist only where something is drawn; without the font manager there is no prompt.
    if (!FontManager::Find())
        return;
    m_promptText = ENGINE_NEW TextRenderTextureObject(&PromptFont());
    if (!m_promptText)
        return;
    m_promptText->SetBoxSize(0.0f, 0.0f);
    m_promptText->SetJustification(TextRenderTextureObject::JustifyCenter, TextRenderTextureObject::JustifyBottom);
    if (m_promptText->GetSharedFont())
        m_promptText->SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
}

CharacterController* UserCharacterController::Clone(Character* newOwner) const
{
    UserCharacterController* copy = ENGINE_NEW UserCharacterController(*this);
    // Rebinding follows the copy, so that the clone acts for newOwner and not for the character of
    // this controller.
    if (copy)
        copy->SetCharacter(newOwner);
    return copy;
}

void UserCharacterController::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    // Update clears m_promptVisible each time and only a newly built prompt sets it, so text from
    // an earlier frame is not drawn. The text object is tested as well, since the flag can be set
    // while there is no font.
    if (!m_promptVisible || !m_promptText || !queue)
        return;
    const Vector3 position = Matrix44::GetTranslation(m_promptText->GetWorldMatrix());
    // A radius of 0 tests the anchor point alone, not the extent of the text.
    if (Frustum::IntersectsSphere(frustum, position, 0.0f))
        queue->Add(m_promptText, m_promptText->GetMaterial());
}

void UserCharacterController::OnDamaged(const HitInfo&) {}

// The button may still be down after its click went to a crew member or a station. The held flag
// stays set in that case, and m_stationInputConsumed keeps it from counting as an attack.
bool UserCharacterController::WantsAction1() const
{
    return GetPrimaryActionHeld() && !m_stationInputConsumed;
}

bool UserCharacterController::WantsAction2() const
{
    return GetSecondaryActionHeld() && !m_stationInputConsumed;
}

bool UserCharacterController::IsActive(int32_t action) const
{
    return m_input && m_input->FindActiveEvent(action) != nullptr;
}

int32_t UserCharacterController::GetSubState() const
{
    GameManager* game = GameManager::Find();
    MainGameState* state = game ? game->GetMainGameState() : nullptr;
    // Without a game or a main state the answer is Play, so the tests in this class behave as in
    // normal play.
    return state ? static_cast<int32_t>(state->GetSubState()) : static_cast<int32_t>(MainGameSubState::Play);
}

// ---------------------------------------------------------------------------------------
// The frame

void UserCharacterController::Update(float dt)
{
    // A disabled controller (the inventory or another page is open) shows no prompt either.
    m_promptVisible = false;
    if (!m_input || !IsEnabled())
        return;
    // The last slot is remembered while the timer runs. Once it has dropped to 0 or below, the
    // next frame forgets the slot, and pressing it again counts as a first press.
    if (m_quickSlotTimer > 0.0f)
        m_quickSlotTimer -= dt;
    else
        m_lastQuickSlot = -1;

    // Press and release arrive as single events; the held flag carries the state over the frames
    // between them.
    if (IsActive(GameAction_PrimaryPressed))
        SetPrimaryActionHeld(true);
    else if (IsActive(GameAction_PrimaryReleased))
        SetPrimaryActionHeld(false);
    if (IsActive(GameAction_SecondaryPressed))
        SetSecondaryActionHeld(true);
    else if (IsActive(GameAction_SecondaryReleased))
        SetSecondaryActionHeld(false);

    UpdateMovementInput();
    // Has to come before the interaction and crew steps, which read the aim target for their rays,
    // searches and move orders.
    UpdateAim();

    Character* character = GetCharacter();
    // The steps below use the character without testing it again, so they rely on this return.
    if (!character)
        return;
    // Read once for the whole frame. When a key press below takes the character off a station,
    // atStation stays true and the same press cannot also use an item or a quick slot.
    const int32_t state = character->GetMovementState();
    const bool atStation = state == CharacterState_AtControlPanel || state == CharacterState_AtArtillery;
    if (atStation)
    {
        // Only a click asks the picking pass.
        const bool click = IsActive(GameAction_PrimaryPressed);
        // A selected member who is no longer alive in the world counts as not selected, so control
        // falls back to the station by itself.
        if (GetSelectedCrew())
            UpdateCrewCommandInput(click ? GetHoveredObject() : nullptr);
        else
            UpdateStationInput(click ? GetHoveredObject() : nullptr);
    }
    else
    {
        // Input spent at a station blocks attacks only until the first frame on foot, where the
        // crew selection ends too.
        m_stationInputConsumed = false;
        DeselectCrew();
        UpdateOnFootInteraction();
        UpdateClimbInput();
    }
    if (atStation || GetSubState() != static_cast<int32_t>(MainGameSubState::Play))
        return;

    // Relies on the quick slot actions being consecutive values: the fourth slot is
    // GameAction_QuickSlot1 + 3 and calls UseQuickSlot(3).
    for (int32_t n = 0; n < QuickSlotCount; ++n)
        if (IsActive(GameAction_QuickSlot1 + n))
            UseQuickSlot(n);

    Inventory* inventory = character->GetInventory();
    // Only the primary hand is served here; the secondary one is handled at the end of
    // UpdateOnFootInteraction.
    if (IsActive(GameAction_PrimaryPressed))
    {
        if (inventory)
            inventory->UsePrimaryItem(character->GetWorld());
    }
    else if (IsActive(GameAction_PrimaryReleased))
    {
        if (inventory)
            inventory->StopUsingPrimaryItem();
    }

    if (IsActive(GameAction_ToggleFreeFlying))
    {
        // Asked again instead of using the state from above, since the interaction step may have
        // changed it in the meantime.
        if (character->GetMovementState() == CharacterState_FreeFlying)
            character->EnterFallingState();
        else
            character->EnterFreeFlyingState();
    }

    // Combos advance only on foot and in play, so taps made at a station do not build up to a
    // dash. The request is rewritten each time, so it falls when the combo stops reporting
    // completion.
    m_dashLeftCombo.Update(m_input, dt);
    SetDashLeftRequest(m_dashLeftCombo.IsComplete());
    m_dashRightCombo.Update(m_input, dt);
    SetDashRightRequest(m_dashRightCombo.IsComplete());
}

void UserCharacterController::UpdateMovementInput()
{
    // Opposite keys cancel out, and diagonals are not normalised: up and right together give (1,
    // 1).
    Vector2 move(0.0f, 0.0f);
    if (IsActive(GameAction_MoveUp))
        move.y += 1.0f;
    if (IsActive(GameAction_MoveDown))
        move.y -= 1.0f;
    if (IsActive(GameAction_MoveLeft))
        move.x -= 1.0f;
    if (IsActive(GameAction_MoveRight))
        move.x += 1.0f;
    SetMoveInput(move);

    const bool jump = IsActive(GameAction_JumpHeld);
    if (jump)
    {
        // GetJumpHeld still holds the value of the last frame here, so this line must stay before
        // SetJumpHeld. On the first frame of a press held is false and pressed becomes true; on
        // the second held is true and pressed becomes false.
        SetJumpPressed(!GetJumpHeld());
        SetJumpHeld(true);
    }
    else
    {
        SetJumpPressed(false);
        SetJumpHeld(false);
    }
    // Uses the press flag set just above, so an upward dash is asked for only on the frame the
    // jump key goes down, with up held.
    SetDashUpRequest(GetJumpPressed() && move.y > 0.0f);

    // Jump with down held drops through the platform under the feet instead; the request
    // stays until the character has left the platform or stands on solid ground.
    const bool dropWish = jump && move.y < 0.0f;
    Character* character = GetCharacter();
    // Without a character both tests are false, which also ends a pending drop request.
    const bool onPlatform = character && character->IsOnPlatform();
    const bool onSolid = character && character->IsStandingOnSolid();
    if (GetDropThroughRequest())
    {
        // Takes back the flags set above; otherwise the jump key, still down, would ask for a jump
        // off the platform the character is dropping through.
        SetJumpPressed(false);
        SetJumpHeld(false);
        if (onSolid || !onPlatform)
            SetDropThroughRequest(false);
    }
    else if (dropWish)
    {
        SetJumpPressed(false);
        SetJumpHeld(false);
        // On solid ground there is nothing to drop through: the jump is still swallowed, but no
        // request is made.
        if (!onSolid)
            SetDropThroughRequest(true);
    }
}

// Uses m_input untested, so it may only be called once Update has ruled out a null input.
void UserCharacterController::UpdateAim()
{
    Vector2 screen(0.0f, 0.0f);
    if (const InputEvent* cursor = m_input->FindActiveEvent(GameAction_CursorPosition))
        cursor->GetVectorValue(screen);
    GameManager* game = GameManager::Find();
    MainGameState* state = game ? game->GetMainGameState() : nullptr;
    OrthoCamera* camera = state ? state->GetCamera() : nullptr;
    // Without a camera the aim target of the previous frame stays in force.
    if (!camera)
        return;
    const Vector3 world = camera->ScreenToWorld(screen.x, screen.y);
    SetAimTarget(Vector3(world.x, world.y, 0.0f));
}

void UserCharacterController::UpdateClimbInput()
{
    Character* character = GetCharacter();
    // In free flight the climb and ladder requests keep their last values.
    if (character->GetMovementState() == CharacterState_FreeFlying)
        return;
    SetClimbRequest(IsActive(GameAction_ClimbHeld));
    // Up wins when both climb keys are active, unlike in UpdateMovementInput, where opposite keys
    // cancel.
    if (IsActive(GameAction_ClimbUp))
        SetClimbInput(Vector2(0.0f, 1.0f));
    else if (IsActive(GameAction_ClimbDown))
        SetClimbInput(Vector2(0.0f, -1.0f));
    else
        SetClimbInput(Vector2(0.0f, 0.0f));
    SetLadderToBackRequest(IsActive(GameAction_RightPressed));
    SetLadderToFrontRequest(IsActive(GameAction_LeftPressed));
}

void UserCharacterController::UpdateStationInput(GameObject* picked)
{
    Character* character = GetCharacter();
    // Leaving is tested before clicking, so a click in the same frame as the leave key selects
    // nothing.
    if (IsActive(GameAction_Interact) || IsActive(GameAction_JumpHeld))
    {
        if (!character->IsDyingOrDead())
            character->EnterFallingState();
        // The key that ends the station use may be the jump key, and it must not also start a
        // jump.
        SetJumpPressed(false);
        SetJumpHeld(false);
        m_stationInputConsumed = true;
    }
    else if (IsActive(GameAction_PrimaryPressed))
    {
        if (CrewCharacter* member = dynamic_cast<CrewCharacter*>(picked))
        {
            if (FindSelectableCrew(member))
            {
                // The click picked a crew member: it is spent on that, and the ship's
                // weapons, which aim where the member stands, hold their fire.
                SelectCrew(member);
                m_stationInputConsumed = true;
                return;
            }
        }
        if (dynamic_cast<PlaceableObject*>(picked))
        {
            // A station someone of the crew serves: that member is selected.
            if (CrewCharacter* operatorMember = FindSelectableCrew(picked))
                SelectCrew(operatorMember);
            // The click is spent on the station even if no friendly crew member serves it and
            // nobody gets selected.
            m_stationInputConsumed = true;
        }
        else if (!picked)
        {
            // A click on nothing lets attacks through again. A click on any other object, such as
            // a crew member who is not friendly, leaves the flag as it was.
            m_stationInputConsumed = false;
        }
    }
}

void UserCharacterController::UpdateCrewCommandInput(GameObject* picked)
{
    CrewCharacter* member = GetSelectedCrew();
    if (IsActive(GameAction_SecondaryPressed))
    {
        DeselectCrew();
        // Update has already set the secondary held flag for this press; without this line
        // WantsAction2 would report an attack for a click that only ends the selection.
        m_stationInputConsumed = true;
        return;
    }
    if (!member || !IsActive(GameAction_PrimaryPressed))
        return;
    // Every click while a member is selected is an order (or a new selection), never a shot;
    // the next click on nothing after the selection ends fires again.
    m_stationInputConsumed = true;
    if (CrewCharacter* other = FindSelectableCrew(picked))
    {
        // Clicking the member who is already selected is not a new selection and goes on as an
        // order: a click on the station they serve orders them to operate it, a click on the
        // member itself becomes a move order.
        if (other != member)
        {
            SelectCrew(other);
            return;
        }
    }
    if (PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(picked))
    {
        member->SetOrder(CrewOrder(placeable, CrewOrderKind_OperatePlaceable, true));
        return;
    }
    // Whatever else is under the cursor, or nothing at all, gives a move order to the aim point.
    // The member stays selected, so further clicks give further orders.
    CrewOrder order;
    order.kind = CrewOrderKind_MoveTo;
    order.playerIssued = true;
    order.position = GetAimTarget();
    member->SetOrder(order);
}

// Accepts a crew member directly or a placeable that one is using, and returns null unless that
// member is friendly to the player's faction.
CrewCharacter* UserCharacterController::FindSelectableCrew(GameObject* picked) const
{
    Character* character = GetCharacter();
    if (!picked || !character)
        return nullptr;
    CrewCharacter* member = dynamic_cast<CrewCharacter*>(picked);
    if (!member)
    {
        PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(picked);
        GameWorld* world = character->GetWorld();
        if (!placeable || !world)
            return nullptr;
        const ObjectReference& user = placeable->GetInteractor();
        // The reference may outlast the object it names, so the world is asked before its pointer
        // is used.
        if (!world->IsObjectAlive(user))
            return nullptr;
        member = dynamic_cast<CrewCharacter*>(user.object);
    }
    if (!member || !member->GetFaction().IsFriendlyTo(character->GetFaction().GetFactionId()))
        return nullptr;
    return member;
}

void UserCharacterController::SelectCrew(CrewCharacter* member)
{
    // The old member must lose its mark first, so that no more than one is shown as selected.
    DeselectCrew();
    if (!member)
        return;
    m_selectedCrew = member;
    // Kept beside the pointer because GetSelectedCrew needs both to ask the world whether this
    // same object still exists.
    m_selectedCrewId = member->GetId();
    member->SetSelected(true);
}

// The stored pointer may belong to a member that has since been removed; callers should come
// through here and not read m_selectedCrew directly.
CrewCharacter* UserCharacterController::GetSelectedCrew() const
{
    if (!m_selectedCrew)
        return nullptr;
    const Character* character = GetCharacter();
    const GameWorld* world = character ? character->GetWorld() : nullptr;
    if (!world || !world->IsObjectAlive(m_selectedCrewId, m_selectedCrew))
        return nullptr;
    return m_selectedCrew;
}

void UserCharacterController::DeselectCrew()
{
    // Going through GetSelectedCrew avoids calling a member that no longer exists; the fields
    // below are cleared either way.
    if (CrewCharacter* member = GetSelectedCrew())
        member->SetSelected(false);
    m_selectedCrew = nullptr;
    m_selectedCrewId = InvalidGameObjectId;
}

// ---------------------------------------------------------------------------------------
// Interaction on foot

void UserCharacterController::UpdateOnFootInteraction()
{
    // Skips the whole step during a conversation, including the secondary hand's input at its end.
    if (GetSubState() == static_cast<int32_t>(MainGameSubState::Conversation))
        return;
    Character* character = GetCharacter();
    character->SetCursorOverride(0);
    const Vector3 aim = GetAimTarget();
    GameObject* rayTarget = RayCastToAim(character->GetCenterSegmentPosition(), aim);
    GameObject* hovered = GetHoveredObject();
    // When the ray from the character's centre does not reach the hovered object, a second one
    // starts at the top of its box and may pass over a low obstacle. Its result replaces the first
    // even if it fails too, and also when nothing is hovered.
    if (!IsInInteractionRange(rayTarget, hovered))
        rayTarget = RayCastToAim(GetCharacterTop(), aim);
    // What the cursor is on comes before whatever stands nearest.
    if (!UpdateInteractionPrompt(hovered, rayTarget, aim) && !RunUnderCursorSearch(aim))
        RunClosestObjectSearch();
    // Follows the object under the cursor, even when the prompt above came from one of the box
    // searches.
    UpdateCursorTarget(rayTarget, hovered);

    Inventory* inventory = character->GetInventory();
    if (IsActive(GameAction_SecondaryPressed))
    {
        if (inventory)
            inventory->UseSecondaryItem(character->GetWorld());
        return;
    }
    if (IsActive(GameAction_SecondaryReleased) && inventory)
        if (InventoryItem* secondary = inventory->GetSecondaryItem())
            secondary->StopUse(character, character->GetWorld());
}

PickingInfo UserCharacterController::GetCurrentPickingInfo()
{
    PickingManager* picking = PickingManager::Find();
    return picking ? picking->GetPickingInfo() : PickingInfo();
}

GameObject* UserCharacterController::GetHoveredObject() const
{
    return PickingManager::GetPickedObject(GetCurrentPickingInfo());
}

Vector3 UserCharacterController::GetCharacterTop() const
{
    const AABB box = GetCharacter()->GetAABB();
    // The middle of the box's top edge: a box from (2, 0) to (4, 5) gives (3, 5).
    return Vector3(0.5f * (box.min.x + box.max.x), box.max.y, 0.0f);
}

GameObject* UserCharacterController::RayCastToAim(const Vector3& from, const Vector3& to) const
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return nullptr;
    Character* character = GetCharacter();
    ClosestObjectRayCastCallback ray(character ? character->PhysicalObject::GetController() : nullptr);
    physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &ray, AimRayCellMask, false);
    // Null means that nothing was hit, which IsInInteractionRange takes as a clear view.
    if (!ray.hitFixture)
        return nullptr;
    GameObject* hit = PhysicalObject::GetObjectOfFixture(ray.hitFixture);
    if (!hit)
        return nullptr;
    if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(hit))
    {
        // Half a unit into the grid from the surface that was hit.
        const Vector3 inside(ray.hitPoint.x - ray.hitNormal.x * 0.5f, ray.hitPoint.y - ray.hitNormal.y * 0.5f, 0.0f);
        // A hit at (10, 4) with normal (0, 1) gives the point (10, 3.5). The surface itself lies
        // on the border of two cells, and the step against the normal picks the one that was
        // struck.
        IntVector2 cell;
        if (grid->GetCellCoords(inside, cell))
            if (PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(cell))
                return placeable;
    }
    // A grid cell without a placeable returns the grid itself, so plain blocks count as an
    // obstacle.
    return hit;
}

bool UserCharacterController::IsInInteractionRange(const GameObject* rayTarget, const GameObject* object) const
{
    // A null object fails the cast and ends here, so callers may pass whatever was picked.
    const InteractiveObject* interactive = dynamic_cast<const InteractiveObject*>(object);
    if (!interactive || !interactive->CanInteract())
        return false;
    // The first thing the ray meets must be the object itself; anything else stands in the way.
    if (rayTarget && rayTarget != object)
        return false;
    const Character* character = GetCharacter();
    if (!character)
        return false;
    return DistanceSquared(character->GetCenterSegmentPosition(), object->GetPosition()) < InteractionRangeSquared;
}

// Distance alone decides: neither a ray nor CanInteract is asked, so a pickup behind an obstacle
// can still be offered.
bool UserCharacterController::IsNearPickup(const PickupObject* pickup) const
{
    const Character* character = GetCharacter();
    if (!pickup || !character)
        return false;
    return DistanceSquared(character->GetCenterSegmentPosition(), pickup->GetPosition()) < InteractionRangeSquared;
}

// True means the object has claimed this frame's interaction and no further search is needed;
// false lets the caller try the next one. True does not promise visible text, as the interaction
// text may be empty.
bool UserCharacterController::UpdateInteractionPrompt(GameObject* object, GameObject* rayTarget, const Vector3& anchor)
{
    Character* character = GetCharacter();
    if (!object || !character)
        return false;
    const bool inRange = IsInInteractionRange(rayTarget, object);
    InteractiveObject* interactive = dynamic_cast<InteractiveObject*>(object);
    const bool examinable = interactive && interactive->CanBeExamined();
    PickupObject* pickup = dynamic_cast<PickupObject*>(object);
    const bool pickupNear = pickup && IsNearPickup(pickup);
    Character* target = dynamic_cast<Character*>(object);
    // One reason is enough. An object that is out of range but examinable still offers 'X', while
    // 'E' does nothing for it.
    if (!inRange && !examinable && !pickupNear)
        return false;

    std::wstring text;
    // Puts a line break between parts but none before the first, so a pickup shows its name with
    // the key hint on the line below.
    auto append = [&text](const std::wstring& part) {
        if (!text.empty())
            text += L'\n';
        text += part;
    };
    if (pickup)
        append(pickup->GetDisplayName());
    // A ship component short of power or blocked says so above the rest.
    if (const PoweredShipComponent* powered = dynamic_cast<const PoweredShipComponent*>(object))
    {
        const float fraction = powered->GetPowerFraction();
        // Lack of power comes first, and an obstruction is looked at only at full power. The
        // doubled percent sign prints a single one: 40 gives "Power: 40%" followed by the status.
        if (fraction < 1.0f)
            append(FormatWide(L"Power: %d%% (%s)", powered->GetPowerPercentage(), powered->GetStatusName()));
        else if (powered->GetObstruction() > 0.0f)
            append(FormatWide(L"%s", powered->GetStatusName()));
    }
    if (pickupNear)
    {
        append(L"Press 'E' to pick up");
    }
    else if (target && inRange)
    {
        // Nothing has been shown yet at this point, so any text gathered so far is dropped and the
        // caller can look for another object.
        if (target->IsDyingOrDead())
            return false;
        append(L"Press 'E' to talk");
    }
    else if (inRange)
    {
        // The pointer cannot be null here, because inRange is true only for an interactive object.
        append(interactive->GetInteractionText());
    }
    if (examinable)
        append(L"Press 'X' to examine");

    if (!text.empty())
    {
        m_promptVisible = true;
        m_promptString = text;
        if (m_promptText)
        {
            m_promptText->SetText(text);
            m_promptText->UpdateLayout();
            Matrix44 world;
            world.SetDiagonal(PromptScale, PromptScale, PromptScale, 1.0f);
            // Elements 12 to 14 hold the translation, which AddToRenderQueue reads back for its
            // view test.
            world.m[12] = anchor.x;
            world.m[13] = anchor.y + PromptHeight;
            world.m[14] = anchor.z;
            m_promptText->SetWorldMatrix(world);
        }
    }

    if (IsActive(GameAction_Interact))
    {
        // Keeps the order of the prompt text, pickup before interaction, so that the key does what
        // the text says.
        if (pickupNear)
            PickupObject::TryPickUp(pickup, character, true);
        else if (inRange)
            Interact(object);
    }
    else if (IsActive(GameAction_Examine) && examinable)
        interactive->Examine(character);
    return true;
}

void UserCharacterController::Interact(GameObject* object)
{
    Character* player = GetCharacter();
    InteractiveObject* interactive = dynamic_cast<InteractiveObject*>(object);
    if (!interactive)
    {
        LogError(L"Trying to interact with a non-interactive object.");
        return;
    }
    if (dynamic_cast<PlaceableObject*>(object))
    {
        // Whoever uses the placeable now lets go of it first.
        const ObjectReference& user = interactive->GetInteractor();
        GameWorld* world = object->GetWorld();
        if (world && world->IsObjectAlive(user))
            if (Character* current = dynamic_cast<Character*>(user.object))
                if (!current->IsDyingOrDead())
                    current->EnterFallingState();
        interactive->StartInteraction(player);
        // Held items are left alone for a placeable; only the character case below stops them.
        return;
    }
    Character* target = dynamic_cast<Character*>(object);
    // A dying or dead character is not spoken to, yet the player's held items are stopped all the
    // same.
    if (!target || !target->IsDyingOrDead())
        interactive->StartInteraction(player);
    if (target && player->GetInventory() && player->GetWorld())
        player->GetInventory()->StopUsingHeldItems();
}

// ---------------------------------------------------------------------------------------
// The closest-object search

bool UserCharacterController::RunClosestObjectSearch()
{
    Character* character = GetCharacter();
    if (!character)
        return false;
    const Vector3 centre = character->GetCenterSegmentPosition();
    const Vector3 half(SearchHalfSize, SearchHalfSize, 0.0f);
    return RunSearchIn(AABB(centre - half, centre + half));
}

// Only the box is centred on the aim point; distances are still measured from the character, so of
// two objects near the cursor the one closer to the character wins.
bool UserCharacterController::RunUnderCursorSearch(const Vector3& aim)
{
    const Vector3 point(aim.x, aim.y, 0.0f);
    const Vector3 half(UnderCursorHalfSize, UnderCursorHalfSize, 0.0f);
    return RunSearchIn(AABB(point - half, point + half));
}

bool UserCharacterController::RunSearchIn(const AABB& box)
{
    Character* character = GetCharacter();
    Box2DManager* physics = Box2DManager::Find();
    // Reset ahead of the early return, so that no pointer from an earlier search remains.
    m_searchBest = nullptr;
    m_searchBestRayTarget = nullptr;
    m_searchBestDistance = FloatMax;
    if (!character || !physics)
        return false;
    m_searchOrigin = character->GetCenterSegmentPosition();
    m_triedPlaceables.clear();
    ClosestInteractiveQueryCallback query(*this, box);
    // The result is read on the next line, so the callback must have offered its candidates to
    // TryClosestCandidate by the time the query returns.
    physics->QueryAABB(Vector2(box.min.x, box.min.y), Vector2(box.max.x, box.max.y), &query);
    if (!m_searchBest)
        return false;
    // The prompt hangs at the centre of the found object and not at the cursor. Its result is
    // ignored: a found candidate ends the search even if it shows no text.
    UpdateInteractionPrompt(m_searchBest, m_searchBestRayTarget, BoxOf(m_searchBest).GetCentre());
    return true;
}

void UserCharacterController::TryClosestCandidate(GameObject* candidate)
{
    Character* character = GetCharacter();
    if (!candidate || candidate == character)
        return;
    if (m_tryPlaceablesOnce)
    {
        // The reach test fails whatever a ray would meet for an object that cannot be used
        // or lies out of reach: such a candidate costs no ray.
        const InteractiveObject* interactive = dynamic_cast<const InteractiveObject*>(candidate);
        if (!interactive || !interactive->CanInteract() ||
            DistanceSquared(character->GetCenterSegmentPosition(), candidate->GetPosition()) >= InteractionRangeSquared)
            return;
    }
    const AABB box = BoxOf(candidate);
    const Vector3 centre = box.GetCentre();
    GameObject* rayTarget = RayCastToAim(m_searchOrigin, centre);
    if (!IsInInteractionRange(rayTarget, candidate))
    {
        // The second attempt runs from the top of the character to the top of the candidate, for
        // objects whose centre is hidden behind something low.
        const Vector3 top(0.5f * (box.min.x + box.max.x), box.max.y, 0.0f);
        rayTarget = RayCastToAim(GetCharacterTop(), top);
        if (!IsInInteractionRange(rayTarget, candidate))
            return;
    }
    const float distance = DistanceSquared(centre, m_searchOrigin);
    // Strictly less, so at equal distance the earlier candidate stays. This ranks by the centre of
    // the box, while the reach test measures to the object's position.
    if (distance < m_searchBestDistance)
    {
        m_searchBestDistance = distance;
        m_searchBest = candidate;
        // Kept so that UpdateInteractionPrompt can repeat the reach test with the same result and
        // needs no new ray.
        m_searchBestRayTarget = rayTarget;
    }
}

// ---------------------------------------------------------------------------------------
// What the cursor targets

void UserCharacterController::UpdateCursorTarget(GameObject* rayTarget, GameObject* hovered)
{
    // Clears the target first, so every early return below leaves no object, placeable or cell
    // from the last frame.
    SetAimingMode(AimSolid);
    SetTargetObjectId(-1);
    SetTargetPlaceableIndex(-1);
    SetTargetCell(-1, -1);
    if (rayTarget && rayTarget != hovered)
        return; // the view is blocked

    Character* character = GetCharacter();
    Inventory* inventory = character->GetInventory();
    InventoryItem* item = inventory ? inventory->GetActiveHeldItem() : nullptr;
    // With no item in hand the range is 0, so any aim point away from the character's centre has
    // no target.
    const float range = item ? item->GetRange() : 0.0f;
    const Vector3 centre = character->GetCenterSegmentPosition();
    const Vector3 aim = GetAimTarget();
    // The root is needed here because the item's range is a plain distance, not a squared one.
    SetTargetDistance(std::sqrt(DistanceSquared(centre, aim)));
    if (GetTargetDistance() > range)
        return;

    if (dynamic_cast<PlaceableObject*>(hovered))
    {
        // The picking info also names the placeable's index and cell, which the hovered pointer
        // alone does not give.
        const PickingInfo picked = GetCurrentPickingInfo();
        SetAimingMode(AimPlaceable);
        SetTargetObjectId(picked.objectId);
        SetTargetPlaceableIndex(picked.placeableIndex);
        SetTargetCell(picked.cellX, picked.cellY);
        return;
    }

    GameWorld* world = character->GetWorld();
    if (!world)
        return;
    // An aim point of (10, 5) is looked up at (11.5, 4.5).
    const Vector3 probe = aim + CursorProbeOffset;
    m_probeGrids.clear();
    FindBlockGridsAtPoint(world, probe, &IsTargetableCell, m_probeGrids);
    if (m_probeGrids.empty())
        return;
    BlockGridObject* grid = m_probeGrids[0];
    IntVector2 cell;
    if (!grid->GetCellCoords(probe, cell))
        return;
    SetTargetObjectId(grid->GetId());
    SetTargetCell(cell.x, cell.y);
    const Vector3 cellCentre = grid->GetCellCentre(cell) + grid->GetCollisionOffset();
    // Replaces the aim distance used in the range test with the distance to the chosen cell less
    // one unit: a cell centre 6 units away gives 5.
    SetTargetDistance(std::sqrt(DistanceSquared(centre, cellCentre)) - 1.0f);
    const BlockInstance block = grid->GetBlockInstance(cell);
    // A platform takes precedence over the background. Background aiming needs an item that allows
    // it and a cell that is a support, or whose background is not covered by mineable foreground.
    // In all other cases the mode stays AimSolid from the reset above.
    if (block.IsPlatform())
        SetAimingMode(AimPlatform);
    else if (item && item->CanAimAtBackground() &&
             ((block.HasBackground() && !block.HasMineableForeground()) || block.IsSupport()))
        SetAimingMode(AimBackground);
}

// ---------------------------------------------------------------------------------------
// Quick slots

void UserCharacterController::UseQuickSlot(int32_t n)
{
    Character* character = GetCharacter();
    Inventory* inventory = character ? character->GetInventory() : nullptr;
    if (!inventory)
        return;
    InventoryItem* item = nullptr;
    if (n < 0 || n >= QuickSlotCount)
        LogError(L"Invalid quick slot index:  %d", n);
    else
        item = inventory->GetQuickSlot(n);

    // An empty slot, a weapon or a usable item reacts to a second press. For any other type, and
    // throughout the tutorial, each press is handled as a first one.
    const bool toggles = !item || item->GetItemType() == ItemType_Weapon || item->GetItemType() == ItemType_Usable;
    QuestManager* quests = QuestManager::Find();
    const bool tutorial = quests && quests->IsInTutorial();
    if (n == m_lastQuickSlot && toggles && !tutorial)
    {
        // Both hands are read before either changes; the swap below needs the old secondary and
        // the old primary item.
        InventoryItem* primary = inventory->GetPrimaryItem();
        InventoryItem* secondary = inventory->GetSecondaryItem();
        if (item && (item == primary || item == secondary))
        {
            // The hands swap.
            inventory->EquipItemAt(secondary, PrimaryLocation);
            inventory->EquipItemAt(primary, SecondaryLocation);
        }
        else
        {
            // The item is in neither hand, or the slot is empty: the primary hand gets its earlier
            // item back and the slot goes to the secondary hand.
            if (InventoryItem* last = inventory->GetLastPrimaryItem())
                inventory->EquipItemAt(last, PrimaryLocation);
            inventory->UseQuickSlot(n, SecondaryLocation, true);
        }
        // The pair of presses is complete, so a quick third press counts as a first one again.
        m_quickSlotTimer = 0.0f;
        m_lastQuickSlot = -1;
        return;
    }
    inventory->UseQuickSlot(n, PrimaryLocation, false);
    // Opens the time window in which the same slot counts as pressed twice; another slot pressed
    // meanwhile takes this path too and restarts the window for itself.
    m_quickSlotTimer = QuickSlotDoublePressTime;
    m_lastQuickSlot = n;
}
