#pragma once
// The radio the player calls for help with: "Radio" in the catalogue. It has no data of its
// own and is never used up.
//
//   { objectType = "Radio", name = "Radio", inventorySetupInfo = {...} }
//
// Quick use by the player: standing on solid ground outside, it asks the main game state
// for the call-for-help screen; otherwise the information page says why not.

#include "Game/Items/InventoryItem.h"


class RadioItem : public InventoryItem
{
public:
    static constexpr const wchar_t* NotGroundedText = L"You need to be on solid ground to call for help.";
    static constexpr const wchar_t* NotOutsideText = L"You need to be outside to call for help.";
    // How long the information page shows either text.
    static constexpr float MessageSeconds = 4.0f;

    RadioItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    RadioItem(const RadioItem& other) = default;
    ~RadioItem() override {}

    InventoryItem* Clone() const override;
    // Nothing for any user but the player character. Always false: the radio stays.
    bool QuickUse(Character* user) override;


private:
    RadioItem& operator=(const RadioItem&) = delete;
};
