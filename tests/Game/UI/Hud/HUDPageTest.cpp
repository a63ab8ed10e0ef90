// The HUD over a character of a test world: the corner sections' layout, the life and air
// meters, the held items with their counts and the pockets, the painting of icons, and
// what the page does once its character is gone.

#include "../../GameObject/Ship/ArtilleryTestFiles.h"
#include "HudTestFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/UsableItem.h"
#include "Game/Items/InventoryItem.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/UI/Hud/HUDPage.h"
#include "FrameCapture.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/RenderTestHooks.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Sprite.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIProgressBar.h"

#include <cmath>

namespace
{
const char* const HudPath = "../Data/UI/Pages/HUDPage.lua";
} // namespace

class HUDPageTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        if (HasFatalFailure())
            return;
        hud = Page<HUDPage>(HudPath);
        ASSERT_NE(nullptr, hud);
        hud->SetBoundCharacter(player->GetId(), player);
        ASSERT_NE(nullptr, player->GetInventory());
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }

    UIImage* IconOf(const wchar_t* slot)
    {
        UIElement* element = hud->FindElement(slot, true);
        return element ? element->FindElementT<UIImage>(L"EquipIconImage", true) : nullptr;
    }

    // A plain item with a picture of the front end for its icon.
    static InventoryItem* MakeItem(const wchar_t* name, int32_t primaryColour, int32_t secondaryColour)
    {
        InventorySetupInfo setup;
        setup.inventoryIconFile = L"../Data/UI/Textures/CheckBoxChecked.tga";
        setup.iconPrimaryColor = primaryColour;
        setup.iconSecondaryColor = secondaryColour;
        InventoryItem* item = ENGINE_NEW InventoryItem(name, setup);
        EXPECT_NE(nullptr, item);
        return item;
    }

    HUDPage* hud = nullptr;
};

// s = H / 1080, never above 1; each section keeps to its bottom corner at its base size
// times s.
TEST_F(HUDPageTest, SectionsKeepToTheBottomCornersAndShrinkWithALowWindow)
{
    const Vector2 base = hud->GetScreenBaseSize();
    ASSERT_FLOAT_EQ(1080.0f, base.y);
    struct Case
    {
        int32_t width, height;
        float scale;
    };
    const Case cases[] = {
        {1920, 1080, 1.0f}, {1366, 768, 768.0f / 1080.0f}, {800, 600, 600.0f / 1080.0f}, {1280, 1440, 1.0f}};
    UIElement* left = hud->FindElement(L"HudLeftSection", true);
    UIElement* right = hud->FindElement(L"HudRightSection", true);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, right);
    for (const Case& c : cases)
    {
        hud->OnShow(c.width, c.height);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const Vector2 leftSize = hud->GetLeftSectionBaseSize() * c.scale;
        const Vector2 rightSize = hud->GetRightSectionBaseSize() * c.scale;
        const Vector3 leftAt = left->GetWorldPosition(), rightAt = right->GetWorldPosition();
        EXPECT_NEAR(leftSize.x / 2 - w / 2, leftAt.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(leftSize.y / 2 - h / 2, leftAt.y, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(w / 2 - rightSize.x / 2, rightAt.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(rightSize.y / 2 - h / 2, rightAt.y, 1e-3f) << c.width << "x" << c.height;
        for (UIElement* section : {left, right})
        {
            EXPECT_NEAR(c.scale, section->GetLocalScale().x, 1e-6f) << c.width << "x" << c.height;
            EXPECT_NEAR(c.scale, section->GetWorldMatrix().m[5], 1e-6f) << c.width << "x" << c.height;
        }
    }
}

// The air meter's base shows while the character stands in gas or lacks air; a full
// supply out of gas (from 0.999999 on) hides it. The meter's end v follows the fraction.
TEST_F(HUDPageTest, AirMeterShowsInGasOrWhileAirIsShort)
{
    UIElement* base = hud->FindElement(L"AirMeterBase", true);
    UIProgressBar* meter = hud->FindElementT<UIProgressBar>(L"AirMeter", true);
    ASSERT_NE(nullptr, base);
    ASSERT_NE(nullptr, meter);
    ASSERT_GT(player->GetMaxAirSupply(), 0.0f);
    struct Case
    {
        float fraction;
        bool inGas;
        bool shown;
    };
    const Case cases[] = {
        {1.0f, false, false}, {0.999999f, false, false}, {0.9999f, false, true}, {0.25f, false, true},
        {1.0f, true, true},   {0.999999f, true, true},   {0.5f, true, true},     {0.0f, true, true},
    };
    for (const Case& c : cases)
    {
        PutPlayerInGas(c.inGas ? 1.0f : 0.0f);
        ASSERT_EQ(c.inGas, player->IsInGas());
        player->SetAirSupply(c.fraction * player->GetMaxAirSupply());
        meter->SetProgress(0.75f, 3);
        hud->Update(Dt);
        EXPECT_EQ(c.shown, base->IsVisible()) << c.fraction << (c.inGas ? " in gas" : "");
        // A hidden base leaves the meter as it was.
        EXPECT_NEAR(c.shown ? c.fraction : 0.75f, meter->GetCurrentEndUV().y, 1e-5f)
            << c.fraction << (c.inGas ? " in gas" : "");
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The life meter's end u is health over the maximum.
TEST_F(HUDPageTest, LifeMeterFollowsHealth)
{
    UIProgressBar* life = hud->FindElementT<UIProgressBar>(L"LifeMeter", true);
    ASSERT_NE(nullptr, life);
    for (float fraction : {1.0f, 0.4f, 0.05f})
    {
        player->SetHealth(fraction * player->GetMaxHealth());
        hud->Update(Dt);
        EXPECT_NEAR(fraction, life->GetCurrentEndUV().x, 1e-5f);
    }
}

// The meter is drawn as far as it is filled: full health lights it along its length, and
// at no health nothing of it shows (its shader gets a range past both edges then).
TEST_F(HUDPageTest, TheLifeMeterDrawsAsFarAsItIsFilledAndNothingWhenEmpty)
{
    UIProgressBar* life = hud->FindElementT<UIProgressBar>(L"LifeMeter", true);
    ASSERT_NE(nullptr, life);
    ui->ShowPage(HudPath);
    auto litAlongTheMeter = [&]() {
        ui->Update(Dt);
        RenderGL::Test::Clear(0.0f, 0.0f, 0.0f, 0.0f);
        Renderer::GetInstance()->Update(0.0f);
        const Vector3 at = life->GetWorldPosition();
        int lit = 0;
        // Eight probes along the middle of the meter (360 wide as designed, about 150 in this
        // window), none on its centre.
        for (int k = -4; k <= 4; ++k)
        {
            if (k == 0)
                continue;
            const std::vector<int> pixel = TestSupport::ReadPixel(static_cast<int>(std::lround(at.x + 15.0f * k + Width / 2)),
                                                                  static_cast<int>(std::lround(at.y + Height / 2)));
            if (pixel[0] > 100)
                ++lit;
        }
        return lit;
    };
    player->SetHealth(player->GetMaxHealth());
    EXPECT_EQ(8, litAlongTheMeter());
    player->SetHealth(0.5f * player->GetMaxHealth());
    EXPECT_EQ(4, litAlongTheMeter());
    player->SetHealth(0.0f);
    EXPECT_EQ(0, litAlongTheMeter());
}

// Held items: the icon shows with the item; the count label only from two on, with the
// count. Pockets show the quick slots' items and hide empty ones.
TEST_F(HUDPageTest, HeldItemsShowTheirCountsFromTwoAndPocketsTheirItems)
{
    Inventory* inventory = player->GetInventory();
    // A stack in the hand (a hand weapon, the fists included, counts as one whatever its
    // stack).
    InventorySetupInfo setup;
    setup.inventoryIconFile = L"../Data/UI/Textures/CheckBoxChecked.tga";
    UsableItem* flares = ENGINE_NEW UsableItem(L"HudTestFlares", setup);
    ASSERT_NE(nullptr, flares);
    InventoryItem* added = flares;
    inventory->AddItem(added);
    inventory->EquipItemAt(flares, EquipLocation_PrimaryItem);
    InventoryItem* primary = inventory->GetPrimaryItem();
    ASSERT_EQ(flares, primary);
    UILabel* count = hud->FindElementT<UILabel>(L"PrimaryEquipSlotCount", true);
    ASSERT_NE(nullptr, count);
    struct Case
    {
        int32_t count;
        bool shown;
        const wchar_t* text;
    };
    const Case cases[] = {{1, false, L""}, {2, true, L"2"}, {7, true, L"7"}, {1, false, L""}, {0, false, L""}};
    for (const Case& c : cases)
    {
        primary->SetCount(c.count);
        hud->Update(Dt);
        EXPECT_TRUE(IconOf(L"PrimaryItem")->IsVisible());
        EXPECT_EQ(c.shown, count->IsVisible()) << c.count;
        if (c.shown)
        {
            EXPECT_EQ(std::wstring(c.text), count->GetText()) << c.count;
        }
    }
    primary->SetCount(1);

    for (int32_t i = 0; i < Inventory::QuickSlotCount; ++i)
    {
        const std::wstring pocket = L"Pocket" + std::to_wstring(i + 1);
        EXPECT_EQ(inventory->GetQuickSlot(i) != nullptr, IconOf(pocket.c_str())->IsVisible()) << i;
    }
    InventoryItem* first = MakeItem(L"HudTestRope", 0, 0);
    ASSERT_NE(nullptr, first);
    inventory->SetQuickSlot(0, first);
    hud->Update(Dt);
    EXPECT_TRUE(IconOf(L"Pocket1")->IsVisible());
    inventory->ClearQuickSlot(0);
    hud->Update(Dt);
    EXPECT_FALSE(IconOf(L"Pocket1")->IsVisible());
    inventory->SetQuickSlot(0, first);
    hud->Update(Dt);
    EXPECT_TRUE(IconOf(L"Pocket1")->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// An icon is painted when its item first shows and again only when the shown item's icon
// or colours change: a steady frame paints nothing. The paint colorizes the picture with
// the item's two icon colours.
TEST_F(HUDPageTest, IconsArePaintedOnlyWhenTheShownItemChanges)
{
    Inventory* inventory = player->GetInventory();
    InventoryItem* rope = MakeItem(L"HudTestRope", 0, 0);
    ASSERT_NE(nullptr, rope);
    inventory->SetQuickSlot(0, rope);
    hud->Update(Dt);
    const uint32_t first = hud->GetIconPaintCount();
    EXPECT_GT(first, 0u);
    for (int i = 0; i < 30; ++i)
        hud->Update(Dt);
    EXPECT_EQ(first, hud->GetIconPaintCount());

    // Emptied and filled again with the same picture, the pocket is not painted again;
    // another item with the same icon in other colours is.
    inventory->ClearQuickSlot(0);
    hud->Update(Dt);
    inventory->SetQuickSlot(0, rope);
    hud->Update(Dt);
    EXPECT_EQ(first, hud->GetIconPaintCount());
    InventoryItem* other = MakeItem(L"HudTestChain", 0, 1);
    ASSERT_NE(nullptr, other);
    inventory->SetQuickSlot(0, other);
    hud->Update(Dt);
    hud->Update(Dt);
    EXPECT_EQ(first + 1, hud->GetIconPaintCount());
    Sprite* sprite = IconOf(L"Pocket1")->GetSprite();
    ASSERT_NE(nullptr, sprite);
    BoolParameter* colorize = sprite->GetParameter<BoolParameter>("uColorize");
    ASSERT_NE(nullptr, colorize);
    EXPECT_TRUE(colorize->GetValue());
    Vec4Parameter* secondary = sprite->GetParameter<Vec4Parameter>("uSecondaryColor");
    ASSERT_NE(nullptr, secondary);
    const Vector4 expected = GetEquipColourValue(1, GetCustomEquipColour());
    EXPECT_FLOAT_EQ(expected.x, secondary->GetValue().x);
    EXPECT_FLOAT_EQ(expected.w, secondary->GetValue().w);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Once its character is deleted the page reads nothing of it: the meters and icons keep
// what they showed, and nothing is reported.
TEST_F(HUDPageTest, DeletedCharacterLeavesTheDisplayAsItWas)
{
    player->SetHealth(0.5f * player->GetMaxHealth());
    PutPlayerInGas(1.0f);
    player->SetAirSupply(0.5f * player->GetMaxAirSupply());
    hud->Update(Dt);
    UIProgressBar* life = hud->FindElementT<UIProgressBar>(L"LifeMeter", true);
    UIProgressBar* air = hud->FindElementT<UIProgressBar>(L"AirMeter", true);
    ASSERT_NE(nullptr, life);
    ASSERT_NE(nullptr, air);
    const bool pocketShown = IconOf(L"Pocket1")->IsVisible();

    gameWorld->DestroyObject(player);
    gameWorld->ProcessPendingDestruction();
    player = nullptr;
    for (int i = 0; i < 3; ++i)
        hud->Update(Dt);
    EXPECT_NEAR(0.5f, life->GetCurrentEndUV().x, 1e-5f);
    EXPECT_NEAR(0.5f, air->GetCurrentEndUV().y, 1e-5f);
    EXPECT_TRUE(hud->FindElement(L"AirMeterBase", true)->IsVisible());
    EXPECT_EQ(pocketShown, IconOf(L"Pocket1")->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The hand slots of a character at a ship station show ammunition: at an airship's control
// panel "MinigunAmmo" in the primary slot and "ArtilleryAmmo" in the secondary one; at a
// gun, the gun's own ammunition in the primary slot. A panel off any ship, or ammunition
// the character lacks, leaves the usual item or nothing.
TEST_F(HUDPageTest, AtAShipStationTheHandsShowTheStationsAmmunition)
{
    BlueprintMap<GameObject>& types = gameWorld->GetFactory().GetObjectTypes();
    RegisterBlueprint(types, "ShipControlPanel", &CreateBlueprint<GameObject, ControlPanelShipComponent>);
    RegisterBlueprint(types, "ShipArtillery", &CreateBlueprint<GameObject, ArtilleryShipComponent>);
    const std::string placeable = "numCellsX = 1\nnumCellsY = 1\nplacementMap = \"1\"\nisRotatable = false\n"
                                  "isBuildingObject = true\nsprites = {}\nanchorPosition = {0, 0, 0}\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n";
    WriteText("Panel.lua", "objectType = \"ShipControlPanel\"\nname = \"Panel\"\n" + placeable);
    WriteText("Gun.lua", "objectType = \"ShipArtillery\"\nname = \"Gun\"\n" + placeable + ArtilleryTestFiles::GunKeys());
    WriteText("GrenadeGun.lua", "objectType = \"ShipArtillery\"\nname = \"GrenadeGun\"\nusesGrenades = true\n" + placeable +
                                         ArtilleryTestFiles::GunKeys());
    Airship* ship = MakeShip({"..........", "##########"}, Vector3(0.0f, -20.0f, 0.0f));
    BlockGridObject* island = MakeIsland({"......", "######"}, Vector3(30.0f, -20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, island);
    auto place = [&](const char* file, BlockGridObject* grid, int x) {
        const Vector3 origin;
        PlaceableObject* station =
            dynamic_cast<PlaceableObject*>(gameWorld->CreateObject(WidePath(file), &origin, 0.0f));
        EXPECT_NE(nullptr, station) << ReadErrorLog();
        if (!station)
            return station;
        SharedPlaceableInfo info;
        info.hitPoints = 100.0f;
        station->SetSharedInfo(L"Station", info);
        station->PlaceOnGrid(IntVector2(x, 1), Vector2(0.0f, 1.0f), grid, 0.0f, false);
        return station;
    };
    PlaceableObject* shipPanel = place("Panel.lua", ship, 1);
    PlaceableObject* islandPanel = place("Panel.lua", island, 1);
    PlaceableObject* gun = place("Gun.lua", ship, 4);
    PlaceableObject* grenadeGun = place("GrenadeGun.lua", ship, 7);
    ASSERT_TRUE(shipPanel && islandPanel && gun && grenadeGun);

    Inventory* inventory = player->GetInventory();
    const InventoryItem* primary = inventory->GetPrimaryItem();
    const InventoryItem* secondary = inventory->GetSecondaryItem();
    ASSERT_NE(nullptr, primary);
    ASSERT_EQ(nullptr, inventory->FindItem(L"MinigunAmmo"));
    ASSERT_EQ(nullptr, inventory->FindItem(L"ArtilleryAmmo"));

    struct Case
    {
        PlaceableObject* station;
        bool withAmmunition;
        const wchar_t* primary;   // null: the inventory's primary item
        const wchar_t* secondary; // null: the inventory's secondary item
    };
    const wchar_t* const none = L"";
    const Case cases[] = {
        {nullptr, false, nullptr, nullptr},
        {shipPanel, false, none, none},
        {islandPanel, false, nullptr, nullptr},
        {gun, false, none, nullptr},
        {grenadeGun, false, none, nullptr},
        {shipPanel, true, L"MinigunAmmo", L"ArtilleryAmmo"},
        {islandPanel, true, nullptr, nullptr},
        {gun, true, L"MinigunAmmo", nullptr},
        {grenadeGun, true, L"ArtilleryAmmo", nullptr},
        {nullptr, true, nullptr, nullptr},
    };
    UIImage* primaryIcon = IconOf(L"PrimaryItem");
    ASSERT_NE(nullptr, primaryIcon);
    for (const Case& c : cases)
    {
        if (c.withAmmunition && !inventory->FindItem(L"MinigunAmmo"))
        {
            for (const wchar_t* name : {L"MinigunAmmo", L"ArtilleryAmmo"})
            {
                InventoryItem* ammunition = MakeItem(name, 0, 0);
                ASSERT_NE(nullptr, ammunition);
                ammunition->SetCount(20);
                inventory->AddItem(ammunition);
            }
        }
        player->ReleaseControlPanel();
        player->ReleaseArtillery(true);
        player->SetMovementState(CharacterState_OnGround);
        if (c.station)
            c.station->StartInteraction(player);
        hud->Update(Dt);
        SCOPED_TRACE(std::string(c.station ? "at a station" : "free") + (c.withAmmunition ? " with ammunition" : ""));
        const InventoryItem* shownPrimary = HUDPage::GetDisplayedPrimaryItem(*player);
        const InventoryItem* shownSecondary = HUDPage::GetDisplayedSecondaryItem(*player);
        if (!c.primary)
            EXPECT_EQ(primary, shownPrimary);
        else if (!*c.primary)
            EXPECT_EQ(nullptr, shownPrimary);
        else
        {
            ASSERT_NE(nullptr, shownPrimary);
            EXPECT_EQ(std::wstring(c.primary), shownPrimary->GetName());
        }
        if (!c.secondary)
            EXPECT_EQ(secondary, shownSecondary);
        else if (!*c.secondary)
            EXPECT_EQ(nullptr, shownSecondary);
        else
        {
            ASSERT_NE(nullptr, shownSecondary);
            EXPECT_EQ(std::wstring(c.secondary), shownSecondary->GetName());
        }
        // The slot shows what the rule chose.
        EXPECT_EQ(shownPrimary != nullptr, primaryIcon->IsVisible());
    }
    player->ReleaseArtillery(true);
    player->ReleaseControlPanel();
}
