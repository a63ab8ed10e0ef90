#pragma once
// The source of a character's intent: a record of commands (where to move and aim,
// jumps, climbing, dashes, dropping through a platform, item use, what the cursor
// targets) that a controller writes each frame and the character, its movement states
// and its held items read. The character never reads input itself.
//
// The character owns its controller; a copied character gets a clone:
//
//   CharacterController* copy = controller->Clone(newCharacter);

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"

#include <cstdint>

class Character;
class Frustum;
class RenderQueue;
struct HitInfo;

// What kind of target the cursor designates.
enum AimingMode : int32_t
{
    AimPlaceable = 0,
    AimBackground = 1,
    AimPlatform = 2,
    AimSolid = 3, // also the value when nothing better was found
};

class CharacterController
{
public:
    // Zero vectors, every request clear, enabled, aiming at solid ground, no target.
    CharacterController();
    // Copies every command and leaves the owner unset: Clone attaches the copy.
    CharacterController(const CharacterController& other);
    virtual ~CharacterController() {}

    // A new controller of the same kind belonging to newOwner, or null.
    virtual CharacterController* Clone(Character* newOwner) const = 0;
    // Draws whatever the controller shows in the world; nothing by default.
    virtual void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue);
    // Fills the command record; called once per frame before the character moves.
    virtual void Update(float dt) = 0;
    virtual bool IsAggressive() const = 0;
    // Called after the character took damage.
    virtual void OnDamaged(const HitInfo& hit) = 0;
    virtual bool WantsAction1() const { return m_primaryActionHeld; }
    virtual bool WantsAction2() const { return m_secondaryActionHeld; }

    // Clears every command of a frame. The drop-through request, the enabled flag and the
    // target distance stay: their owners manage them across frames.
    void ResetCommands();

    Character* GetCharacter() const { return m_character; }
    void SetCharacter(Character* character) { m_character = character; }

    // x -1 left, +1 right; y +1 up, -1 down.
    const Vector2& GetMoveInput() const { return m_moveInput; }
    void SetMoveInput(const Vector2& move) { m_moveInput = move; }
    const Vector3& GetAimTarget() const { return m_aimTarget; }
    void SetAimTarget(const Vector3& target) { m_aimTarget = target; }
    bool GetClimbRequest() const { return m_climbRequest; }
    void SetClimbRequest(bool request) { m_climbRequest = request; }
    bool GetReleaseLadderRequest() const { return m_releaseLadderRequest; }
    void SetReleaseLadderRequest(bool request) { m_releaseLadderRequest = request; }
    // Only y is used: +1 climbs up, -1 down.
    const Vector2& GetClimbInput() const { return m_climbInput; }
    void SetClimbInput(const Vector2& climb) { m_climbInput = climb; }
    bool GetLadderToFrontRequest() const { return m_ladderToFrontRequest; }
    void SetLadderToFrontRequest(bool request) { m_ladderToFrontRequest = request; }
    bool GetLadderToBackRequest() const { return m_ladderToBackRequest; }
    void SetLadderToBackRequest(bool request) { m_ladderToBackRequest = request; }
    bool GetDropThroughRequest() const { return m_dropThroughRequest; }
    void SetDropThroughRequest(bool request) { m_dropThroughRequest = request; }
    bool GetJumpPressed() const { return m_jumpPressed; }
    void SetJumpPressed(bool pressed) { m_jumpPressed = pressed; }
    bool GetJumpHeld() const { return m_jumpHeld; }
    void SetJumpHeld(bool held) { m_jumpHeld = held; }
    bool GetDashLeftRequest() const { return m_dashLeftRequest; }
    void SetDashLeftRequest(bool request) { m_dashLeftRequest = request; }
    bool GetDashRightRequest() const { return m_dashRightRequest; }
    void SetDashRightRequest(bool request) { m_dashRightRequest = request; }
    bool GetDashUpRequest() const { return m_dashUpRequest; }
    void SetDashUpRequest(bool request) { m_dashUpRequest = request; }
    bool GetPrimaryActionHeld() const { return m_primaryActionHeld; }
    void SetPrimaryActionHeld(bool held) { m_primaryActionHeld = held; }
    bool GetSecondaryActionHeld() const { return m_secondaryActionHeld; }
    void SetSecondaryActionHeld(bool held) { m_secondaryActionHeld = held; }
    // While disabled the player's controller does nothing (a conversation holds the player).
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // An AimingMode value.
    int32_t GetAimingMode() const { return m_aimingMode; }
    void SetAimingMode(int32_t mode) { m_aimingMode = mode; }
    float GetTargetDistance() const { return m_targetDistance; }
    void SetTargetDistance(float distance) { m_targetDistance = distance; }
    // What the cursor picked: a game object or block grid id, a placeable index in its
    // grid and a cell; -1 for none.
    int32_t GetTargetObjectId() const { return m_targetObjectId; }
    void SetTargetObjectId(int32_t id) { m_targetObjectId = id; }
    int16_t GetTargetPlaceableIndex() const { return m_targetPlaceableIndex; }
    void SetTargetPlaceableIndex(int16_t index) { m_targetPlaceableIndex = index; }
    int32_t GetTargetCellX() const { return m_targetCell[0]; }
    int32_t GetTargetCellY() const { return m_targetCell[1]; }
    void SetTargetCell(int32_t x, int32_t y)
    {
        m_targetCell[0] = x;
        m_targetCell[1] = y;
    }

private:
    CharacterController& operator=(const CharacterController&) = delete;

    Character* m_character = nullptr; // not owned
    Vector2 m_moveInput;
    Vector3 m_aimTarget;
    bool m_climbRequest = false;
    bool m_releaseLadderRequest = false;
    Vector2 m_climbInput;
    bool m_ladderToFrontRequest = false;
    bool m_ladderToBackRequest = false;
    bool m_dropThroughRequest = false;
    bool m_jumpPressed = false;
    bool m_jumpHeld = false;
    bool m_dashLeftRequest = false;
    bool m_dashRightRequest = false;
    bool m_dashUpRequest = false;
    bool m_primaryActionHeld = false;
    bool m_secondaryActionHeld = false;
    bool m_enabled = true;
    int32_t m_aimingMode = AimSolid;
    float m_targetDistance = 0.0f;
    int32_t m_targetObjectId = -1;
    int16_t m_targetPlaceableIndex = -1;
    int32_t m_targetCell[2] = {-1, -1};
};
