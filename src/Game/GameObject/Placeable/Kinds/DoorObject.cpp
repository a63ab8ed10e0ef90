/*
 * Keeps a door's animation, sound and solid cells in step with its state. Placing, toggling and
 * loading all go through SetDoorState, which sets the animation on every call but touches the
 * sound, the cells and m_currentState only when the state changes. Loading writes m_currentState
 * straight from the archive, so PostLoad has to set the cells itself. A use reaches Toggle only if
 * the door is intact, not locked and not controlled by a switch.
 */
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

DoorObject::DoorObject(ScriptTableAccessor& table) : PlaceableObject(table)
{
    m_controlledBySwitch = table.GetBool("controlledBySwitch", false, false);
    m_locked = table.GetBool("locked", false, false);
    // A missing key means "Closed". The comparison minds case, so "open" counts as unknown and
    // falls back to closed after the assertion.
    const std::string initial = table.GetString("initialState", "Closed", false);
    if (initial == "Open")
        m_initialState = Open;
    else if (initial == "Closed")
        m_initialState = Closed;
    else
    {
        ASSERT(false, L"Unknown door state");
        m_initialState = Closed;
    }
    m_openSound = GetAudioGUID(table.GetWString("openSound", std::wstring(), true));
    m_closeSound = GetAudioGUID(table.GetWString("closeSound", std::wstring(), true));
}

DoorObject::DoorObject(const DoorObject& other)
    : PlaceableObject(other), m_currentState(other.m_currentState), m_initialState(other.m_initialState),
      m_controlledBySwitch(other.m_controlledBySwitch), m_locked(other.m_locked), m_openSound(other.m_openSound),
      m_closeSound(other.m_closeSound)
{
}

GameObject* DoorObject::Clone() const
{
    return ENGINE_NEW DoorObject(*this);
}

void DoorObject::SetDoorState(int32_t state)
{
    // The state value doubles as the animation id, so the numbers of Open and Closed must match
    // the door's animations. This comes before the early return so that a door already in the
    // state still shows the right picture.
    if (SpriteCollection* sprites = GetCurrentSprites())
        if (Sprite* sprite = sprites->GetSprite(0))
            if (MaterialAnimController* animation = sprite->GetAnimationController())
                animation->SetAnimation(state, true);
    // Without this return, setting the same state again would replay the sound.
    if (state == m_currentState)
        return;
    AudioManager* audio = AudioManager::Find();
    if (state == Open)
    {
        if (audio)
            audio->PlayOneShotAtPosition(GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1.0f, m_openSound);
    }
    else if (state == Closed)
    {
        if (audio)
            audio->PlayOneShotAtPosition(GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1.0f, m_closeSound);
    }
    else
        LogError(L"Invalide door state: %d", state);
    SetDoorCellsSolid(state == Closed);
    m_currentState = state;
}

void DoorObject::Toggle()
{
    SetDoorState(m_currentState == Closed ? Open : Closed);
}

void DoorObject::StartInteraction(GameObject* interactor)
{
    if (GetHealthState() != Intact)
        return;
    // A switch-controlled door gives the same message as a locked one. Only this path is barred:
    // Toggle and SetDoorState check neither flag.
    if (m_controlledBySwitch || m_locked)
    {
        // Told to the player; a character of the world bumping into it is told nothing.
        if (!interactor || dynamic_cast<WorldPlayer*>(interactor))
            PlayerMessages::ShowInformation(L"This door appears to be locked.", LockedMessageSeconds);
        return;
    }
    Toggle();
}

void DoorObject::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                             bool allowResize)
{
    PlaceableObject::PlaceOnGrid(coords, normal, grid, depth, allowResize);
    // Comes after the placeable's placement, because the door's cells can be made solid or
    // passable only once it stands on the grid.
    SetDoorState(m_initialState);
}

void DoorObject::PostLoad()
{
    PlaceableObject::PostLoad();
    // The state equals itself, so this sets only the animation and returns early, without a sound.
    // That is why the cells need the separate call below.
    SetDoorState(m_currentState);
    SetDoorCellsSolid(m_currentState == Closed);
}

void DoorObject::RegisterProperties()
{
    AddProperty(SerialProperty::DoorProps);
    PlaceableObject::RegisterProperties();
}

void DoorObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::DoorProps)
    {
        PlaceableObject::SerializeProperty(saveKind, archive, property);
        return;
    }
    // UnserializeProperty reads these three values in the same order and widths; change both
    // together.
    archive.WriteInt32(m_currentState);
    archive.WriteInt32(m_initialState);
    archive.WriteInt8(m_controlledBySwitch ? 1 : 0);
}

void DoorObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::DoorProps)
    {
        PlaceableObject::UnserializeProperty(archive, property);
        return;
    }
    const int32_t current = archive.ReadInt32();
    const int32_t initial = archive.ReadInt32();
    // Any byte other than 1 reads as false.
    m_controlledBySwitch = archive.ReadInt8() == 1;
    // A door keeps only the two states: any other value would leave the cells passable
    // behind a door that shows itself shut. Such a door comes back closed.
    if (current != Closed && current != Open)
    {
        LogError(L"Door %s has an invalid saved state: %d", GetNameString().c_str(), current);
        m_currentState = Closed;
    }
    else
        m_currentState = current;
    if (initial != Closed && initial != Open)
    {
        LogError(L"Door %s has an invalid saved state: %d", GetNameString().c_str(), initial);
        m_initialState = Closed;
    }
    else
        m_initialState = initial;
}
