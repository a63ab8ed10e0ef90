/*
 * Holds an amount of money that can be saved, merged with other money pickups and paid into a
 * character's inventory. Merging goes through two virtual calls: MergeInto asks the target to
 * absorb this pickup, and only another money pickup agrees. Removing a merged or collected pickup
 * is left to the caller.
 */
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"

GameObject* MoneyPickupObject::Clone() const
{
    return ENGINE_NEW MoneyPickupObject(*this);
}

void MoneyPickupObject::RegisterProperties()
{
    AddProperty(SerialProperty::Money);
    AddProperty(SerialProperty::Position);
    AddProperty(SerialProperty::ApplyGravity);
    AddProperty(SerialProperty::Velocity);
    AddProperty(SerialProperty::Basic);
}

void MoneyPickupObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    if (property == SerialProperty::Money)
        archive.WriteInt32(m_amount);
    else
        PickupObject::SerializeProperty(saveKind, archive, property);
}

void MoneyPickupObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::Money)
    {
        PickupObject::UnserializeProperty(archive, property);
        return;
    }
    // The amount goes through a local first, so a failed read or a negative value leaves the
    // current amount untouched.
    const int32_t amount = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
        return;
    if (!CHECK(amount >= 0, L"Invalid saved amount %d of money pickup %s", amount, GetNameString()))
        return;
    m_amount = amount;
}

std::wstring MoneyPickupObject::GetDisplayName() const
{
    return FormatWide(L"$%d", m_amount);
}

// The source keeps its amount after a successful merge, so the caller must take it out of the
// world or the money would count twice. The sum goes through AddCapped rather than a plain
// addition.
bool MoneyPickupObject::AbsorbMoney(PickupObject* other)
{
    MoneyPickupObject* source = dynamic_cast<MoneyPickupObject*>(other);
    if (!source)
        return false;
    m_amount = Inventory::AddCapped(m_amount, source->m_amount);
    return true;
}

bool MoneyPickupObject::MergeInto(PickupObject* target)
{
    return target && target->AbsorbMoney(this);
}

// The manual flag is ignored because money is not weighed here: there is no partial result.
PickUpResult MoneyPickupObject::PickUp(Character* character, bool)
{
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1.0f,
                                     AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_METAL_PICKUP);
    if (character)
        if (Inventory* inventory = character->GetInventory())
            inventory->AddMoney(m_amount);
    return PickedUpAll;
}
