#pragma once
// An item held in a hand that is in use while its user holds the use action: tools,
// placement items and every weapon. It may be held in either hand until its configuration
// gives it another EquipInfo.

#include "Game/Items/InventoryItem.h"

class UsableItem : public InventoryItem
{
public:
    // The type stays -1 (weapons take it from their configuration file).
    UsableItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // The type Usable: the tools and placement items.
    UsableItem(const std::wstring& name, const InventorySetupInfo& setupInfo, ItemType type);
    ~UsableItem() override {}

    void Unequip(Character* character) override;
    void Use(Character* user, GameWorld* world) override;
    void StopUse(Character* user, GameWorld* world) override;
    // Into the primary hand when the EquipInfo allows it, else the secondary; never used up.
    bool QuickUse(Character* user) override;
    bool IsInUse() const override { return m_inUse; }

private:
    void AllowBothHands();

    bool m_inUse = false;
};
