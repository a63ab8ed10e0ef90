// Aiming, facing, the torso's and the legs' animations, and standing at ship stations.

#include "Game/GameObject/Character/Character.h"

#include "Box2D/CollisionFilters.h"
#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/Weapons/WeaponItem.h"
#include "Render/Animation/Anim2DModel.h"

#include <algorithm>
#include <cmath>

namespace
{
const float Pi = 3.14159265358979f;
// Near straight up or down the facing does not change.
const float FacingHysteresis = 0.1745329f;

// Idle is matched without regard to case, unlike the attack prefixes in IsAttackAnimation.
bool IsIdle(const std::wstring& animation)
{
    return CaseInsensitiveEqual(animation, L"Idle");
}

// Matches by prefix and with exact case: 13 characters for "Punch_attack_", 6 for "Slash_". All
// ten names in the Punch and Slash tables of GetAimAnimation pass; a name added there must keep
// one of these prefixes, or PlaysWholeBodyAttack stops recognising it. A shorter or empty name
// compares unequal and is no error.
bool IsAttackAnimation(const std::wstring& animation)
{
    return animation.compare(0, 13, L"Punch_attack_") == 0 || animation.compare(0, 6, L"Slash_") == 0;
}
}

Vector3 Character::GetAimDirection() const
{
    Vector3 d = GetAimTarget() - GetAimPoint();
    d.z = 0.0f;
    const float n = std::sqrt(d.x * d.x + d.y * d.y);
    float correction = 0.0f;
    if (n > 0.0f)
    {
        d.x /= n;
        d.y /= n;
        // A target nearer than the side offset (the cursor on the character) would ask for
        // the arcsine of more than 1.
        float ratio = m_aimSideOffset / n;
        ratio = ratio < -1.0f ? -1.0f : (ratio > 1.0f ? 1.0f : ratio);
        correction = std::asin(ratio);
    }
    // With the target exactly on the aim point both the angle and the correction stay 0, so the
    // result is (1, 0, 0) and not a division by zero.
    float a = (d.x == 0.0f && d.y == 0.0f) ? 0.0f : std::atan2(d.y, d.x);
    // The turn is mirrored between the left and right half planes. With a correction of 0.52, a
    // target straight right gives -0.52 and one straight left gives Pi + 0.52; both tilt downwards
    // by the same amount.
    if (std::fabs(a) >= Pi * 0.5f)
        a += correction;
    else
        a -= correction;
    return Vector3(std::cos(a), std::sin(a), 0.0f);
}

Vector3 Character::CurrentAimDirection() const
{
    // Hanging on the hook, the body turns to the hook.
    if (m_grapplingHook && m_grapplingHook->IsLatched())
        return m_grapplingHook->GetPullDirection();
    return GetAimDirection();
}

// Picks the animation for the current state, weapon and pose. wholeBody tells UpdateFacingAndTorso
// whether to play it on the whole model or on the torso over separately moving legs. Nothing is
// played here.
void Character::GetAimAnimation(const Vector3& direction, std::wstring& name, bool& wholeBody)
{
    // Set first because the branches that log an error return without choosing a name; they leave
    // this one, on the torso alone.
    name = L"Knife_Aiming";
    wholeBody = false;
    // The gun takes precedence over any held weapon. If the handle is no longer valid, the choice
    // falls through to the weapon although the state still says artillery.
    if (m_movementState == CharacterState_AtArtillery && m_artilleryHandle.IsValid(GetWorld()))
    {
        const ArtilleryShipComponent* gun = dynamic_cast<const ArtilleryShipComponent*>(m_artilleryHandle.placeable);
        name = gun && gun->IsRear() ? L"Rear_turret_aiming" : L"Front_turret_aiming";
        return;
    }
    // Stands in for the legs' name when there is no model, so the checks below simply see an empty
    // name.
    static const std::wstring noAnimation;
    const std::wstring& legs = m_model ? m_model->GetLegsAnimation() : noAnimation;
    switch (m_weaponType)
    {
    case WeaponType_None:
        // This may be empty when the legs play nothing yet; UpdateFacingAndTorso returns on an
        // empty name.
        name = legs;
        wholeBody = true;
        return;
    case WeaponType_MeleePunch:
    case WeaponType_MeleeWeapon:
    case WeaponType_Grenade:
        if (!m_actionPoseActive)
        {
            // A blade held still is shown ready; otherwise the arms go with the legs.
            if (m_weaponType == WeaponType_MeleeWeapon && IsIdle(legs))
            {
                name = L"Knife_Aiming";
                return;
            }
            if (legs.empty())
            {
                LogError(L"Setting animName to legsAnim, but legsAnim is L\"\"");
                return;
            }
            name = legs;
            wholeBody = true;
            return;
        }
        else
        {
            static const wchar_t* const Punch[] = {L"Punch_attack_up", L"Punch_attack_diag_up",
                                                   L"Punch_attack_forward", L"Punch_attack_diag_down",
                                                   L"Punch_attack_down"};
            static const wchar_t* const Slash[] = {L"Slash_up", L"Slash_diag_up", L"Slash_forward",
                                                   L"Slash_diag_down", L"Slash_down"};
            // Starts out of range, so a sector left unset is caught by the check below.
            int sector = -1;
            bool sectorFacingLeft = false;
            GetAimSector(direction, sector, sectorFacingLeft);
            // The sector indexes two tables of five names, ordered from up (0) through forward (2)
            // to down (4), so only 0 to 4 may pass. The side is not used here: the names are the
            // same for both, and the caller passes m_facingLeft when it plays them.
            if (sector < 0 || sector > 4)
            {
                LogError(L"Unknown attack direction %d", sector);
                return;
            }
            // Only WeaponType_MeleePunch takes the punch names; a blade and a grenade both take
            // the slash names.
            name = m_weaponType == WeaponType_MeleePunch ? Punch[sector] : Slash[sector];
            // Standing, the whole body strikes; running, the torso strikes while the legs run.
            // A strike the whole body started goes on with the whole body until it ends.
            wholeBody = IsIdle(legs) || PlaysOtherFullBodyAnimation() || PlaysWholeBodyAttack();
            return;
        }
    case WeaponType_Pistol:
        name = m_actionPoseActive ? L"Pistol_Recoil" : L"Pistol_Aiming";
        return;
    case WeaponType_Rifle:
        name = m_actionPoseActive ? L"Rifle_Recoil" : L"Rifle_Aiming";
        return;
    case WeaponType_Heavy:
        name = m_actionPoseActive ? L"Heavy_Recoil" : L"Heavy_Aiming";
        return;
    default:
        LogError(L"Unknown weapon type [%d].", m_weaponType);
        return;
    }
}

// Null unless the character is at a control panel, the panel's handle is still valid and its grid
// is an Airship.
Airship* Character::GetControlledAirship() const
{
    if (m_movementState != CharacterState_AtControlPanel || !m_controlPanelHandle.IsValid(GetWorld()))
        return nullptr;
    return dynamic_cast<Airship*>(m_controlPanelHandle.grid);
}

bool Character::IsUsingShipComponent() const
{
    return m_movementState == CharacterState_AtControlPanel || m_movementState == CharacterState_AtArtillery;
}

float Character::GetHeldItemMaxRange() const
{
    // The camera widens its view for held items that reach far (their record's zoomLevel).
    float range = 0.065f;
    if (!m_inventory)
        return range;
    // The result is the largest of the default and both items' values: 0.065 with a primary of 0.1
    // and a secondary of 0.05 gives 0.1. An empty slot is skipped.
    if (const InventoryItem* primary = m_inventory->GetPrimaryItem())
        range = std::max(range, primary->GetSetupInfo().zoomLevel);
    if (const InventoryItem* secondary = m_inventory->GetSecondaryItem())
        range = std::max(range, secondary->GetSetupInfo().zoomLevel);
    return range;
}

// Starts the action pose for the given duration and shows it at once. Time and flag must be set
// before the update, because GetAimAnimation reads the flag to choose a strike or recoil instead
// of the resting pose.
void Character::SetLegAnimationOverride(const Vector3& direction, float duration, bool force)
{
    if (IsDyingOrDead())
        return;
    m_actionPoseTime = duration;
    m_actionPoseActive = true;
    UpdateLegAnimation(direction, force);
}

void Character::UpdateLegAnimation(const Vector3& direction, bool force)
{
    UpdateFacingAndTorso(direction, force);
}

// Crouching gives a fixed speed. Otherwise the multiplier grows linearly with horizontal speed:
// with a full speed of 4 and multipliers 0.5 and 1.5, moving at 2 gives 1.0. There is no upper
// clamp, so moving at 6 gives 2.0. A full speed of 0 yields the minimum multiplier.
float Character::GetMoveAnimationSpeed() const
{
    if (m_crouching)
        return m_crouchAnimMaxSpeed;
    const float t = m_runAnimMaxSpeed != 0.0f ? std::fabs(GetVelocity().x) / m_runAnimMaxSpeed : 0.0f;
    return m_runAnimMinSpeedMult + t * (m_runAnimMaxSpeedMult - m_runAnimMinSpeedMult);
}

// Direction is judged against the torso as the model shows it: moving right while facing right, or
// left while facing left, is forward; the two mixed cases play the backward animation.
void Character::PlayRunAnimation(float speed, bool movingRight)
{
    if (!m_model)
        return;
    // Forward when the character moves the way its torso faces.
    const bool forward = movingRight != m_model->IsTorsoFacingLeft();
    const wchar_t* name;
    float startFrame;
    if (m_crouching)
    {
        name = forward ? L"Crawl_forward" : L"Crawl_backward";
        startFrame = forward ? m_crouchForwardStartFrame : m_crouchBackwardStartFrame;
    }
    else
    {
        name = forward ? L"Run" : L"Backwards_Run";
        startFrame = forward ? m_runForwardStartFrame : m_runBackwardStartFrame;
    }
    m_legsRequest = name;
    m_model->PlayLegsAnimation(m_legsRequest, static_cast<int32_t>(startFrame), false, m_legAnimHoldTime, speed,
                               m_facingLeft);
}

void Character::ClearHeldItemAnimation()
{
    if (m_model)
        m_model->ClearItemAnimation();
}

void Character::SetModelTint(float r, float g, float b, float a)
{
    if (m_model)
        m_model->SetTint(r, g, b, a);
}

bool Character::PlaysOtherFullBodyAnimation() const
{
    // The legs' own animation that the aim choice plays on the whole body loops and never
    // finishes: it does not count.
    return m_model && m_model->IsWholeBody() && !m_model->IsFullBodyAnimationDone() &&
           !CaseInsensitiveEqual(m_model->GetTorsoAnimation(), m_aimWholeBodyAnimation);
}

// PlaysOtherFullBodyAnimation leaves out a strike once its name is in m_aimWholeBodyAnimation.
// This check goes by the name's prefix instead, so GetAimAnimation can keep a running strike on
// the whole body after the legs' name stops being Idle.
bool Character::PlaysWholeBodyAttack() const
{
    return m_model && m_model->IsWholeBody() && !m_model->IsFullBodyAnimationDone() &&
           IsAttackAnimation(m_model->GetTorsoAnimation());
}

// Settles the facing first, then the animation, since the facing is passed along with it. Without
// force, an unfinished full-body animation from elsewhere keeps both as they are.
void Character::UpdateFacingAndTorso(const Vector3& direction, bool force)
{
    if (!m_model)
        return;
    if (!force && PlaysOtherFullBodyAnimation())
        return;

    // The aim turned by the kick; its angle from the vertical, positive to the left.
    const float c = std::cos(m_aimKickAngle), s = std::sin(m_aimKickAngle);
    const float x = direction.x * c - direction.y * s;
    const float y = direction.x * s + direction.y * c;
    // Straight up gives 0, left (-1, 0) gives Pi/2, right (1, 0) gives -Pi/2, and straight down
    // has a size of Pi. The sign therefore tells the side and the size how far from the top.
    const float a = (x == 0.0f && y == 0.0f) ? 0.0f : std::atan2(-x, y);

    const bool atArtillery = m_movementState == CharacterState_AtArtillery;
    // At artillery the wanted side is right, wherever the aim points.
    const bool wantLeft = !atArtillery && a > 0.0f;
    if (wantLeft != m_facingLeft)
    {
        // The band is about 10 degrees around both verticals. An aim 0.1 radians left of straight
        // up keeps the old side; at 0.3 it turns the character. This stops flipping back and forth
        // when the aim hovers near the vertical.
        const float fromVertical = std::fabs(a);
        if (fromVertical >= FacingHysteresis && fromVertical <= Pi - FacingHysteresis)
            m_facingLeft = wantLeft;
    }

    // Passed on only with a torso animation. Guns stay aimed during their recoil, while strikes
    // and the artillery poses do not follow the aim.
    bool aiming = true;
    if (atArtillery)
        aiming = false;
    else if (m_actionPoseActive &&
             (m_weaponType == WeaponType_None || m_weaponType == WeaponType_MeleePunch ||
              m_weaponType == WeaponType_MeleeWeapon || m_weaponType == WeaponType_Grenade))
        aiming = false;

    // Kept between frames: assigning the same names again does not allocate.
    std::wstring& name = m_aimAnimationName;
    bool wholeBody = false;
    // Must run before m_aimWholeBodyAnimation is changed below: its strike branch calls
    // PlaysOtherFullBodyAnimation, which compares the running animation with the previous choice.
    GetAimAnimation(direction, name, wholeBody);
    // Legs that play nothing yet give nothing to follow.
    if (name.empty())
        return;

    if (wholeBody)
    {
        // Remembered so that the next unforced call does not take this animation for someone
        // else's and return early.
        m_aimWholeBodyAnimation = name;
        // Applies to the four running and crawling names, which also begin at their configured
        // frames. Any other name, strikes included, starts at frame 0 with speed 1.
        const float speed = GetMoveAnimationSpeed();
        if (CaseInsensitiveEqual(name, L"Run"))
            m_model->PlayAnimation(name, static_cast<int32_t>(m_runForwardStartFrame), force, speed, m_facingLeft);
        else if (CaseInsensitiveEqual(name, L"Backwards_Run"))
            m_model->PlayAnimation(name, static_cast<int32_t>(m_runBackwardStartFrame), force, speed, m_facingLeft);
        else if (CaseInsensitiveEqual(name, L"Crawl_forward"))
            m_model->PlayAnimation(name, static_cast<int32_t>(m_crouchForwardStartFrame), force, speed, m_facingLeft);
        else if (CaseInsensitiveEqual(name, L"Crawl_backward"))
            m_model->PlayAnimation(name, static_cast<int32_t>(m_crouchBackwardStartFrame), force, speed,
                                   m_facingLeft);
        else
            m_model->PlayAnimation(name, 0, force, 1.0f, m_facingLeft);
        return;
    }
    // The torso alone: it restarts only for another animation.
    m_aimWholeBodyAnimation.clear();
    m_model->PlayTorsoAnimation(name, 0, false, 1.0f, m_facingLeft, aiming);
}

// Turns the target around the body's centre by the kick angle, keeping its distance: an offset of
// (2, 0) with a kick of Pi/2 becomes (0, 2). It is the same rotation UpdateFacingAndTorso applies
// to the direction, so change both together.
void Character::UpdateModelAimPoint()
{
    if (!m_model)
        return;
    if (m_grapplingHook && m_grapplingHook->IsLatched())
    {
        // While latched, the hook itself is the aim point and no kick is applied.
        m_model->SetAimPoint(m_grapplingHook->GetHookPosition());
        return;
    }
    const Vector3 centre = GetCenterSegmentPosition();
    const Vector3 target = GetAimTarget();
    const float dx = target.x - centre.x, dy = target.y - centre.y;
    const float c = std::cos(m_aimKickAngle), s = std::sin(m_aimKickAngle);
    m_model->SetAimPoint(Vector3(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c, target.z));
}

void Character::UpdateModel(float dt)
{
    if (!m_model)
        return;
    PlaceModel();
    m_model->Update(dt);
}

void Character::UseControlPanel(ControlPanelShipComponent* panel)
{
    if (!panel)
        return;
    // Moving on to another panel lets the first one go: it would otherwise keep this
    // character as its operator and take nobody else.
    if (m_controlPanelHandle.IsValid(GetWorld()) && m_controlPanelHandle.placeable != panel)
        ReleaseControlPanel();
    // Stored only after the release above, which works on the same handle and would otherwise let
    // go of the new panel.
    m_controlPanelHandle = PlaceableHandle::Of(panel);
    if (m_model)
        m_model->PlayAnimation(L"ControlPanel_Use", 0, true, 1.0f, m_facingLeft);
    // Moving from one panel to another keeps the state, so it is not left and the engine sound is
    // not played again.
    if (m_movementState != CharacterState_AtControlPanel)
    {
        ExitState(m_movementState);
        if (AudioManager* audio = AudioManager::Find())
            audio->PlayOneShotAtPosition(GetPosition(), Vector3(), 1.0f,
                                         AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_START_SHIP_ENGINES);
        m_movementState = CharacterState_AtControlPanel;
        ClearAirborneFlag();
    }
    m_groundContacts.Clear();
}

void Character::UseArtillery(ArtilleryShipComponent* artillery)
{
    if (!artillery)
        return;
    // Collision is not restored between two guns, since the end of this method would switch it off
    // again.
    if (m_artilleryHandle.IsValid(GetWorld()) && m_artilleryHandle.placeable != artillery)
        ReleaseArtillery(false);
    m_artilleryHandle = PlaceableHandle::Of(artillery);
    if (m_movementState != CharacterState_AtArtillery)
    {
        ExitState(m_movementState);
        m_movementState = CharacterState_AtArtillery;
        ClearAirborneFlag();
    }
    m_groundContacts.Clear();
    // An operator does not collide with other characters.
    if (m_collidesWithCharacters)
        ToggleCharacterCollision();
}

// Only ends the interaction; the movement state is left to the caller.
void Character::ReleaseControlPanel()
{
    if (!m_controlPanelHandle.IsValid(GetWorld()))
        return;
    PlaceableObject* panel = m_controlPanelHandle.placeable;
    // The handle is cleared before the panel is told, so a call coming back here from
    // StopInteraction finds nothing left to release. The pointer is copied first for that reason.
    m_controlPanelHandle.Reset();
    panel->StopInteraction();
}

void Character::ReleaseArtillery(bool restoreCollision)
{
    if (m_artilleryHandle.IsValid(GetWorld()))
    {
        PlaceableObject* artillery = m_artilleryHandle.placeable;
        m_artilleryHandle.Reset();
        artillery->StopInteraction();
    }
    // Outside the handle check, so an operator whose gun no longer exists still gets collision
    // back. The flag is tested because the toggle would otherwise switch collision off.
    if (restoreCollision && !m_collidesWithCharacters)
        ToggleCharacterCollision();
}

// Flips the state instead of setting it, so callers test m_collidesWithCharacters first. Without a
// physics body only the flag changes.
void Character::ToggleCharacterCollision()
{
    m_collidesWithCharacters = !m_collidesWithCharacters;
    int32_t category = CollisionCategoryCharacterNonCollide;
    // Players and other characters have separate categories, told apart by the object's actual
    // type.
    if (m_collidesWithCharacters)
        category = dynamic_cast<PlayerCharacter*>(this) ? CollisionCategoryPlayer : CollisionCategoryCharacter;
    if (PhysicsController* body = PhysicalObject::GetController())
        body->SetCollisionCategory(category);
}

// Pins the operator to the station, taking the ship's velocity as well as the position. With an
// invalid handle nothing changes, and the movement state is not left here.
void Character::StandAtStation(const PlaceableHandle& station)
{
    if (!station.IsValid(GetWorld()))
        return;
    // Carried along with the ship. Held still in the world while the deck moves, the
    // operator is struck by it in every physics step, and a ship rising into its pilot's feet
    // hands him its climb: he brakes it by a share that grows with the frame count.
    Vector3 carried;
    if (const Airship* ship = dynamic_cast<const Airship*>(station.grid))
        carried = ship->GetVelocity();
    SetVelocity(carried);
    // Interactive ship components supply an anchor position; any other placeable falls back to its
    // interaction position.
    if (const InteractiveShipComponent* component = dynamic_cast<const InteractiveShipComponent*>(station.placeable))
        SetPosition(component->GetAnchorPosition());
    else
        SetPosition(station.placeable->GetInteractionPosition());
    // Passes null when the station's grid is not an Airship.
    SetRidingShip(dynamic_cast<Airship*>(station.grid));
}

// The time step is unused because position and velocity are taken afresh from the station and not
// integrated; the same holds for UpdateAtArtillery.
void Character::UpdateAtControlPanel(float)
{
    StandAtStation(m_controlPanelHandle);
}

void Character::UpdateAtArtillery(float)
{
    StandAtStation(m_artilleryHandle);
}
