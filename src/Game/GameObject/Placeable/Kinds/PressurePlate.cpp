/*
 * Turns sensor contacts into a single pressed state. Begin and end reports change two records that
 * must stay in step: the tracker says which objects are on the plate, and the touch counts say how
 * many fixtures of each still meet the sensor. UpdatePressedState then compares the tracker with
 * the current state, moves the sprites and calls a hook only on a change. Update drops objects
 * that left the world without a usable end report.
 */
#include "Game/GameObject/Placeable/Kinds/PressurePlate.h"

#include "Box2D/Box2DController.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

PressurePlate::PressurePlate(ScriptTableAccessor& table) : PlaceableObject(table)
{
    // The controller is made even when the table has no "physics"; in that case no body is loaded
    // into it.
    m_physicsController = ENGINE_NEW Box2DController(this, this);
    ScriptTableAccessor physics;
    if (m_physicsController && table.GetTable("physics", physics))
        m_physicsController->Load(physics, Vector2(0.0f, 0.0f), 0.0f);
    m_depressAmount = table.GetFloat("depressAmount", 1.0f, true);
    UseSliverShader();
}

PressurePlate::PressurePlate(const PressurePlate& other)
    : PlaceableObject(other), ObjectContactListener(), m_depressAmount(other.m_depressAmount),
      m_isPressed(other.m_isPressed)
{
    // The copy needs a controller of its own: each plate deletes its controller in the destructor,
    // and contact reports must reach the plate whose body was touched.
    m_physicsController = ENGINE_NEW Box2DController(this, this);
    if (m_physicsController && other.m_physicsController)
        m_physicsController->CopyBody(other.m_physicsController);
}

PressurePlate::~PressurePlate()
{
    if (m_physicsController)
    {
        m_physicsController->Detach();
        delete m_physicsController;
        m_physicsController = nullptr;
    }
    m_contacts.Clear();
    m_touchCounts.clear();
}

GameObject* PressurePlate::Clone() const
{
    return ENGINE_NEW PressurePlate(*this);
}

void PressurePlate::UseSliverShader()
{
    SpriteCollection* sets[NumSpriteSets];
    GetAllSpriteSets(sets);
    for (SpriteCollection* set : sets)
    {
        // A plate need not have every sprite set, and an entry may lack a sprite or a material;
        // those are passed over.
        if (!set)
            continue;
        for (const SpriteCollection::Entry& entry : set->GetEntries())
        {
            GraphicsMaterial* material = entry.sprite ? entry.sprite->GetMaterial() : nullptr;
            if (!material)
                continue;
            // The new shader's effect is rebuilt from the material file: the sprite's own
            // picture goes back on it.
            EffectParameter* picture = nullptr;
            const Vector<GraphicsEffect*>& effects = material->GetEffects();
            // The picture is cloned before the shader changes, because the parameter found here
            // belongs to the effect that is about to be replaced. Only the first effect is looked
            // at.
            if (!effects.empty() && effects[0])
                if (const TextureParameter* texture = effects[0]->GetParameter<TextureParameter>("uColorMap"))
                    picture = texture->Clone();
            material->ReplaceShader(SliverVertexShader, nullptr);
            if (picture)
            {
                material->ReplaceParameter(*picture);
                // The clone was only a carrier for the texture and is still owned here.
                delete picture;
            }
        }
    }
}

void PressurePlate::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    PlaceableObject::Initialize(id, world, position, rotation);
    if (!m_physicsController)
        return;
    // Without a position the body stays where it is, but the angle is applied all the same.
    if (position)
        m_physicsController->SetPosition(*position);
    m_physicsController->SetAngle(rotation);
    m_physicsController->Activate();
}

void PressurePlate::Activate()
{
    PlaceableObject::Activate();
    if (m_physicsController)
        m_physicsController->AddToWorld();
}

void PressurePlate::Deactivate()
{
    PlaceableObject::Deactivate();
    if (m_physicsController)
        m_physicsController->RemoveFromWorld();
    // Cleared after the body has left, so that records changed by end reports during the removal
    // go too. Both lists are emptied together to keep them in step.
    m_contacts.Clear();
    m_touchCounts.clear();
}

void PressurePlate::Update(float dt)
{
    PlaceableObject::Update(dt);
    GameWorld* world = GetWorld();
    if (!world || m_contacts.GetContacts().empty())
        return;
    const size_t before = m_contacts.GetContacts().size();
    m_contacts.RemoveGone(*world);
    // An unchanged size means that nobody was dropped, so the counts and the pressed state still
    // hold.
    if (m_contacts.GetContacts().size() == before)
        return;
    size_t i = 0;
    while (i < m_touchCounts.size())
    {
        if (m_contacts.FindContact(m_touchCounts[i].object))
        {
            ++i;
            continue;
        }
        // The last entry fills the gap, and i stays put so that the moved entry is checked next.
        // With A, B, C and A gone, C lands at 0 and is tested before B.
        m_touchCounts[i] = m_touchCounts.back();
        m_touchCounts.pop_back();
    }
    UpdatePressedState();
}

void PressurePlate::SetPosition(const Vector3& position)
{
    PlaceableObject::SetPosition(position);
    if (m_physicsController)
        m_physicsController->SetPosition(position);
}

void PressurePlate::SetRotation(float rotation)
{
    PlaceableObject::SetRotation(rotation);
    if (m_physicsController)
        m_physicsController->SetAngle(rotation);
}

void PressurePlate::OnContactBegin(const ContactReport& report)
{
    // Reports that name no object are ignored here and in OnContactEnd, since there is nothing to
    // count them under.
    const TrackedContact contact = ContactTracker::FromReport(report);
    if (!contact.other.object)
        return;
    m_contacts.AddContact(contact);
    for (TouchCount& count : m_touchCounts)
    {
        if (count.object == contact.other.object)
        {
            ++count.fixtures;
            UpdatePressedState();
            return;
        }
    }
    m_touchCounts.push_back(TouchCount{contact.other.object, 1});
    UpdatePressedState();
}

void PressurePlate::OnContactEnd(const ContactReport& report)
{
    const TrackedContact contact = ContactTracker::FromReport(report);
    if (!contact.other.object)
        return;
    for (TouchCount& count : m_touchCounts)
    {
        if (count.object == contact.other.object)
        {
            // For a character with two fixtures the count goes 1, 2, 1, 0; the first end returns
            // here and the plate stays down.
            if (--count.fixtures > 0)
                return;
            break;
        }
    }
    ForgetTouchCount(contact.other.object);
    // The tracker must lose the object before UpdatePressedState, which looks only at the tracker.
    m_contacts.RemoveContact(contact.other.object);
    UpdatePressedState();
}

// Order in the list does not matter, so the last entry takes the removed one's place. An object
// without an entry changes nothing.
void PressurePlate::ForgetTouchCount(const GameObject* object)
{
    for (size_t i = 0; i < m_touchCounts.size(); ++i)
    {
        if (m_touchCounts[i].object == object)
        {
            m_touchCounts[i] = m_touchCounts.back();
            m_touchCounts.pop_back();
            return;
        }
    }
}

void PressurePlate::UpdatePressedState()
{
    const bool pressed = !m_contacts.GetContacts().empty();
    if (pressed == m_isPressed)
        return;
    // The state is stored before the hook runs, so IsPressed already gives the new value inside
    // OnPressed and OnReleased.
    m_isPressed = pressed;
    Vector3 offset = GetSpriteOffset();
    if (pressed)
    {
        // The shift is relative and undone by the same amount on release: with a depth of 1, an
        // offset y of 3 becomes 2 and then 3 again. Repeated calls without a change must therefore
        // return early, or the sprites would keep sinking.
        offset.y -= m_depressAmount;
        SetSpriteOffset(offset);
        OnPressed();
    }
    else
    {
        offset.y += m_depressAmount;
        SetSpriteOffset(offset);
        OnReleased();
    }
}
