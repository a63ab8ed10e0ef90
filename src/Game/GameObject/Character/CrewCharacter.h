#pragma once
// A non-player character that belongs to an airship: it is assigned to one ship, carries
// the order its AI works on (guard, operate a placeable, move somewhere, attack an
// invader), can be selected by the player for orders and then shows its indicator above
// its head. It cannot be talked to.
//
// Made from an object file (besides the non-player character's keys):
//   objectType = "CrewCharacter"
//   informationIndicator = "../Data/UI/Indicators/CrewSelected.lua"   -- required
//   shipOwnerName = "Captain Harrow"                                   -- required
//
// The ship keeps the list of its crew (AirshipCrew::AddMember, RemoveMember); the
// member keeps its ship as an id and a pointer that is only trusted while the world says
// the ship is alive. Saved only into full saves, like the ships: CrewMemberProps (ship id,
// selected, the order, whether it was started) and ShipOwner, then the character's.

#include "Game/GameObject/Character/CrewOrder.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"

#include <string>

class Airship;
class InformationIndicator;

class CrewCharacter : public NonPlayerCharacter
{
public:
    // The non-player character's construction, then the indicator built from its file
    // (with this character as owner) and the ship owner's name.
    explicit CrewCharacter(ScriptTableAccessor& table);
    // The copy belongs to no ship, is not selected and has no order; it has an indicator
    // of its own when the source has one.
    CrewCharacter(const CrewCharacter& other);
    // Leaves a ship that is still alive, then deletes the indicator.
    ~CrewCharacter() override;

    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float dt) override;
    // The character's post-load, then the ship, the order's placeable and its target are
    // found again by their stored ids (each stays null when its object is gone).
    void PostLoad() override;
    // The ship a saved member belongs to is a ship: never the member itself, nor another
    // object of the archive that is no ship (the player, the area). A ship the archive
    // does not hold is looked for when the load is taken over.
    bool AcceptsLoadedLinks(const Map<GameObjectId, SerializeObject*>& loaded, std::wstring& refusal) override;
    // Only into full saves.
    bool ShouldSerialize(bool fullSave) override { return fullSave; }
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void RegisterProperties() override;
    // 1 while this member serves an artillery piece and the player is at one too or flies a
    // ship; otherwise the creature's own multiplier.
    float GetProjectileSpeedMultiplier() const override;
    // Boarding another ship of its own side (or being left behind: null) moves the member
    // to that ship's crew first; then the character's riding change.
    void SetRidingShip(Airship* ship) override;
    // A crew member cannot be talked to.
    void StartInteraction(GameObject* interactor) override { (void)interactor; }

    // Leaves the current ship while it is alive, then joins the given one (none for null).
    void AssignToShip(Airship* ship);
    // Tells the ship's captain (if the ship is alive and has one) to let the member go, then
    // the member has no order.
    void ClearShipAssignment(bool flag);

    // The ship, or null when it is gone or there is none.
    Airship* GetShip() const;
    GameObjectId GetShipId() const { return m_shipId; }
    // Used by the ship's crew bookkeeping.
    void SetShipReference(GameObjectId id, Airship* ship)
    {
        m_shipId = id;
        m_ship = ship;
    }
    Airship* GetShipPointer() const { return m_ship; }

    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    // The current order; a new order is not started yet.
    const CrewOrder& GetOrder() const { return m_order; }
    CrewOrder& GetOrder() { return m_order; }
    void SetOrder(const CrewOrder& order)
    {
        m_order = order;
        m_orderStarted = false;
    }
    bool IsOrderStarted() const { return m_orderStarted; }
    void SetOrderStarted(bool started) { m_orderStarted = started; }

    InformationIndicator* GetIndicator() const { return m_indicator; }
    const std::wstring& GetShipOwnerName() const { return m_shipOwnerName; }

private:
    CrewCharacter& operator=(const CrewCharacter&) = delete;

    // The world the member lives in, or the played one before it is initialised or after.
    GameWorld* CrewWorld() const;
    // The ship reference names a ship the world still holds.
    bool IsShipAlive() const;

    GameObjectId m_shipId = InvalidGameObjectId;
    Airship* m_ship = nullptr;
    InformationIndicator* m_indicator = nullptr;
    bool m_selected = false;
    CrewOrder m_order;
    bool m_orderStarted = false;
    float m_crewProjectileMultiplier = 1.0f;
    std::wstring m_shipOwnerName;
};
