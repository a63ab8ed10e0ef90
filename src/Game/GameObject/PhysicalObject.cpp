/*
 * Gives a world object a physics body by owning a controller and passing position, rotation,
 * velocity and force on to it; no copy of them is kept here. The controller is made with the
 * object or cloned from another's, placed and normally activated in Initialize, detached in
 * Uninitialize and deleted in the destructor. It may be null, and the methods that need it then do
 * nothing or return a fallback. Free functions further down turn a grid cell into a surface type,
 * and a surface type into the sound of a step, jump, crawl or landing.
 */
#include "Game/GameObject/PhysicalObject.h"

#include "Box2D/Box2DController.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

PhysicalObject::PhysicalObject(ScriptTableAccessor& table) : SerializeObject(table)
{
    Box2DController* controller = ENGINE_NEW Box2DController(this, this);
    m_controller = controller;
    if (!controller)
        return;
    controller->SetDestructionListener(this);
    ScriptTableAccessor physics;
    if (table.GetTable("physics", physics))
    {
        // Loaded at the zero position and angle; Initialize moves the body to its place.
        controller->Load(physics, Vector2(0.0f, 0.0f), 0.0f);
        m_forceOfGravity = physics.GetFloat("forceOfGravity", DefaultForceOfGravity, false);
    }
}

PhysicalObject::PhysicalObject(const PhysicalObject& other)
    : SerializeObject(other), ObjectContactListener(), Box2DObjectDestructionListener(),
      m_forceOfGravity(other.m_forceOfGravity), m_applyGravity(other.m_applyGravity),
      m_wantsBlockGridCollisionEvents(other.m_wantsBlockGridCollisionEvents)
{
    if (!other.m_controller)
        return;
    // Each object needs a controller of its own, tied to this object and not to the source. The
    // destruction listener is set for the same reason: one pointing at the source would tell the
    // wrong object.
    m_controller = other.m_controller->Clone(this, this);
    if (Box2DController* controller = dynamic_cast<Box2DController*>(m_controller))
        controller->SetDestructionListener(this);
}

PhysicalObject::~PhysicalObject()
{
    delete m_controller;
    m_controller = nullptr;
}

void PhysicalObject::AddToRenderQueue(const Frustum&, RenderQueue*)
{
}

GameObject* PhysicalObject::Clone() const
{
    return ENGINE_NEW PhysicalObject(*this);
}

void PhysicalObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    SerializeObject::Initialize(id, world, position, rotation);
    if (!m_controller)
        return;
    // Placed before activation, so that the body does not become active at the position it was
    // loaded with. A null position leaves that position as it is.
    if (position)
        m_controller->SetPosition(*position);
    m_controller->SetAngle(rotation);
    // An object made only to check an archive never joins the game: its body stays out of
    // the physics world's broad phase, so that it costs nothing there, and a check of a
    // hundred thousand bodies is not taken apart one proxy at a time.
    if (world && world->IsCheckingArchive())
        return;
    m_controller->Activate();
}

void PhysicalObject::Uninitialize()
{
    // The controller is detached here but not deleted; it lives until the destructor, so the
    // accessors still have one to ask.
    if (m_controller)
        m_controller->Detach();
}

void PhysicalObject::Activate()
{
    if (m_controller)
        m_controller->AddToWorld();
}

void PhysicalObject::Deactivate()
{
    if (m_controller)
        m_controller->RemoveFromWorld();
}

bool PhysicalObject::IsWorldPaused() const
{
    GameWorld* world = GetWorld();
    return world && world->IsPaused();
}

void PhysicalObject::Update(float)
{
    if (!m_controller || IsWorldPaused())
        return;
    const float mass = m_controller->GetMass();
    // The velocity before this frame's gravity: the force acts in the coming steps.
    Vector3 velocity = m_controller->GetLinearVelocity();
    // Scaled by the mass, so that the acceleration is m_forceOfGravity however heavy the object
    // is: twice the mass gets twice the force and falls alike.
    if (m_applyGravity)
        m_controller->ApplyForce(Vector3(0.0f, m_forceOfGravity * mass, 0.0f), m_controller->GetPosition());
    const float speed = velocity.Length();
    // The cap shortens the vector and keeps its direction: at twice MaxSpeed the factor is 0.5,
    // which halves each component.
    if (speed > MaxSpeed)
        velocity = velocity * (MaxSpeed / speed);
    m_controller->SetLinearVelocity(velocity);
    m_controller->Update();
}

Vector3 PhysicalObject::GetPosition() const
{
    return m_controller ? m_controller->GetPosition() : Vector3(0.0f, 0.0f, 0.0f);
}

void PhysicalObject::SetPosition(const Vector3& position)
{
    if (m_controller)
        m_controller->SetPosition(position);
}

float PhysicalObject::GetRotation() const
{
    if (!m_controller)
        return 0.0f;
    // The angle is recovered from where the rotation sends the x axis: an axis turned to (0, 1)
    // gives atan2(1, 0), about 1.571, and one turned to (0, -1) gives about -1.571. Results lie
    // between -pi and pi, so an angle set beyond that range reads back wrapped.
    const Vector3 axis = Matrix44::TransformVector(m_controller->GetRotation(), Vector3(1.0f, 0.0f, 0.0f));
    if (axis.x == 0.0f && axis.y == 0.0f)
        return 0.0f;
    return std::atan2(axis.y, axis.x);
}

void PhysicalObject::SetRotation(float rotation)
{
    if (m_controller)
        m_controller->SetAngle(rotation);
}

AABB PhysicalObject::GetAABB() const
{
    return m_controller ? m_controller->GetBoundingBox() : AABB();
}

bool PhysicalObject::IsInView() const
{
    if (!m_controller)
        return true;
    const AABB box = m_controller->GetBoundingBox();
    // A controller without a body has the empty box, which has no centre to test.
    if (box.min.x > box.max.x || box.min.y > box.max.y)
        return true;
    // The radius is the whole diagonal, which makes the test generous: a flat box of 3 by 4 is
    // tested with radius 5, though its corners lie 2.5 from the centre. An object just outside the
    // view may therefore count as visible.
    return GameView::IsSphereInView(box.GetCentre(), box.GetSize().Length());
}

void PhysicalObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Position:
    {
        Vector3 position;
        archive.ReadVector3(position);
        if (archive.GetStatus() != ArchiveOk)
            return;
        // A NaN or infinite coordinate would spread through the physics calculations, so such a
        // position is refused and the body stays where it was.
        if (!CHECK(position.IsFinite(), L"Invalid saved position of object %s", GetNameString()))
            return;
        // The vector has been read by now even without a controller, which keeps the archive in
        // step for the next property.
        if (m_controller)
            m_controller->SetPosition(position);
        return;
    }
    case SerialProperty::ApplyGravity:
    {
        const int8_t value = archive.ReadInt8();
        if (archive.GetStatus() == ArchiveOk)
            m_applyGravity = value != 0;
        return;
    }
    case SerialProperty::Velocity:
    {
        Vector3 velocity;
        archive.ReadVector3(velocity);
        if (archive.GetStatus() != ArchiveOk)
            return;
        if (!CHECK(velocity.IsFinite(), L"Invalid saved velocity of object %s", GetNameString()))
            return;
        if (m_controller)
            m_controller->SetLinearVelocity(velocity);
        return;
    }
    default:
        SerializeObject::UnserializeProperty(archive, property);
        return;
    }
}

void PhysicalObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Position:
        // A zero vector is written when there is no controller, so that UnserializeProperty finds
        // a vector to read either way.
        archive.WriteVector3(m_controller ? m_controller->GetPosition() : Vector3(0.0f, 0.0f, 0.0f));
        return;
    case SerialProperty::ApplyGravity:
        archive.WriteInt8(m_applyGravity ? 1 : 0);
        return;
    case SerialProperty::Velocity:
        archive.WriteVector3(m_controller ? m_controller->GetLinearVelocity() : Vector3(0.0f, 0.0f, 0.0f));
        return;
    default:
        SerializeObject::SerializeProperty(saveKind, archive, property);
        return;
    }
}

void PhysicalObject::RegisterProperties()
{
    AddProperty(SerialProperty::Position);
    AddProperty(SerialProperty::ApplyGravity);
    AddProperty(SerialProperty::Velocity);
    // Basic has no case in the two switches above and reaches the base class through their default
    // branches. A property added here that the base does not handle needs a case in both, read
    // with the type it was written with.
    AddProperty(SerialProperty::Basic);
}

Matrix44 PhysicalObject::GetTransform() const
{
    return m_controller ? m_controller->GetWorldMatrix() : Matrix44();
}

Vector3 PhysicalObject::GetVelocity() const
{
    return m_controller ? m_controller->GetLinearVelocity() : Vector3(0.0f, 0.0f, 0.0f);
}

void PhysicalObject::SetVelocity(const Vector3& velocity)
{
    if (m_controller)
        m_controller->SetLinearVelocity(velocity);
}

void PhysicalObject::SetAngularVelocity(float velocity, int32_t)
{
    if (m_controller)
        m_controller->SetAngularVelocity(velocity);
}

void PhysicalObject::ApplyDamage(const DamageDesc&, GameObject*)
{
}

void PhysicalObject::OnProjectileHit(GameObject*, const Vector3&, const Vector3&, const Vector3&,
                                     bool* continueDefault, bool* result)
{
    if (continueDefault)
        *continueDefault = true;
    if (result)
        *result = false;
}

void PhysicalObject::ApplyForce(const Vector3& force, const Vector3& point)
{
    if (m_controller)
        m_controller->ApplyForce(force, point);
}

Vector3 PhysicalObject::GetFixtureCentre(int fixtureId) const
{
    // Fixtures exist only for a Box2D controller, so one of another kind, like a missing one,
    // gives the fallback value.
    Box2DController* controller = dynamic_cast<Box2DController*>(m_controller);
    return controller ? controller->GetFixtureCenter(fixtureId) : Vector3(0.0f, 0.0f, 0.0f);
}

AABB PhysicalObject::GetFixtureAABB(int fixtureId) const
{
    Box2DController* controller = dynamic_cast<Box2DController*>(m_controller);
    return controller ? controller->GetFixtureBounds(fixtureId) : AABB::Empty();
}

int32_t GetCellSurfaceType(const BlockGridObject& grid, const IntVector2& cell)
{
    if (!grid.IsValidCellCoords(cell))
        return Surface_None;
    switch (grid.GetBlockInstance(cell).GetForegroundType())
    {
    case 20: case 22: case 26: case 28: case 29: case 30: case 31: case 32: case 33: case 34: case 35: case 43:
    case 54: case 57: case 61:
        return Surface_Metal;
    case 23: case 24: case 62:
        return Surface_Dirt;
    case 36: case 37: case 38: case 41: case 56: case 60:
        return Surface_Wood;
    case 58: case 59:
        return Surface_Meat;
    case 68: case 69: case 70:
    {
        // These three types depend on the cell above: grass needs a valid cell there with bit 30
        // clear. With that bit set, or in the top row, where no cell lies above, the result is
        // dirt.
        const IntVector2 above(cell.x, cell.y + 1);
        if (grid.IsValidCellCoords(above) && (grid.GetBlockInstance(above).GetValue() & (1u << 30)) == 0)
            return Surface_Grass;
        return Surface_Dirt;
    }
    // Types not listed above, newly added ones included, count as stone.
    default:
        return Surface_Stone;
    }
}

namespace
{
// "AUDIO_EVENT_SOUND_CHARACTER_" + group + the entry of the surface.
AudioGUID SurfaceSound(int32_t surface, const char* group, const char* const entries[SurfaceTypeCount])
{
    // The surface indexes entries, so it must lie within the array. A value outside is reported,
    // while Surface_None below gets the same default GUID without a report.
    if (!CHECK(surface >= 0 && surface < SurfaceTypeCount, L"Invalid surface type: %d", surface))
        return AudioGUID();
    if (surface == Surface_None)
        return AudioGUID();
    // With the group FOOTSTEPS_ and the entry FOOTSTEP_GRASS the name becomes
    // AUDIO_EVENT_SOUND_CHARACTER_FOOTSTEPS_FOOTSTEP_GRASS.
    return AudioGuidFromName(std::string("AUDIO_EVENT_SOUND_CHARACTER_") + group + entries[surface]);
}
} // namespace

AudioGUID GetSurfaceSoundGUID(int32_t surface)
{
    // Entries must stand in the order of the surface values that index them. If SurfaceTypeCount
    // grows, this table and the three below each need a new entry: a short array is filled up with
    // null pointers, and appending one to a std::string is undefined.
    static const char* const entries[SurfaceTypeCount] = {"",
                                                          "FOOTSTEP_GRASS",
                                                          "FOOTSTEP_DIRT",
                                                          "FOOTSTEP_STONE",
                                                          "FOOTSTEP_METAL",
                                                          "FOOTSTEP_WOOD",
                                                          "FOOTSTEP_MEAT"};
    return SurfaceSound(surface, "FOOTSTEPS_", entries);
}

AudioGUID GetJumpSoundGUID(int32_t surface)
{
    static const char* const entries[SurfaceTypeCount] = {"",
                                                          "JUMP_FROM_GRASS",
                                                          "JUMP_FROM_DIRT",
                                                          "JUMP_FROM_STONE",
                                                          "JUMP_FROM_METAL",
                                                          "JUMP_FROM_WOOD",
                                                          "JUMP_FROM_MEAT"};
    return SurfaceSound(surface, "JUMPING_", entries);
}

AudioGUID GetCrawlSoundGUID(int32_t surface)
{
    static const char* const entries[SurfaceTypeCount] = {"",
                                                          "CRAWL_ON_GRASS",
                                                          "CRAWL_ON_DIRT",
                                                          "CRAWL_ON_STONE",
                                                          "CRAWL_ON_METAL",
                                                          "CRAWL_ON_WOOD",
                                                          "CRAWL_ON_MEAT"};
    return SurfaceSound(surface, "CRAWLING_", entries);
}

AudioGUID GetLandSoundGUID(int32_t surface)
{
    static const char* const entries[SurfaceTypeCount] = {"",
                                                          "LAND_ON_GRASS",
                                                          "LAND_ON_DIRT",
                                                          "LAND_ON_STONE",
                                                          "LAND_ON_METAL",
                                                          "LAND_ON_WOOD",
                                                          "LAND_ON_MEAT"};
    return SurfaceSound(surface, "LANDINGS_", entries);
}

GameObject* PhysicalObject::GetObjectOfFixture(b2Fixture* fixture)
{
    if (!fixture)
    {
        ASSERT(false, L"GetGameObjectFromFixture does not suppor NULL fixtures.");
        return nullptr;
    }
    // The body's user data must hold a PhysicsController pointer, since this cast checks nothing.
    // It must also have been stored as that type and not as a pointer to a derived class, whose
    // address may differ from that of its base.
    PhysicsController* controller = reinterpret_cast<PhysicsController*>(fixture->GetBody()->GetUserData().pointer);
    return SerializeObject::OwnerOf(controller);
}
