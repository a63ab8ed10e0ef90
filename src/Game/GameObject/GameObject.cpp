/*
 * Holds the state shared by world objects and converts points between an object's own frame and
 * the world's. Both conversions build one placement matrix from the virtual GetPosition and
 * GetRotation, so they follow whatever placement the derived class reports.
 */
#include "Game/GameObject/GameObject.h"

#include "Core/Math/Matrix44.h"
#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// Rotation about z by the object's rotation, then the translation to its position.
Matrix44 PlacementMatrix(const GameObject& object)
{
    Matrix44 matrix;
    matrix.SetRotation('z', object.GetRotation());
    Vector3 position = object.GetPosition();
    matrix.m[12] = position.x;
    matrix.m[13] = position.y;
    matrix.m[14] = position.z;
    return matrix;
}
} // namespace

// Asks the manager's main state first, then one still under construction. With neither, the result
// is null, so a newly built object may have no world until Initialize stores one.
GameWorld* GameObject::GetMainGameWorld()
{
    GameManager* manager = GameManager::Find();
    MainGameState* state = manager ? manager->GetMainGameState() : nullptr;
    if (!state)
        state = MainGameState::GetStateUnderConstruction();
    return state ? state->GetWorld() : nullptr;
}

GameObject::GameObject(ScriptTableAccessor& table) : m_world(GetMainGameWorld())
{
    m_name = table.GetWString("name", std::wstring(), true);
    m_objectType = table.GetWString("objectType", std::wstring(), true);
}

GameObject::GameObject(const wchar_t* name) : m_world(GetMainGameWorld()), m_name(name ? name : L"")
{
}

// The copy gets the invalid id, so IsInitialized is false until Initialize runs on it.
GameObject::GameObject(const GameObject& other)
    : SceneObject(other), TransitionableObject(other), m_world(other.m_world), m_id(InvalidGameObjectId),
      m_name(other.m_name), m_objectFile(other.m_objectFile), m_objectType(other.m_objectType),
      m_updateGroup(other.m_updateGroup), m_destroyed(other.m_destroyed), m_hasItemSetup(other.m_hasItemSetup),
      m_despawnable(true)
{
}

GameObject::~GameObject()
{
}

// Position and rotation are dropped here; a class with a place in the world must override this and
// store them.
void GameObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    (void)position;
    (void)rotation;
    m_id = id;
    m_world = world;
}

Vector3 GameObject::WorldToLocal(const Vector3& point) const
{
    Matrix44 matrix = PlacementMatrix(*this);
    Matrix44::Invert(matrix);
    return Matrix44::TransformPoint(matrix, point);
}

// For an object at (10, 0) turned by Pi / 2, local (1, 0) becomes world (10, 1); WorldToLocal
// takes it back.
Vector3 GameObject::LocalToWorld(const Vector3& point) const
{
    return Matrix44::TransformPoint(PlacementMatrix(*this), point);
}

// By default no box is overlapped; a class with an extent has to override this.
bool GameObject::OverlapsAABB(const AABB& box) const
{
    (void)box;
    return false;
}
