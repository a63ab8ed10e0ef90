// The saved record of a character: its movement state, inventory, the ship stations it
// used and its traits, then the creature's properties.
//
//   9 State            int32 movement state (read back but not obeyed)
//   10 Inventory       the inventory's chunk
//   13 Interaction     control panel, then artillery: int32 grid id, int16 placeable index
//                      (-1, -1 for none)
//   14 CharacterTraits the trait handler's record

#include "Game/GameObject/Character/Character.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/Items/Inventory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

namespace
{
void WriteHandle(OutputArchive& archive, const PlaceableHandle& handle)
{
    archive.WriteInt32(handle.gridId);
    archive.WriteInt16(handle.index);
}

// The grid and slot of a handle; the pointers are found after the whole archive is read.
// A handle that names no grid and slot together is refused (logged) and stays empty.
void ReadHandle(InputArchive& archive, PlaceableHandle& handle, const std::wstring& owner)
{
    handle.Reset();
    const int32_t gridId = archive.ReadInt32();
    const int16_t index = archive.ReadInt16();
    if (archive.GetStatus() != ArchiveOk)
        return;
    const bool empty = gridId == -1 && index == -1;
    const bool named = gridId >= 0 && index >= 0;
    if (!empty && !named)
    {
        LogError(L"Invalid saved ship station of character %s: grid %d, placeable %d", owner, gridId,
                 static_cast<int32_t>(index));
        return;
    }
    handle.gridId = gridId;
    handle.index = index;
}

// Finds the grid of a loaded handle again and the station at its slot, when that slot
// still holds a station of the kind; otherwise the handle stays invalid and nothing is
// re-attached.
template <typename Station> void ResolveHandle(PlaceableHandle& handle, GameWorld* world)
{
    handle.grid = nullptr;
    handle.placeable = nullptr;
    if (handle.gridId < 0 || !world)
        return;
    handle.grid = world->GetObjectAs<BlockGridObject>(handle.gridId, true);
    if (handle.grid)
        handle.placeable = dynamic_cast<Station*>(handle.grid->GetPlaceableSlots().Get(handle.index));
}
} // namespace

void Character::RegisterProperties()
{
    AddProperty(SerialProperty::State);
    AddProperty(SerialProperty::Inventory);
    AddProperty(SerialProperty::Interaction);
    AddProperty(SerialProperty::CharacterTraits);
    Creature::RegisterProperties();
}

void Character::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::State:
        archive.WriteInt32(m_movementState);
        return;
    case SerialProperty::Inventory:
        if (m_inventory)
        {
            m_inventory->Save(archive);
            return;
        }
        // No inventory (no memory for one): the chunk of an empty one, so the record stays
        // readable.
        archive.WriteInt32(0);
        archive.WriteInt32(0);
        for (int32_t i = 0; i < Inventory::QuickSlotCount + 4; ++i)
            archive.WriteInt32(-1);
        archive.WriteInt32(0);
        return;
    case SerialProperty::Interaction:
        WriteHandle(archive, m_controlPanelHandle);
        WriteHandle(archive, m_artilleryHandle);
        return;
    case SerialProperty::CharacterTraits:
        m_traitHandler.Write(archive);
        return;
    default:
        Creature::SerializeProperty(saveKind, archive, property);
        return;
    }
}

void Character::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::State:
        // The saved state does not decide: a living character starts in the air and finds
        // its footing on its next frame.
        archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
            break;
        EnterLoadedState();
        return;
    case SerialProperty::Inventory:
    {
        bool written = true;
        if (m_inventory)
        {
            written = m_inventory->Load(archive);
        }
        else
        {
            // Read all the same, so that the properties after it stay in step.
            Inventory discarded(nullptr);
            written = discarded.Load(archive);
        }
        // A quick slot, hand or worn place naming no record of the chunk, or a place no
        // character has: no writer makes one, and the character is refused whole.
        if (!written && archive.GetStatus() == ArchiveOk)
        {
            LogError(L"The saved inventory of character %s names an item or a place it does not hold.",
                     GetNameString());
            RefuseRecord(L"a character in it carries an inventory that names items or places it does not hold.");
        }
        return;
    }
    case SerialProperty::Interaction:
        ReadHandle(archive, m_controlPanelHandle, GetNameString());
        ReadHandle(archive, m_artilleryHandle, GetNameString());
        if (archive.GetStatus() != ArchiveOk)
            break;
        return;
    case SerialProperty::CharacterTraits:
        if (m_traitHandler.Read(archive))
            return;
        if (archive.GetStatus() != ArchiveOk)
            break;
        // Whole but not numbers: the traits the character was made with stay.
        LogError(L"Invalid saved traits of character %s: a value is not a number", GetNameString());
        return;
    case SerialProperty::CreatureHealth:
        Creature::UnserializeProperty(archive, property);
        // A character saved without health is a corpse: it does not die again.
        if (IsDead() && !IsDyingOrDead())
            SetMovementState(CharacterState_Dead);
        return;
    default:
        Creature::UnserializeProperty(archive, property);
        return;
    }
    LogError(L"The saved character %s ends inside its %s property", GetNameString(), GetSerialPropertyName(property));
}

void Character::EnterLoadedState()
{
    // Whichever of the state and the health comes first.
    if (IsDead())
    {
        if (!IsDyingOrDead())
            SetMovementState(CharacterState_Dead);
        return;
    }
    if (!IsDyingOrDead())
        EnterFallingState();
}

void Character::PostLoad()
{
    Creature::PostLoad();
    GameWorld* world = GetWorld() ? GetWorld() : ActiveWorld::GetMain();
    ResolveHandle<ArtilleryShipComponent>(m_artilleryHandle, world);
    ResolveHandle<ControlPanelShipComponent>(m_controlPanelHandle, world);
    RefreshClothing();
}
