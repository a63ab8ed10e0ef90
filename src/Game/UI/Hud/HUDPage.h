#pragma once
// The heads-up display of play ("../Data/UI/Pages/HUDPage.lua"): the life and air meters,
// the two held items with their counts and the ten pockets (the inventory's quick slots
// 0 to 9) in two sections pinned to the bottom corners of the window, and the landmark
// indicators (LandmarkIndication, from the page's dynamic-element templates). The main game state binds it to the player when it shows it.
//
// Page globals (all required): screenBaseSize, hudLeftSectionBaseSize and
// hudRightSectionBaseSize, each { x, y }. The sections are drawn at their base size while
// the window is at least screenBaseSize.y tall and shrink with a smaller one.
//
// Elements: HudLeftSection, HudRightSection, AirMeterBase, LifeMeter and AirMeter
// (UIProgressBar), PrimaryItem, SecondaryItem and Pocket1 .. Pocket10 (each with a child
// UIImage "EquipIconImage"), PrimaryEquipSlotCount and SecondaryEquipSlotCount (UILabel).
//
// While the bound character is not alive in the world nothing of it is read: the meters
// and icons keep what they last showed.

#include "Core/Math/Vector2.h"
#include "Game/UI/Hud/LandmarkIndication.h"
#include "Game/UI/PlayPage.h"
#include "Game/World/GameObjectId.h"
#include "UI/UIPage.h"

#include <cstdint>
#include <string>

class Character;
class InventoryItem;
class UIImage;
class UILabel;
class UIProgressBar;

class HUDPage : public PlayPage
{
public:
    static constexpr int32_t PocketCount = 10;
    // A full air supply out of gas hides the air meter from this fraction on.
    static constexpr float FullAirFraction = 0.999999f;

    explicit HUDPage(ScriptTableAccessor& table);
    ~HUDPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    void OnShow(int32_t width, int32_t height) override;

    // The character whose state the page shows ({-1, null} for none).
    void SetBoundCharacter(GameObjectId id, Character* character);
    // Shown in play: bound to the player (none without one).
    void EnterPlayPage(const PlayPageEntry& entry) override;
    const ObjectReference& GetBoundCharacter() const { return m_boundCharacter; }

    const Vector2& GetScreenBaseSize() const { return m_screenBaseSize; }
    const Vector2& GetLeftSectionBaseSize() const { return m_leftSectionBaseSize; }
    const Vector2& GetRightSectionBaseSize() const { return m_rightSectionBaseSize; }
    // How many times an icon was painted (a colour map set) since the page was made.
    uint32_t GetIconPaintCount() const { return m_iconPaintCount; }
    const LandmarkIndication& GetLandmarks() const { return m_landmarks; }

    // Paints an item's picture into a HUD icon: the colour map from "inventoryIconFile",
    // colorized with the item's two icon colours (no wearer).
    static void SetHudIconImage(UIImage* icon, const InventoryItem* item);

    // What the two hand slots show for a character. Primary: at the control panel of an
    // airship the "MinigunAmmo" item, at a ship's gun that gun's ammunition item
    // ("ArtilleryAmmo" or "MinigunAmmo"), else the primary item. Secondary: "ArtilleryAmmo"
    // while the character controls an airship, else the secondary item. Null when the
    // inventory holds none.
    static const InventoryItem* GetDisplayedPrimaryItem(const Character& character);
    static const InventoryItem* GetDisplayedSecondaryItem(const Character& character);

private:
    // One item slot on the display: the slot, its icon, its count label (none for
    // pockets) and what they show now, so that an unchanged item is not painted again.
    struct ItemDisplay
    {
        UIElement* slot = nullptr;
        UIImage* icon = nullptr;
        UILabel* count = nullptr;
        bool painted = false;
        std::wstring iconFile;
        int32_t primaryColour = 0;
        int32_t secondaryColour = 0;
        // The count the label shows; 0 while it is hidden.
        int32_t shownCount = 0;
    };

    // The bound character while it is alive in the played world, else null.
    Character* GetLiveCharacter() const;
    void FindItemDisplay(ItemDisplay& display, const wchar_t* slotName, UILabel* count);
    void ShowItem(ItemDisplay& display, const InventoryItem* item);
    void UpdateItemDisplays(Character& character);
    void UpdateMeters(Character& character);
    // The section's centre goes to (x, y) and its scale to (scale, scale).
    static void PlaceSection(UIElement* section, float scale, float x, float y);

    ObjectReference m_boundCharacter;
    LandmarkIndication m_landmarks;
    UIElement* m_leftSection = nullptr;
    UIElement* m_rightSection = nullptr;
    UIElement* m_airMeterBase = nullptr;
    UIProgressBar* m_lifeMeter = nullptr;
    UIProgressBar* m_airMeter = nullptr;
    ItemDisplay m_primary;
    ItemDisplay m_secondary;
    ItemDisplay m_pockets[PocketCount];
    Vector2 m_screenBaseSize = Vector2(1.0f, 1.0f);
    Vector2 m_leftSectionBaseSize = Vector2(1.0f, 1.0f);
    Vector2 m_rightSectionBaseSize = Vector2(1.0f, 1.0f);
    uint32_t m_iconPaintCount = 0;
};
