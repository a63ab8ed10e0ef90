#pragma once
// The inventory screen of play with the worn clothing ("ClothingPage"): the inventory page
// and, on the right of the window, the equipment box "EquipBoxBG" with the five clothing
// slots ("HeadSlot", "TorsoSlot", "LegsSlot", "HandsSlot", "FeetSlot"); the character
// itself drawn by the game camera where the page's "CharacterPosition" stands, and its
// total weight and armour ("TotalWeightValueLabel", "TotalArmorValueLabel", optional).
//
// Page globals: "equipBoxBgBaseSize" and "equipBoxBgBasePos" ({ x, y }, required) beside
// the frame's. The box keeps its base size on windows at least as tall as the frame's
// base height and shrinks with a lower one, flush with the right edge.
//
// The filter buttons' actions ("Filter_" and the filter's name, with this case) are taken
// here; every other action goes to the inventory page.

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Game/UI/Inventory/InventoryPage.h"

class ClothingPage : public InventoryPage
{
public:
    explicit ClothingPage(ScriptTableAccessor& table);
    ~ClothingPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;
    void SetCharacter(Character* character) override;
    void Refresh() override;

    // New icons for what the player wears at the five clothing locations.
    void RefreshClothingSlots();
    // Points the main game's fixed-position camera so that the character stands where
    // "CharacterPosition" is on the page; nothing without that element or a main game.
    void FrameCharacter(Character* character);

    UIElement* GetEquipBox() const { return m_equipBox; }
    UIElement* GetCharacterPosition() const { return m_characterPosition; }
    ItemSlot* GetClothingSlot(int32_t location) const
    {
        return location >= 0 && location < SlotCount ? m_clothingSlots[location] : nullptr;
    }
    const Vector2& GetEquipBoxBaseSize() const { return m_equipBoxBaseSize; }
    const Vector2& GetEquipBoxBasePos() const { return m_equipBoxBasePos; }

protected:
    void ForgetShownItems() override;

private:
    void FindClothingElements();

    UIElement* m_equipBox = nullptr;
    ItemSlot* m_clothingSlots[SlotCount] = {};
    UIElement* m_characterPosition = nullptr;
    Vector2 m_equipBoxBaseSize = Vector2(1.0f, 1.0f);
    Vector2 m_equipBoxBasePos = Vector2(1.0f, 1.0f);
};
