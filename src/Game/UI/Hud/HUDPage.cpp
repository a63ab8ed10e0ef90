/*
 * Copies the bound character's health, air, held items and pockets to elements that are found by
 * name once and then kept as pointers. SetScriptSpace reads the sizes and finds the elements,
 * EnterPlayPage binds the character, OnShow places the two sections, and Update refreshes the
 * display from then on. Element pointers are tested before use, so a missing element leaves out
 * only the part that needs it. Each ItemDisplay remembers what it last showed, which lets Update
 * skip repainting icons and rewriting counts that have not changed.
 */
#include "Game/UI/Hud/HUDPage.h"

#include "Core/WideFormat.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Sprite.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"
#include "Render/Texture/TextureManager.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIProgressBar.h"

namespace
{
// The position in this array is the quick slot's index: entry 0, "Pocket1", shows quick slot 0.
// Raising PocketCount without adding names would leave null names at the end.
const wchar_t* const PocketNames[HUDPage::PocketCount] = {L"Pocket1", L"Pocket2", L"Pocket3", L"Pocket4",
                                                          L"Pocket5", L"Pocket6", L"Pocket7", L"Pocket8",
                                                          L"Pocket9", L"Pocket10"};
const wchar_t* const IconName = L"EquipIconImage";
} // namespace

HUDPage::HUDPage(ScriptTableAccessor& table) : PlayPage(table) {}

HUDPage::~HUDPage()
{
    m_boundCharacter = ObjectReference();
}

void HUDPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    ScriptTableAccessor globals;
    // When the globals cannot be read, the three sizes stay as they were, (1, 1) on a new page.
    if (ReadPageGlobals(space, globals))
    {
        m_screenBaseSize = globals.GetVector2("screenBaseSize", m_screenBaseSize, true);
        m_leftSectionBaseSize = globals.GetVector2("hudLeftSectionBaseSize", m_leftSectionBaseSize, true);
        m_rightSectionBaseSize = globals.GetVector2("hudRightSectionBaseSize", m_rightSectionBaseSize, true);
    }

    m_landmarks.CreateFixedIndicators(this);

    m_leftSection = FindElement(L"HudLeftSection", true);
    m_rightSection = FindElement(L"HudRightSection", true);
    m_airMeterBase = FindElement(L"AirMeterBase", true);
    m_lifeMeter = FindElementT<UIProgressBar>(L"LifeMeter", true);
    m_airMeter = FindElementT<UIProgressBar>(L"AirMeter", true);
    for (int32_t i = 0; i < PocketCount; ++i)
        FindItemDisplay(m_pockets[i], PocketNames[i], nullptr);
    FindItemDisplay(m_primary, L"PrimaryItem", nullptr);
    FindItemDisplay(m_secondary, L"SecondaryItem", nullptr);
    // Has to follow FindItemDisplay, which replaces the whole record and stored a null label; in
    // the other order the labels would be lost.
    m_primary.count = FindElementT<UILabel>(L"PrimaryEquipSlotCount", true);
    m_secondary.count = FindElementT<UILabel>(L"SecondaryEquipSlotCount", true);
}

void HUDPage::FindItemDisplay(ItemDisplay& display, const wchar_t* slotName, UILabel* count)
{
    // Also forgets what was shown before, so a newly found icon is painted the next time it shows
    // an item, even the same one.
    display = ItemDisplay();
    display.slot = FindElement(slotName, true);
    // Searched for inside the slot, not the page, because the image has the same name in every
    // slot.
    display.icon = display.slot ? display.slot->FindElementT<UIImage>(IconName, true) : nullptr;
    display.count = count;
}

void HUDPage::EnterPlayPage(const PlayPageEntry& entry)
{
    SetBoundCharacter(entry.player ? entry.player->GetId() : InvalidGameObjectId, entry.player);
}

void HUDPage::SetBoundCharacter(GameObjectId id, Character* character)
{
    m_boundCharacter = ObjectReference(id, character);
}

Character* HUDPage::GetLiveCharacter() const
{
    GameWorld* world = ActiveWorld::Get();
    // Asked again on each call, since the character may have died or left since it was bound; the
    // stored pointer is not followed before this test.
    if (!world || !m_boundCharacter.object || !world->IsObjectAlive(m_boundCharacter))
        return nullptr;
    // The cast holds because SetBoundCharacter, which accepts only a Character, is the one place
    // that stores an object here.
    return static_cast<Character*>(m_boundCharacter.object);
}

void HUDPage::Update(float dt)
{
    if (Character* character = GetLiveCharacter())
    {
        UpdateItemDisplays(*character);
        UpdateMeters(*character);
    }
    // Landmarks and the page's own elements go on updating without a living character.
    m_landmarks.Update();
    UIPage::Update(dt);
}

void HUDPage::UpdateItemDisplays(Character& character)
{
    Inventory* inventory = character.GetInventory();
    ShowItem(m_primary, GetDisplayedPrimaryItem(character));
    ShowItem(m_secondary, GetDisplayedSecondaryItem(character));
    for (int32_t i = 0; i < PocketCount; ++i)
        ShowItem(m_pockets[i], inventory ? inventory->GetQuickSlot(i) : nullptr);
}

// Tests the helm first, then the gun, then falls back to the held item. A control panel on a grid
// that is not an airship counts as no helm. Once a helm or gun is recognised, its ammunition
// lookup is final: with none in the inventory the result is null and the slot is empty, not filled
// with the held item.
const InventoryItem* HUDPage::GetDisplayedPrimaryItem(const Character& character)
{
    const Inventory* inventory = character.GetInventory();
    if (!inventory)
        return nullptr;
    // At the helm the ship's guns fire the pilot's minigun ammunition.
    if (character.GetMovementState() == CharacterState_AtControlPanel &&
        character.GetControlPanelHandle().IsValid(character.GetWorld()) &&
        dynamic_cast<const Airship*>(character.GetControlPanelHandle().grid))
        return inventory->FindItem(L"MinigunAmmo");
    // At a gun, the gun's own ammunition.
    if (character.GetMovementState() == CharacterState_AtArtillery &&
        character.GetArtilleryHandle().IsValid(character.GetWorld()))
    {
        // The handle can be valid and still lead to something other than a gun; the cast then
        // gives null and the held item is shown.
        const ArtilleryShipComponent* gun =
            dynamic_cast<const ArtilleryShipComponent*>(character.GetArtilleryHandle().placeable);
        if (gun)
            return inventory->FindItem(gun->GetAmmunitionName());
    }
    return inventory->GetPrimaryItem();
}

const InventoryItem* HUDPage::GetDisplayedSecondaryItem(const Character& character)
{
    const Inventory* inventory = character.GetInventory();
    if (!inventory)
        return nullptr;
    // Decided apart from the primary slot, which goes by movement state and handles, so the two
    // can differ.
    if (character.GetControlledAirship())
        return inventory->FindItem(L"ArtilleryAmmo");
    return inventory->GetSecondaryItem();
}

void HUDPage::ShowItem(ItemDisplay& display, const InventoryItem* item)
{
    if (!display.slot || !display.icon)
        return;
    if (!item)
    {
        display.icon->SetVisible(false);
        if (display.count)
            display.count->SetVisible(false);
        // Zero makes the next visible count write its text again. The painted picture is left on
        // record, so the same item coming back needs no new painting.
        display.shownCount = 0;
        return;
    }
    display.icon->SetVisible(true);
    // The picture depends on the item's icon and its two colours alone: painting it costs a
    // texture lookup, so it is done only when one of them changes.
    const InventorySetupInfo& setup = item->GetSetupInfo();
    // The painted flag is needed for the first item: an empty icon file with both colours 0 would
    // match a fresh record and never be painted.
    if (!display.painted || display.iconFile != setup.inventoryIconFile ||
        display.primaryColour != setup.iconPrimaryColor || display.secondaryColour != setup.iconSecondaryColor)
    {
        SetHudIconImage(display.icon, item);
        ++m_iconPaintCount;
        display.painted = true;
        display.iconFile = setup.inventoryIconFile;
        display.primaryColour = setup.iconPrimaryColor;
        display.secondaryColour = setup.iconSecondaryColor;
    }
    if (!display.count)
        return;
    const int32_t count = item->GetAvailableCount();
    // A single item shows no number. Going from 5 to 1 hides the label and resets the record;
    // going back to 5 then writes the text again.
    if (count <= 1)
    {
        display.count->SetVisible(false);
        display.shownCount = 0;
        return;
    }
    display.count->SetVisible(true);
    if (count != display.shownCount)
    {
        display.count->SetText(FormatWide(L"%i", count));
        display.shownCount = count;
    }
}

void HUDPage::UpdateMeters(Character& character)
{
    // A maximum of zero would divide by zero, so the bar keeps its last value instead.
    if (m_lifeMeter && character.GetMaxHealth() > 0.0f)
        m_lifeMeter->SetProgress(character.GetHealth() / character.GetMaxHealth(), 1);
    if (!m_airMeter || !m_airMeterBase)
        return;
    // A creature with no air to lose counts as full.
    const float fraction =
        character.GetMaxAirSupply() > 0.0f ? character.GetAirSupply() / character.GetMaxAirSupply() : 1.0f;
    // Out of gas, 100 of 100 hides the meter and 50 of 100 shows it; in gas it is shown even when
    // full.
    if (!character.IsInGas() && fraction >= FullAirFraction)
    {
        m_airMeterBase->SetVisible(false);
        return;
    }
    m_airMeterBase->SetVisible(true);
    // A fraction outside this range, such as 110 of 100 while in gas, leaves the meter visible
    // with the bar as it was.
    if (fraction >= 0.0f && fraction <= 1.0f)
        m_airMeter->SetProgress(fraction, 3);
}

void HUDPage::SetHudIconImage(UIImage* icon, const InventoryItem* item)
{
    Sprite* sprite = icon ? icon->GetSprite() : nullptr;
    if (!sprite || !item)
        return;
    const InventorySetupInfo& setup = item->GetSetupInfo();
    // These settings apply only when the picture has to be loaded; one that is found keeps the
    // settings it was loaded with.
    TextureDescription description(setup.inventoryIconFile);
    description.minFilter = TextureFilter::LinearMipmapLinear;
    description.magFilter = TextureFilter::Linear;
    description.wrapS = TextureWrap::ClampToEdge;
    description.wrapT = TextureWrap::ClampToEdge;
    description.format = TextureFormat::RGBA;
    description.useMipmapping = true;
    // A picture already loaded for another use (a weapon drawn in the hand, a pickup) is
    // shared as it is rather than loaded again under a second description.
    TextureManager* textures = TextureManager::Find();
    if (Texture* loaded = textures ? textures->FindTexture(setup.inventoryIconFile) : nullptr)
    {
        sprite->SetTextureParameter("uColorMap", loaded);
        // Gives back the lookup's reference, and only after the sprite has been handed the
        // texture, so that it is not the last one dropped too early.
        loaded->RemoveReference();
    }
    else
        sprite->SetColorMap(description);
    if (BoolParameter* colorize = sprite->GetParameter<BoolParameter>("uColorize"))
        colorize->SetValue(true);
    ApplyEquipColours(setup.iconPrimaryColor, sprite, setup.iconSecondaryColor);
}

void HUDPage::OnShow(int32_t width, int32_t height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Only the height counts. With a base height of 1080, a window 720 tall gives 0.667, so a
    // section 300 wide is drawn 200 wide; 1440 gives 1.33, cut to 1 below.
    float scale = m_screenBaseSize.y != 0.0f ? h / m_screenBaseSize.y : 1.0f;
    if (scale > 1.0f)
        scale = 1.0f;
    if (m_leftSection)
    {
        const Vector2 size(m_leftSectionBaseSize.x * scale, m_leftSectionBaseSize.y * scale);
        // Positions are measured from the window's centre and name the section's centre. In a 1280
        // by 720 window a section of 200 by 100 after scaling goes to (100 - 640, 50 - 360) =
        // (-540, -310), which puts its edges on the left and bottom borders.
        PlaceSection(m_leftSection, scale, size.x * 0.5f - w * 0.5f, size.y * 0.5f - h * 0.5f);
    }
    if (m_rightSection)
    {
        const Vector2 size(m_rightSectionBaseSize.x * scale, m_rightSectionBaseSize.y * scale);
        // The mirror image in x: the same section would go to (540, -310), with its right edge at
        // 640.
        PlaceSection(m_rightSection, scale, w * 0.5f - size.x * 0.5f, size.y * 0.5f - h * 0.5f);
    }
}

void HUDPage::PlaceSection(UIElement* section, float scale, float x, float y)
{
    section->SetLocalScale(Vector2(scale, scale));
    section->SetWorldPosition(Vector3(x, y, 0.0f));
}
