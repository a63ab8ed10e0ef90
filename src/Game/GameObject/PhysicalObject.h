#pragma once
// A saveable game object with a body in the physics world. It owns a physics controller
// built from the "physics" table of its data file, answers where it is, how it is turned
// and what box it covers from that body, pulls itself down with its own gravity when asked
// to, keeps its speed at most MaxSpeed, and saves its position, gravity switch and velocity.
// Contact, body-destruction, projectile-hit and damage hooks do nothing at this level.
//
// The body is built inactive: a prototype held by the object factory never takes part in
// the simulation. Initialize places the body and makes it active; Uninitialize destroys it.

#include "Box2D/Box2DObjectDestructionListener.h"
#include "Box2D/ObjectContactListener.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Matrix44.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/GameObject/SerializeObject.h"

class b2Fixture;
class BlockGridObject;
class DamageDesc;
class GameObject;
class PhysicsController;

class PhysicalObject : public SerializeObject, public ObjectContactListener, public Box2DObjectDestructionListener
{
public:
    // The object's own gravity when its table gives none (world units per second squared).
    static constexpr float DefaultForceOfGravity = -70.0f;
    // The object whose physics controller owns the fixture's body; null when the body has
    // no controller. A null fixture is reported.
    static GameObject* GetObjectOfFixture(b2Fixture* fixture);
    // The object's speed is clamped to this each update (world units per second).
    static constexpr float MaxSpeed = 150.0f;

    // A controller owned by the object; its body, fixtures and joints come from the
    // sub-table "physics" (with "forceOfGravity"), when there is one.
    explicit PhysicalObject(ScriptTableAccessor& table);
    // An object built in code, without a controller (no body).
    explicit PhysicalObject(const wchar_t* name) : SerializeObject(name) {}
    // The copy's controller is a clone of the source's (bodies of its own, inactive).
    PhysicalObject(const PhysicalObject& other);
    ~PhysicalObject() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Uninitialize() override;
    void Activate() override;
    void Deactivate() override;
    void Update(float dt) override;
    Vector3 GetPosition() const override;
    void SetPosition(const Vector3& position) override;
    float GetRotation() const override;
    void SetRotation(float rotation) override;
    AABB GetAABB() const override;
    bool IsInView() const override;

    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void RegisterProperties() override;

    virtual Matrix44 GetTransform() const;
    virtual Vector3 GetVelocity() const;
    virtual void SetVelocity(const Vector3& velocity);
    // A non-zero velocity wakes the body; the second value is passed along for the classes
    // that use it.
    virtual void SetAngularVelocity(float velocity, int32_t flags);
    virtual bool WantsBlockGridCollisionEvents() const { return m_wantsBlockGridCollisionEvents; }
    virtual void SetWantsBlockGridCollisionEvents(bool wants) { m_wantsBlockGridCollisionEvents = wants; }
    // Damage and projectile hooks for the classes that take hits.
    virtual void ApplyDamage(const DamageDesc& damage, GameObject* source);
    // Leaves the projectile's own handling on (continueDefault true, result false).
    virtual void OnProjectileHit(GameObject* projectile, const Vector3& a, const Vector3& b, const Vector3& c,
                                 bool* continueDefault, bool* result);
    // Wakes the body; nothing without a controller.
    virtual void ApplyForce(const Vector3& force, const Vector3& point);

    void OnContactBegin(const ContactReport&) override {}
    void OnContactEnd(const ContactReport&) override {}
    void OnContactPreSolve(const ContactReport&) override {}
    void OnContactPostSolve(const ContactReport&) override {}
    void OnFixtureDestroyed(b2Fixture*) override {}
    void OnJointDestroyed(b2Joint*) override {}

    // (0, forceOfGravity, 0).
    Vector3 GetGravity() const { return Vector3(0.0f, m_forceOfGravity, 0.0f); }
    float GetForceOfGravity() const { return m_forceOfGravity; }
    void SetForceOfGravity(float force) { m_forceOfGravity = force; }
    bool GetApplyGravity() const { return m_applyGravity; }
    void SetApplyGravity(bool apply) { m_applyGravity = apply; }
    // The centre and box of the body's fixture with the id; the zero vector and the empty
    // box when the controller is not a Box2DController.
    Vector3 GetFixtureCentre(int fixtureId) const;
    AABB GetFixtureAABB(int fixtureId) const;

    PhysicsController* GetController() const { return m_controller; }

protected:
    // True when the object belongs to a world whose paused flag is set.
    bool IsWorldPaused() const;

private:
    PhysicalObject& operator=(const PhysicalObject&) = delete;

    PhysicsController* m_controller = nullptr;
    float m_forceOfGravity = DefaultForceOfGravity;
    bool m_applyGravity = false;
    bool m_wantsBlockGridCollisionEvents = false;
};

// The kind of ground a block-grid cell gives a character's sounds.
enum SurfaceType : int32_t
{
    Surface_None = 0,
    Surface_Grass = 1,
    Surface_Dirt = 2,
    Surface_Stone = 3,
    Surface_Metal = 4,
    Surface_Wood = 5,
    Surface_Meat = 6,
    SurfaceTypeCount = 7,
};

// The surface of the cell's foreground block; Surface_None outside the grid. Grass blocks
// count as dirt when the cell above is outside the grid or has bit 30 set.
int32_t GetCellSurfaceType(const BlockGridObject& grid, const IntVector2& cell);
// The character sound events of a surface (footstep, jump, crawl, land); the all-zero
// identifier for Surface_None. Other values are reported and give the all-zero identifier.
AudioGUID GetSurfaceSoundGUID(int32_t surface);
AudioGUID GetJumpSoundGUID(int32_t surface);
AudioGUID GetCrawlSoundGUID(int32_t surface);
AudioGUID GetLandSoundGUID(int32_t surface);
