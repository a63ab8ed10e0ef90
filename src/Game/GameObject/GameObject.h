#pragma once
// The root of everything that lives in the game world. An object has an id inside its
// GameWorld (-1 until GameObject::Initialize), a name, the object file it was made from,
// the class name it was created under, and the virtual operations the world drives every
// frame. It has no physics and no drawing of its own; PhysicalObject and
// VisiblePhysicalObject add those, SerializeObject adds saving.
//
// Life of an object:
//   1. built from a Lua table (by the object-type registry), from a name (objects made in
//      code) or as a copy (GameObject::Clone of a factory prototype): id -1;
//   2. GameWorld::CreateObject initialises it (id, world, position, rotation) and records
//      its object file;
//   3. GameWorld::AddObject registers it; from then on Update runs every frame;
//   4. GameWorld::DestroyObject marks it destroyed at once; the world unregisters,
//      uninitialises and deletes it at the end of the frame.
// An object in the world is owned by the world and deleted only by it. Anything else
// keeps either its id or a raw pointer that it checks with GameWorld::IsObjectAlive.

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"
#include "Game/GameObject/TransitionableObject.h"
#include "Game/World/GameObjectId.h"
#include "Render/SceneObject.h"

#include <cstdint>
#include <string>

class GameWorld;
class ScriptTableAccessor;

class GameObject : public SceneObject, public TransitionableObject
{
public:
    // Reads "name" and "objectType" (both required, empty by default).
    explicit GameObject(ScriptTableAccessor& table);
    // For objects built in code; a null name is the empty name.
    explicit GameObject(const wchar_t* name);
    // Copies everything but the id (-1) and the despawnable flag (set).
    GameObject(const GameObject& other);
    ~GameObject() override;

    // SceneObject::AddToRenderQueue stays pure.

    // A new object of the same class made by the copy constructor; not initialised.
    virtual GameObject* Clone() const = 0;
    // Stores the id and the world. Position and rotation are for the classes that have a
    // place in the world.
    virtual void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation);
    // Called by the world just before the object is deleted.
    virtual void Uninitialize() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Update(float dt) = 0;
    virtual Vector3 GetPosition() const = 0;
    virtual void SetPosition(const Vector3& position) = 0;
    // Radians about the z axis.
    virtual float GetRotation() const = 0;
    virtual void SetRotation(float rotation) = 0;
    // Through the inverse of the object's placement: rotation about z, then translation.
    virtual Vector3 WorldToLocal(const Vector3& point) const;
    virtual Vector3 LocalToWorld(const Vector3& point) const;
    virtual AABB GetAABB() const = 0;
    virtual bool OverlapsAABB(const AABB& box) const;
    virtual float GetDangerLevel() const { return 0.0f; }
    virtual float GetSecondaryDangerLevel() const { return 0.0f; }
    virtual bool IsInView() const { return true; }
    // The world time at which the object was initialised; 0 for objects that keep none.
    virtual float GetSpawnTime() const { return 0.0f; }
    // Never null.
    virtual const wchar_t* GetName() const { return m_name.c_str(); }
    virtual void MarkDestroyed() { m_destroyed = true; }
    // Re-applies the setup of the inventory item named by the object's name (placeables
    // and ship components); nothing here.
    virtual void RestoreItemSetup() {}

    GameWorld* GetWorld() const { return m_world; }
    void SetWorld(GameWorld* world) { m_world = world; }
    GameObjectId GetId() const { return m_id; }
    bool IsInitialized() const { return m_id != InvalidGameObjectId; }
    ObjectReference GetReference() { return ObjectReference(m_id, this); }

    const std::wstring& GetNameString() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    const std::wstring& GetObjectFile() const { return m_objectFile; }
    void SetObjectFile(const std::wstring& objectFile) { m_objectFile = objectFile; }
    const std::wstring& GetObjectType() const { return m_objectType; }

    // 0 updates before 1 each frame; any other value is not updated.
    int32_t GetUpdateGroup() const { return m_updateGroup; }
    void SetUpdateGroup(int32_t group) { m_updateGroup = group; }
    bool IsDestroyed() const { return m_destroyed; }
    bool HasItemSetup() const { return m_hasItemSetup; }
    void SetHasItemSetup(bool hasItemSetup) { m_hasItemSetup = hasItemSetup; }
    bool IsDespawnable() const { return m_despawnable; }
    void SetDespawnable(bool despawnable) { m_despawnable = despawnable; }

private:
    GameObject& operator=(const GameObject&) = delete;

    GameWorld* m_world = nullptr;
    GameObjectId m_id = InvalidGameObjectId;
    std::wstring m_name;
    std::wstring m_objectFile;
    std::wstring m_objectType;
    int32_t m_updateGroup = 1;
    bool m_destroyed = false;
    bool m_hasItemSetup = false;
    bool m_despawnable = true;
};
