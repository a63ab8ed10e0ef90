/*
 * Carries one inventory item through the world, from loading or cloning to the moment a character
 * collects it. The pickup owns the item, and the icon is refreshed whenever SetItem accepts one.
 * PickUp works out how many units fit, then either hands the item itself to the inventory or hands
 * over a clone with part of the count and keeps the rest. Merging adds the counts of equal items
 * and leaves the removal of the emptied pickup to the caller.
 */
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/World/GameWorld.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Sprite.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"
#include "Render/Texture/TextureManager.h"

#include <algorithm>
#include <cmath>

// The item is cloned because each pickup deletes its own; sharing the pointer would delete it
// twice.
ItemPickupObject::ItemPickupObject(const ItemPickupObject& other) : PickupObject(other)
{
    if (other.m_item)
        m_item = other.m_item->Clone();
}

ItemPickupObject::~ItemPickupObject()
{
    delete m_item;
    m_item = nullptr;
}

GameObject* ItemPickupObject::Clone() const
{
    return ENGINE_NEW ItemPickupObject(*this);
}

void ItemPickupObject::RegisterProperties()
{
    AddProperty(SerialProperty::InventoryItem);
    AddProperty(SerialProperty::Position);
    AddProperty(SerialProperty::ApplyGravity);
    AddProperty(SerialProperty::Velocity);
    AddProperty(SerialProperty::Basic);
}

void ItemPickupObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::InventoryItem)
    {
        PickupObject::SerializeProperty(saveKind, archive, property);
        return;
    }
    // The leading byte tells the reader whether an item record follows, so a pickup without an
    // item still loads in step with the archive. UnserializeProperty must read the same layout.
    archive.WriteInt8(m_item ? 1 : 0);
    if (m_item)
        InventoryItem::SaveToArchive(archive, *m_item);
}

void ItemPickupObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::InventoryItem)
    {
        PickupObject::UnserializeProperty(archive, property);
        return;
    }
    // A failed read or a zero flag leaves the pickup's current item as it was.
    const int8_t hasItem = archive.ReadInt8();
    if (archive.GetStatus() != ArchiveOk || hasItem == 0)
        return;
    // The item comes from the factory of the world reading the pickup.
    GameWorld* world = GetWorld();
    InventoryItem* item = InventoryItem::LoadFromArchive(archive, world ? world->GetItemFactory() : nullptr);
    if (item)
        SetItem(item);
}

std::wstring ItemPickupObject::GetDisplayName() const
{
    return m_item ? m_item->GetDisplayName() : std::wstring();
}

// Refuses pickups of another kind, pickups without an item and items of a different name. On
// success the source keeps its own count, so the caller must remove it from the world or the units
// would exist twice.
bool ItemPickupObject::AbsorbItem(PickupObject* other)
{
    ItemPickupObject* source = dynamic_cast<ItemPickupObject*>(other);
    if (!source || !m_item || !source->m_item || m_item->GetName() != source->m_item->GetName())
        return false;
    m_item->SetCount(Inventory::AddCapped(m_item->GetCount(), source->m_item->GetCount()));
    return true;
}

bool ItemPickupObject::MergeInto(PickupObject* target)
{
    // The target decides: a money pickup answers AbsorbItem with false, so the two kinds never
    // mix.
    return target && target->AbsorbItem(this);
}

// Checks first that something can be taken and how much, and only then plays the sound, runs the
// script and moves units. A manual pickup skips the weight limits and takes the whole stack.
PickUpResult ItemPickupObject::PickUp(Character* character, bool manual)
{
    if (!m_item || !character)
        return PickedUpNothing;
    Inventory* inventory = character->GetInventory();
    if (!inventory)
        return PickedUpNothing;
    const float carried = inventory->GetCarriedWeight();
    // A character whose traits keep its stats carries up to its pack capacity.
    const float capacity = character->GetTraitHandler().IsEnabled() ? character->GetPackCapacity()
                                                                     : character->GetMaxCarriedWeight();
    const float room = capacity - carried;
    const int32_t count = m_item->GetCount();
    const float total = m_item->GetWeight() * static_cast<float>(count);
    // A character already at capacity gets nothing by walking over the pickup, except a stack that
    // weighs nothing.
    if (carried >= capacity && total > 0.0f && !manual)
        return PickedUpNothing;
    float fraction = 1.0f;
    if (total > 0.0f && !manual)
        fraction = std::min(std::max(room / total, 0.0f), 1.0f);
    // Rounding up lets the last unit exceed the capacity. With capacity 100, 95 carried and ten
    // units of weight 2, the room is 5 of 20, the fraction 0.25, and 2.5 units become 3, leaving
    // the character at 101.
    const double wanted = std::ceil(static_cast<double>(static_cast<float>(count) * fraction));
    // The comparison is made before the cast because a large count can grow when it becomes a
    // float: 2147483647 turns into 2147483648, which no longer fits an int32_t.
    const int32_t take = wanted >= static_cast<double>(count) ? count : static_cast<int32_t>(wanted);
    if (take <= 0)
        return PickedUpNothing;

    const Vector3 position = GetPosition();
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(position, Vector3(0.0f, 0.0f, 0.0f), 1.0f, m_item->GetSetupInfo().pickupSound);
    const std::string& script = m_item->GetSetupInfo().pickupScript;
    if (!script.empty())
    {
        ScriptedEvent event(script.c_str());
        event.SetRunOnce(true);
        event.Run();
    }

    GameEffectManager* effects = GameEffectManager::Find();
    GameplayEvent picked(GameplayEventType::ItemPickedUp, this);
    picked.other = character;
    picked.world = GetWorld();
    if (take >= count)
    {
        if (effects)
            effects->ShowItemPickup(position, m_item->GetName(), m_item->GetShownName(), m_item->GetCount());
        // The event only points at the name inside the item, so it is raised before the item is
        // handed to the inventory.
        picked.name = m_item->GetName().c_str();
        picked.count = count;
        GameplayEventChannel::RaiseInGame(picked);
        inventory->AddItem(m_item);
        // Ownership has passed to the inventory; without this the destructor would delete the item
        // it now holds.
        m_item = nullptr;
        return PickedUpAll;
    }

    // The clone goes to the inventory with the taken units, while the original stays here with the
    // remainder.
    InventoryItem* part = m_item->Clone();
    if (!part)
        return PickedUpNothing;
    part->SetCount(take);
    if (effects)
        effects->ShowItemPickup(position, part->GetName(), part->GetShownName(), part->GetCount());
    // A local copy keeps the event's name pointer valid until the event is raised below.
    const std::wstring name = m_item->GetName();
    inventory->AddItem(part);
    m_item->SetCount(count - take);
    // The remainder lets go of its grid before it is moved, since an anchored pickup rides the
    // grid by position.
    ClearAnchor();
    SetPosition(character->GetAimPoint());
    // Holds because this branch is reached only with take below count: 3 taken of 10 leaves 7.
    ASSERT(m_item->GetCount() > 0, L"Partial pickup picked up the full amount? (%d)", m_item->GetCount());
    picked.name = name.c_str();
    picked.count = take;
    GameplayEventChannel::RaiseInGame(picked);
    return PickedUpPart;
}

void ItemPickupObject::SetItem(InventoryItem* item)
{
    if (!item)
    {
        ASSERT(false, L"Pickup item is NULL");
        return;
    }
    if (m_item)
    {
        ASSERT(false, L"Pickup is already assigned an item");
        // Handing in the item already held must not delete it, as it is stored again just below.
        if (m_item != item)
            delete m_item;
    }
    m_item = item;
    ApplyIcon();
}

void ItemPickupObject::ApplyIcon()
{
    Sprite* sprite = GetSprite();
    if (!sprite || !m_item)
        return;
    const InventorySetupInfo& setup = m_item->GetSetupInfo();
    if (TextureManager* textures = TextureManager::Find())
    {
        if (Texture* texture = textures->GetTexture(TextureDescription(setup.pickupIconFile)))
        {
            sprite->SetTextureParameter("uColorMap", texture);
            // Gives back the reference from the lookup only after the sprite has been given the
            // texture.
            texture->RemoveReference();
        }
    }
    // The object's custom colour is passed to both lookups, so an icon colour setting can resolve
    // to it.
    const Vector4& custom = GetCustomEquipColour();
    if (Vec4Parameter* primary = sprite->GetParameter<Vec4Parameter>("uPrimaryColor", true))
        primary->SetValue(GetEquipColourValue(setup.iconPrimaryColor, custom));
    if (Vec4Parameter* secondary = sprite->GetParameter<Vec4Parameter>("uSecondaryColor", true))
        secondary->SetValue(GetEquipColourValue(setup.iconSecondaryColor, custom));
}
