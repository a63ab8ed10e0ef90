#pragma once
// The controller of the character the player plays: each frame the game actions become
// the character's command record. On foot it also finds the object the player may use,
// shows a prompt above it ("Press 'E' to pick up") and picks up, talks, uses and examines
// with the interaction keys; it works out what the cursor targets for the held tool, runs
// the quick slots and the held items, and recognises the double-tap dashes. Built from the
// player's controller file:
//
//   objectType = "UserCharacterController"
//
// At a control panel or artillery piece the interaction key or jump leaves the station.

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/PickingInfo.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/Input/EventCombo.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>
#include <string>

class AABB;
class BlockGridObject;
class CrewCharacter;
class InputSystem;
class GameObject;
class PickupObject;
class PlaceableObject;
class ScriptTableAccessor;
class TextRenderTextureObject;
struct FontDescription;

class UserCharacterController : public CharacterController
{
public:
    // Interaction reach: squared distances below this are in reach (10 units).
    static constexpr float InteractionRangeSquared = 100.0f;
    // Half the size of the box the closest-object search looks in.
    static constexpr float SearchHalfSize = 8.0f;
    static constexpr float PromptScale = 0.05f;
    static constexpr float PromptHeight = 2.0f;
    // A quick slot pressed again within this time toggles the held items.
    static constexpr float QuickSlotDoublePressTime = 0.35f;
    // Solid and see-through solid cells stop the aiming ray.
    static constexpr uint8_t AimRayCellMask = 17;

    // The prompt's font.
    static const FontDescription& PromptFont();

    // Reads no keys.
    explicit UserCharacterController(ScriptTableAccessor& table);
    UserCharacterController();
    // The same commands and combo progress; the input is fetched again, the prompt is a
    // hidden copy and the quick-slot double press starts over.
    UserCharacterController(const UserCharacterController& other);
    ~UserCharacterController() override;

    CharacterController* Clone(Character* newOwner) const override;
    // The prompt, while one is shown and its anchor is in view.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Update(float dt) override;
    bool IsAggressive() const override { return false; }
    void OnDamaged(const HitInfo& hit) override;
    // Not while the click was spent at a station.
    bool WantsAction1() const override;
    bool WantsAction2() const override;

    // The object the aiming ray from one point towards another meets first: a grid's
    // placeable at the hit cell, or the hit object itself; null when nothing is hit.
    GameObject* RayCastToAim(const Vector3& from, const Vector3& to) const;
    // An interactive object willing to interact, not hidden behind another (rayTarget is
    // null or the object) and in reach of the character's centre.
    bool IsInInteractionRange(const GameObject* rayTarget, const GameObject* object) const;
    bool IsNearPickup(const PickupObject* pickup) const;
    // Shows the prompt for the object above the anchor and runs the interaction keys on it;
    // false when the object has nothing to offer the player.
    bool UpdateInteractionPrompt(GameObject* object, GameObject* rayTarget, const Vector3& anchor);
    // Looks for the nearest usable object around the character and prompts for it; false
    // when none was found.
    bool RunClosestObjectSearch();
    // The same search over a small box at the aim point: the usable object under the
    // cursor, found from the world itself when the picking pass has no answer (it reads a
    // drawn frame, which lags the cursor); false when none in reach is there.
    bool RunUnderCursorSearch(const Vector3& aim);
    // Half the size of the box of the search under the cursor.
    static constexpr float UnderCursorHalfSize = 0.25f;
    // The candidate test of the closest-object search: records the candidate as the best
    // when it is in reach and nearer than the best so far.
    void TryClosestCandidate(GameObject* candidate);
    // Every placeable of a grid is tried once per search. Off, a placeable is tried once for
    // each of its cells under the search box (for measurements only).
    void SetTryPlaceablesOncePerSearch(bool once) { m_tryPlaceablesOnce = once; }

    // The quick slot n (0..9) was pressed.
    void UseQuickSlot(int32_t n);

    InputSystem* GetInput() const { return m_input; }
    void SetInput(InputSystem* input) { m_input = input; }
    bool IsPromptVisible() const { return m_promptVisible; }
    // The prompt's text object; null when it could not be made.
    TextRenderTextureObject* GetPromptText() const { return m_promptText; }
    // The prompt's text as last set (kept while the prompt is hidden), also without a font.
    const std::wstring& GetPromptString() const { return m_promptString; }
    bool IsStationInputConsumed() const { return m_stationInputConsumed; }
    // The crew member selected for orders at a station; null when none (or when it has
    // left the world since).
    CrewCharacter* GetSelectedCrew() const;
    // Clears the member's selected flag and forgets it.
    void DeselectCrew();
    // At a station without a selected crew member, with the object under the cursor (the
    // picking pass's answer in play): the interaction key or jump leaves the station; a
    // click selects a friendly crew member, or the one serving a clicked placeable.
    void UpdateStationInput(GameObject* picked);
    // At a station with a selected crew member: the secondary click lets it go; a click on
    // another friendly member selects that one, on a placeable orders the member to operate
    // it, anywhere else to move to the aim point.
    void UpdateCrewCommandInput(GameObject* picked);
    int32_t GetLastQuickSlot() const { return m_lastQuickSlot; }
    float GetQuickSlotTimer() const { return m_quickSlotTimer; }
    const EventCombo& GetDashLeftCombo() const { return m_dashLeftCombo; }
    const EventCombo& GetDashRightCombo() const { return m_dashRightCombo; }
    // The search's best object and its squared distance (after RunClosestObjectSearch).
    GameObject* GetSearchBest() const { return m_searchBest; }
    float GetSearchBestDistance() const { return m_searchBestDistance; }

private:
    UserCharacterController& operator=(const UserCharacterController&) = delete;

    bool IsActive(int32_t action) const;
    // The search for the nearest usable object whose body or cells the box meets.
    bool RunSearchIn(const AABB& box);
    void CreatePrompt();
    void BuildDashCombos();
    void UpdateMovementInput();
    void UpdateAim();
    // The picked object, or the live operator of a picked placeable, when it is a crew
    // member friendly to the player; null otherwise.
    CrewCharacter* FindSelectableCrew(GameObject* picked) const;
    void SelectCrew(CrewCharacter* member);
    void UpdateClimbInput();
    void UpdateOnFootInteraction();
    void UpdateCursorTarget(GameObject* rayTarget, GameObject* hovered);
    void Interact(GameObject* object);
    // What the picking pass reports under the cursor; empty without a pass.
    static PickingInfo GetCurrentPickingInfo();
    // The object the picking pass reports under the cursor; null when none.
    GameObject* GetHoveredObject() const;
    // Top centre of the character's box.
    Vector3 GetCharacterTop() const;
    // The game's current sub-state; play when there is no main game state.
    int32_t GetSubState() const;

    InputSystem* m_input = nullptr; // not owned (the game's GameInput)
    EventCombo m_dashLeftCombo;
    EventCombo m_dashRightCombo;
    bool m_stationInputConsumed = false;
    // Not owned: kept with its id, so that a member that has left the world is dropped.
    CrewCharacter* m_selectedCrew = nullptr;
    GameObjectId m_selectedCrewId = InvalidGameObjectId;
    TextRenderTextureObject* m_promptText = nullptr; // one reference
    bool m_promptVisible = false;
    std::wstring m_promptString;
    int32_t m_lastQuickSlot = -1;
    float m_quickSlotTimer = 0.0f;

    // The closest-object search of one frame.
    bool m_tryPlaceablesOnce = true;
    Vector<PlaceableObject*> m_triedPlaceables; // keeps its capacity between frames
    Vector3 m_searchOrigin;
    GameObject* m_searchBest = nullptr;
    GameObject* m_searchBestRayTarget = nullptr;
    float m_searchBestDistance = 0.0f;
    Vector<BlockGridObject*> m_probeGrids; // the cursor probe's grids, reused

    friend class ClosestInteractiveQueryCallback;
};
