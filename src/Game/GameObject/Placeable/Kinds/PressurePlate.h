#pragma once
// A plate on a block grid with a sensor body of its own: while at least one object touches
// it, it is pressed and its sprites sink by depressAmount. Several objects press it once;
// it comes up only when the last one leaves. OnPressed and OnReleased are the hooks of
// the kinds built on it (HoleTrap).
//
// An object touches the plate from the first of its fixtures that meets the sensor to the
// end of the last one: a body of several fixtures (a character) reports a begin and an end
// for each, so the plate counts them per object and forgets the object only when its count
// is back to 0. An object that leaves the world while on the plate is forgotten by the next
// update, since its end reports no longer name it.
//
// Its pictures are drawn as island slivers: every sprite's first effect takes the island
// sliver vertex shader and keeps its own fragment shader.

#include "Box2D/ContactReport.h"
#include "Game/GameObject/ContactTracker.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

class Box2DController;

class PressurePlate : public PlaceableObject, public ObjectContactListener
{
public:
    static constexpr const char* SliverVertexShader = "../Data/Materials/Shaders/ObjectIslandSliver.vert";

    // Reads "physics" (optional: the sensor body) and "depressAmount" (required) after the
    // placeable's keys.
    explicit PressurePlate(ScriptTableAccessor& table);
    // A copy with a body like the source's, no contacts, and the source's depth and state.
    PressurePlate(const PressurePlate& other);
    ~PressurePlate() override;

    GameObject* Clone() const override;
    // The placeable's initialisation, then the body goes to the position and angle and
    // comes alive.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Activate() override;
    // The body leaves the physics world and the contacts are forgotten.
    void Deactivate() override;
    // The placeable's update; objects on the plate that have left the world are forgotten.
    void Update(float dt) override;
    void SetPosition(const Vector3& position) override;
    void SetRotation(float rotation) override;

    // Called when the plate goes down; nothing here.
    virtual void OnPressed() {}
    // Called when the plate comes up; nothing here.
    virtual void OnReleased() {}

    // ObjectContactListener: a touching object is recorded at its first touching fixture and
    // forgotten after its last, then the pressed state follows the records.
    void OnContactBegin(const ContactReport& report) override;
    void OnContactEnd(const ContactReport& report) override;
    void OnContactPreSolve(const ContactReport&) override {}
    void OnContactPostSolve(const ContactReport&) override {}

    // Pressed while any contact is recorded; a change moves the sprites and calls the hook.
    void UpdatePressedState();

    bool IsPressed() const { return m_isPressed; }
    float GetDepressAmount() const { return m_depressAmount; }
    Box2DController* GetPhysicsController() const { return m_physicsController; }
    const ContactTracker& GetContacts() const { return m_contacts; }
    ContactTracker& GetContacts() { return m_contacts; }

private:
    PressurePlate& operator=(const PressurePlate&) = delete;

    void UseSliverShader();
    // How many of a touching object's fixtures meet the sensor now.
    struct TouchCount
    {
        const GameObject* object;
        int32_t fixtures;
    };
    void ForgetTouchCount(const GameObject* object);

    ContactTracker m_contacts;
    Vector<TouchCount> m_touchCounts;
    // Owned.
    Box2DController* m_physicsController = nullptr;
    float m_depressAmount = 1.0f;
    bool m_isPressed = false;
};
