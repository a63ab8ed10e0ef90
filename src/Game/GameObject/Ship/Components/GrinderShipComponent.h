#pragma once
// A ship's grinder: a powered toothed wheel with a sensor box in front of it. While powered
// it grinds away the blocks of every other grid (islands, other ships) that touches the
// sensor and hurts the creatures in it; each creature it grinds pushes the own ship back.
// Damage and push scale with the share of its power it receives, per second of contact.
//
//   objectType = "GrinderShipComponent"
//   damageSensor = { objectType = "b2_dynamicBody", fixtures = { { ..., sensor = true } } }
//
// The sensor body follows the first sprite of the drawn set, turned by the mounting (a
// floor grinder's sensor stands upright, a ceiling one's is turned by half a turn). Without
// a "damageSensor" table the grinder never grinds. The wheel spins (animation 1 of the first
// sprite, faster with more power) while it has power and stands on a grid.
//
// A grinder made from its item takes the item's numbers ("grinderSetupInfo") instead of its
// defaults (1 damage per second, a push of 1).

#include "Box2D/ContactReport.h"
#include "Game/GameObject/ContactTracker.h"
#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"
#include "Game/Items/CreateInfos/GrinderObjectItemCreateInfo.h"

class BlockGridObject;
class Box2DController;
class Creature;

class GrinderShipComponent : public PoweredShipComponent, public ObjectContactListener
{
public:
    // The spin's index, and its speed at full power.
    static constexpr int32_t SpinAnimation = 1;
    static constexpr float FullPowerSpinSpeed = 4.0f;

    explicit GrinderShipComponent(ScriptTableAccessor& table);
    // The setup and the contacts, and a sensor like the source's owned by the copy.
    GrinderShipComponent(const GrinderShipComponent& other);
    ~GrinderShipComponent() override;

    GameObject* Clone() const override;
    // Examining opens the examine screen on this component.
    bool CanBeExamined() const override { return true; }
    void Examine(GameObject*) override { RequestExamine(); }
    // Stored as every object does; then the sensor is placed and comes alive.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The sensor joins the physics world at its place.
    void Activate() override;
    // The sensor leaves the physics world; the contacts are forgotten.
    void Deactivate() override;
    // The pulse and the placeable's update while the world runs; the grinding only while it
    // runs too (a paused world does not change); the spin always.
    void Update(float dt) override;
    void SetPosition(const Vector3& position) override;
    void SetRotation(float rotation) override;
    // The item of the grinder's name gives its record and its numbers; an item of another
    // kind reports "Could not convert the item: '%s' to the proper type" and changes nothing.
    void ApplyItemSetupInfo() override;
    // The powered lines, then "Grinding Force:  %d\n".
    void AppendExamineText(std::wstring& text) const override;

    // Every recorded contact: grids are ground, creatures hurt and pushed off.
    void GrindContacts(float dt);
    // Damages the grid's cells under the sensor box for dt seconds; nothing for the own grid.
    void GrindBlockGrid(float dt, BlockGridObject* grid);
    // Damages the creature for dt seconds and pushes the own ship away from it.
    void GrindCreature(float dt, Creature* creature);

    // ObjectContactListener: a touching object is recorded on begin (and pre-solve) and
    // forgotten on end.
    void OnContactBegin(const ContactReport& report) override;
    void OnContactEnd(const ContactReport& report) override;
    void OnContactPreSolve(const ContactReport& report) override;
    void OnContactPostSolve(const ContactReport&) override {}

    void SetSetupInfo(const GrinderSetupInfo& setupInfo) { m_setupInfo = setupInfo; }
    const GrinderSetupInfo& GetSetupInfo() const { return m_setupInfo; }
    Box2DController* GetDamageSensor() const { return m_damageSensor; }
    const ContactTracker& GetContacts() const { return m_contacts; }
    ContactTracker& GetContacts() { return m_contacts; }
    // Something was ground in the last grinding pass.
    bool IsGrinding() const { return m_isGrinding; }

private:
    GrinderShipComponent& operator=(const GrinderShipComponent&) = delete;

    // Moves the sensor to the first sprite of the drawn set, turned by the mounting.
    void PlaceSensor();
    void UpdateSpin();
    void DeleteSensor();

    GrinderSetupInfo m_setupInfo;
    // Owned; null without a "damageSensor" table.
    Box2DController* m_damageSensor = nullptr;
    ContactTracker m_contacts;
    bool m_isGrinding = false;
};
