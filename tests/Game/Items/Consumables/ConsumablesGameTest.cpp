// Food, a strength tonic, a recipe book and a helmet used from the action bar of a new game,
// with the game's own catalogue, pages and sounds: the heal floats up and is heard, a full
// player is told so, the tonic raises Strength, the book teaches its set once, and the
// helmet goes onto the model. Frames for people: <build>/Testing/ConsumablesEat.png and
// ConsumablesHelmet.png.

#include "../../UI/MenuProgramFixture.h"

#include "Game/Audio/AudioManager.h"
#include "Game/Audio/AudioSystem.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/ValueDisplayEffect.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Crafting/RecipeSet.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/UI/Hud/InformationPage.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "UI/UILabel.h"

#include <string>

namespace
{
class ConsumablesGameTest : public NewGamePlayTest
{
protected:
    // The catalogue's item of the name, put into the quick slot.
    InventoryItem* IntoQuickSlot(int32_t slot, const wchar_t* name, int32_t count)
    {
        InventoryItem* item = world->GetItemFactory()->CreateItem(name, count);
        EXPECT_NE(nullptr, item) << WideToUtf8(name);
        if (!item)
            return nullptr;
        player->GetInventory()->SetQuickSlot(slot, item);
        return player->GetInventory()->GetQuickSlot(slot);
    }
    // The digit key of a quick slot 0..8, pressed.
    void PressQuickSlot(int32_t slot)
    {
        const std::string key(1, static_cast<char>('1' + slot));
        Press(key.c_str());
    }
    // The information page's text while it is shown; "" otherwise.
    std::wstring Told()
    {
        InformationPage* info = dynamic_cast<InformationPage*>(Page(MainGameSubStates::InformationPagePath));
        if (!info || !info->IsVisible() || !info->GetLabel())
            return std::wstring();
        return info->GetLabel()->GetText();
    }
    // The player's newest floating number; null when none.
    const GameEffectManager::ValueDisplayRecord* Shown() const
    {
        const auto& records = GameEffectManager::GetInstance()->GetValueRecords();
        for (auto record = records.rbegin(); record != records.rend(); ++record)
            if (record->key == player->GetId() && !record->isMoney)
                return &*record;
        return nullptr;
    }
    // Sounds started so far: other sounds of the scene may end in the same frame.
    uint32_t StartedSounds() const { return AudioManager::GetInstance()->GetSystem().GetStartCount(); }
};
} // namespace

TEST_F(ConsumablesGameTest, FoodTonicBookAndHelmetFromTheActionBar)
{
    // Landed in the house.
    Frames(120);
    Inventory& inventory = *player->GetInventory();

    // Food at full health: told, kept.
    InventoryItem* meat = IntoQuickSlot(6, L"RoastMeat", 3);
    ASSERT_NE(nullptr, meat);
    ASSERT_EQ(player->GetMaxHealth(), player->GetHealth());
    PressQuickSlot(6);
    EXPECT_EQ(L"Your hit points are already full.", Told());
    EXPECT_EQ(3, meat->GetCount());

    // Hurt, the player eats: the heal floats up in the healing colour and the drink is heard.
    player->SetHealth(40.0f);
    const uint32_t soundsBefore = StartedSounds();
    PressQuickSlot(6);
    const float heal = 30.0f * player->GetFoodHealthMultiplier();
    EXPECT_FLOAT_EQ(40.0f + heal, player->GetHealth());
    EXPECT_EQ(2, meat->GetCount());
    const GameEffectManager::ValueDisplayRecord* shown = Shown();
    ASSERT_NE(nullptr, shown);
    EXPECT_FLOAT_EQ(-heal, shown->effect->GetTotal());
    EXPECT_EQ(ValueDisplayEffect::HealingDisplay, shown->effect->GetDisplayType());
    EXPECT_GT(StartedSounds(), soundsBefore);
    probe->savePath = TestSupport::BuildDir() + "/Testing/ConsumablesEat.png";
    Frame();

    // The tonic raises Strength for good, with its message.
    const float strength = player->GetTraitHandler().GetBaseStats().strength;
    InventoryItem* tonic = IntoQuickSlot(7, L"StrengthTonic", 1);
    ASSERT_NE(nullptr, tonic);
    PressQuickSlot(7);
    EXPECT_FLOAT_EQ(strength + 5.0f, player->GetTraitHandler().GetBaseStats().strength);
    EXPECT_FLOAT_EQ(strength + 5.0f, player->GetTraitHandler().GetTotalStats().strength);
    EXPECT_EQ(L"Strength Permanently Increased to " + std::to_wstring(static_cast<int>(strength + 5.0f)) + L"!",
              Told());
    EXPECT_EQ(nullptr, inventory.FindItem(L"StrengthTonic"));

    // The book teaches its set once; the second copy stays.
    RecipeSet* ammunition = player->GetRecipeBook()->FindRecipeSet(L"Ammunition");
    ASSERT_NE(nullptr, ammunition);
    ASSERT_TRUE(ammunition->locked);
    InventoryItem* book = IntoQuickSlot(8, L"AmmunitionRecipeBook", 1);
    ASSERT_NE(nullptr, book);
    PressQuickSlot(8);
    EXPECT_FALSE(ammunition->locked);
    EXPECT_EQ(L"You learned a new Recipe:  Ammunition", Told());
    EXPECT_EQ(nullptr, inventory.FindItem(L"AmmunitionRecipeBook"));
    book = IntoQuickSlot(8, L"AmmunitionRecipeBook", 1);
    ASSERT_NE(nullptr, book);
    PressQuickSlot(8);
    EXPECT_EQ(L"You already know this recipe.", Told());
    EXPECT_EQ(book, inventory.FindItem(L"AmmunitionRecipeBook"));

    // The carried helmet, from a quick slot, is worn over the hair.
    InventoryItem* helmet = inventory.FindItem(L"PilotHelmet");
    ASSERT_NE(nullptr, helmet);
    ASSERT_NE(nullptr, player->GetModel());
    Anim2DModelSegment* hair = player->GetModel()->GetTorso()->GetSegment(L"Hair");
    ASSERT_NE(nullptr, hair);
    ASSERT_FALSE(hair->GetTextures().empty());
    const Texture* ownHair = hair->GetTextures()[0].color;
    inventory.SetQuickSlot(2, helmet);
    PressQuickSlot(2);
    EXPECT_EQ(helmet, inventory.GetEquipment().at(EquipLocation_Helmet));
    ASSERT_FALSE(hair->GetTextures().empty());
    EXPECT_NE(ownHair, hair->GetTextures()[0].color);
    EXPECT_EQ(helmet->GetEquipInfo()->GetPrimaryColour(player->GetModel()).x, hair->GetPrimaryColor().x);
    EXPECT_EQ(1, helmet->GetCount());
    Frames(2);
    probe->savePath = TestSupport::BuildDir() + "/Testing/ConsumablesHelmet.png";
    Frame();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
