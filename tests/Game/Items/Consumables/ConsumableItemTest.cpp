// Food, drink and potions used by the player: what each restores, cures or raises, what the
// player is told, the floating numbers, the statistics, when a unit is used up, the
// tooltip, and copies.

#include "ConsumablesTestSupport.h"

#include "Core/WideFormat.h"
#include "Game/GameEffects/ValueDisplayEffect.h"
#include "Game/GameObject/Character/Traits/CharacterStats.h"
#include "Game/Items/Consumables/ConsumableItem.h"
#include "Game/Items/Inventory.h"

#include <memory>
#include <string>

namespace
{
using ConsumablesTestSupport::Consumable;

// Each test loads this catalogue with MakeWorld, gets a character from NewPlayer and an item from
// Make, and then uses the item through QuickUse or a quick slot. The effects are read back from
// several places: the character's health, air, effects and stats, the recorded messages, the heals
// passed to the statistics, and the floating number shown for that character. MakeWorld comes
// first in every test, since the items are made by their names in the catalogue. QuickUse returns
// true when the last unit has been used up, so most uses here start with two units and expect
// false.
const std::string Catalogue =
    Consumable("Bread", "healthRestoreAmount = 20, isFood = true, achievementType = 'NONMEAT'") +
    Consumable("Salve", "healthRestoreAmount = 20") +
    Consumable("Elixir", "healthRestoreAmount = 50, clearCharacterEffects = true") +
    Consumable("Antidote", "clearCharacterEffects = true") + Consumable("AirFlask", "airRestoreAmount = 1.5") +
    Consumable("Tonic", "permanentStrengthIncrease = 10") +
    Consumable("DoubleTonic", "permanentStrengthIncrease = 5, permanentAgilityIncrease = 5") +
    Consumable("WiseTonic", "permanentHealthIncrease = 3, permanentIntelligenceIncrease = 2.9") +
    Consumable("Nothing", "");

// Adds nothing to its base; it gives these tests a suite name of their own.
class ConsumableItemTest : public ConsumablesTest
{
};
} // namespace

TEST_F(ConsumableItemTest, HitPointsAirAndTheCureAreRestoredOnlyWhereNeeded)
{
    MakeWorld(Catalogue);
    struct Case
    {
        const char* what;
        const wchar_t* item;
        float health;
        float air;
        bool poisoned;
        // After the use.
        bool used;
        float healthAfter;
        float airAfter;
        bool poisonedAfter;
        // All messages of one use in a single string, joined with " | " when there are several, as
        // in the Elixir case where both health and cure have nothing to do.
        const wchar_t* told;
        // The floating number: 0 for none; the cure mark shows no number.
        float shown;
        bool mark;
    };
    // Amounts given to the player are shown as negative numbers. Bread at 50 health heals 20 x 1.5
    // = 30, giving 80 and -30. At 95 the health stops at 100, but the number is still -30 and not
    // -5. An item counts as used when at least one of its effects did something, so a message
    // saying that one part was not needed can go together with a spent unit.
    const Case cases[] = {
        // Food takes the food multiplier (1.5 here); plain healing does not.
        {"food heals times the multiplier", L"Bread", 50, 3, false, true, 80, 3, false, L"", -30, false},
        {"other healing is plain", L"Salve", 50, 3, false, true, 70, 3, false, L"", -20, false},
        {"healing stops at the maximum and shows what was given", L"Bread", 95, 3, false, true, 100, 3, false, L"",
         -30, false},
        {"full health", L"Bread", 100, 3, false, false, 100, 3, false, L"Your hit points are already full.", 0, false},
        {"the air is filled", L"AirFlask", 100, 1, false, true, 100, 2.5f, false, L"", -1.5f, false},
        {"the air stops at the maximum; the flask's amount is shown", L"AirFlask", 100, 2.5f, false, true, 100, 3,
         false, L"", -1.5f, false},
        {"full air", L"AirFlask", 100, 3, false, false, 100, 3, false, L"Your air supply is already full.", 0, false},
        {"the cure", L"Antidote", 100, 3, true, true, 100, 3, false, L"", ConsumableItem::CureMarkValue, true},
        {"nothing to cure", L"Antidote", 100, 3, false, false, 100, 3, false,
         L"You don't need to use an antidote right now.", 0, false},
        {"a healing cure with nothing to do", L"Elixir", 100, 3, false, false, 100, 3, false,
         L"Your hit points are already full. | You don't need to use an antidote right now.", 0, false},
        {"a healing cure that cures", L"Elixir", 100, 3, true, true, 100, 3, false,
         L"Your hit points are already full.", ConsumableItem::CureMarkValue, true},
        // The heal was given: the unit is used even with nothing to cure.
        {"a healing cure that heals", L"Elixir", 40, 3, false, true, 90, 3, false,
         L"You don't need to use an antidote right now.", -50, false},
        {"an item that does nothing", L"Nothing", 50, 1, true, false, 50, 1, true, L"", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The loop does not clear the messages or the heals itself, yet the checks below expect
        // those of the current case alone, so they count on each round beginning with empty
        // records.
        PlayerCharacter* player = NewPlayer();
        ASSERT_NE(nullptr, player);
        // Set in all cases, also for items that are not food: Salve restoring exactly 20 shows
        // that the multiplier is left out for them.
        player->SetFoodHealthMultiplier(1.5f);
        // The maximum of 100 here and the air maximum of 3 below are what "full" means in the
        // table.
        player->SetMaxHealth(100.0f);
        player->SetHealth(c.health);
        player->SetMaxAirSupply(3.0f);
        player->SetAirSupply(c.air);
        if (c.poisoned)
            player->GetEffects().AddEffect(LightPoisonEffect);
        // Confirms the starting state. If the poison had not taken hold, the cure cases would pass
        // or fail for the wrong reason.
        ASSERT_EQ(c.poisoned, !player->GetEffects().IsEmpty());

        // Two units, so that a successful use leaves one. The difference between 1 and 2 is how
        // the test sees whether a unit was spent.
        std::unique_ptr<InventoryItem> item(Make(c.item, 2));
        ASSERT_NE(nullptr, item);
        EXPECT_FALSE(item->QuickUse(player));
        EXPECT_EQ(c.used ? 1 : 2, item->GetCount());
        EXPECT_FLOAT_EQ(c.healthAfter, player->GetHealth());
        EXPECT_FLOAT_EQ(c.airAfter, player->GetAirSupply());
        EXPECT_EQ(c.poisonedAfter, !player->GetEffects().IsEmpty());
        EXPECT_EQ(c.told, messages.Texts());
        for (const auto& message : messages.shown)
        {
            // The two kinds of message stay on screen for their own times. They are told apart by
            // a word in the text, so rewording the antidote message means changing this search as
            // well.
            const bool cure = message.first.find(L"antidote") != std::wstring::npos;
            EXPECT_EQ(cure ? ConsumableItem::AntidoteMessageSeconds : ConsumableItem::FullMessageSeconds,
                      message.second);
        }
        // Null when no number is shown for this player; hence the assertion below before the
        // record is read.
        const GameEffectManager::ValueDisplayRecord* shown = ShownFor(player);
        if (c.shown == 0.0f)
        {
            EXPECT_EQ(nullptr, shown);
        }
        else
        {
            ASSERT_NE(nullptr, shown) << ReadErrorLog();
            // For a cure the total is the marker CureMarkValue and not an amount, and hasCell is
            // what distinguishes the mark from an ordinary number.
            EXPECT_FLOAT_EQ(c.shown, shown->effect->GetTotal());
            EXPECT_EQ(c.mark, shown->hasCell);
            EXPECT_EQ(ValueDisplayEffect::HealingDisplay, shown->effect->GetDisplayType());
        }
        // Heals of the player at the controls go to the statistics, as given.
        const bool healed = c.healthAfter > c.health;
        // Taken from the change in health, so filling the air or curing poison must not add a
        // heal. The assertion also protects the access to heals[0] below.
        ASSERT_EQ(healed ? 1u : 0u, statistics.heals.size());
        if (healed)
        {
            // The statistics hold the positive amount: a shown -30 is recorded as 30, also where
            // the maximum cut the actual gain from 30 to 5.
            EXPECT_FLOAT_EQ(-c.shown, statistics.heals[0]);
        }
        EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
    }
}

TEST_F(ConsumableItemTest, AHealOfAnotherCharacterIsNotCountedAsThePlayers)
{
    MakeWorld(Catalogue);
    PlayerCharacter* first = NewPlayer();
    // The argument makes this a character whose heals are not recorded, unlike those of the first
    // one.
    PlayerCharacter* second = NewPlayer(true);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // One item serves both characters, one unit each: the character healed is the one passed to
    // QuickUse.
    std::unique_ptr<InventoryItem> salve(Make(L"Salve", 2));
    for (PlayerCharacter* player : {second, first})
        player->SetHealth(10.0f);
    // The second character goes first, so that the list must still be empty afterwards. With the
    // order reversed, the first character's heal would already be in it.
    salve->QuickUse(second);
    EXPECT_FLOAT_EQ(30.0f, second->GetHealth());
    EXPECT_TRUE(statistics.heals.empty());
    salve->QuickUse(first);
    EXPECT_FLOAT_EQ(30.0f, first->GetHealth());
    ASSERT_EQ(1u, statistics.heals.size());
    EXPECT_FLOAT_EQ(20.0f, statistics.heals[0]);
}

TEST_F(ConsumableItemTest, PermanentIncreasesRaiseTheBaseStatsUpToTheLimit)
{
    MakeWorld(Catalogue);
    struct Use
    {
        const wchar_t* item;
        bool used;
        const wchar_t* told;
    };
    struct Case
    {
        const char* what;
        float strength;
        float agility;
        // Run in order on the same player, each with a newly made item, so a later use starts from
        // the stats the earlier one left.
        std::vector<Use> uses;
        float strengthAfter;
        float agilityAfter;
    };
    // The limit is 100: 95 + 10 stops there, and the next Tonic finds nothing to raise and is
    // kept. DoubleTonic with strength at 100 and agility at 50 is still spent, because agility
    // rises to 55. The results for the stats come as lines of one message, not as separate
    // messages.
    const Case cases[] = {
        {"up to the limit, then no more", 95, 0,
         {{L"Tonic", true, L"Strength Permanently Increased to 100!"},
          {L"Tonic", false, L"Strength already maxed out!"}},
         100, 0},
        {"two stats, two lines", 10, 20,
         {{L"DoubleTonic", true, L"Strength Permanently Increased to 15!\nAgility Permanently Increased to 25!"}},
         15, 25},
        {"one stat maxed, the other raised", 100, 50,
         {{L"DoubleTonic", true, L"Strength already maxed out!\nAgility Permanently Increased to 55!"}}, 100, 55},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerCharacter* player = NewPlayer();
        ASSERT_NE(nullptr, player);
        // A copy is changed and written back, so the stats not named in the case keep the values
        // of a new player. The total is then recalculated from this base before the first use.
        CharacterStats base = player->GetTraitHandler().GetBaseStats();
        base.strength = c.strength;
        base.agility = c.agility;
        player->GetTraitHandler().SetBaseStats(base);
        player->GetTraitHandler().RecalculateStats();
        for (const Use& use : c.uses)
        {
            // The uses of one case share a player, so the message of the previous use has to go
            // before exactly one is expected again.
            messages.shown.clear();
            std::unique_ptr<InventoryItem> item(Make(use.item, 2));
            ASSERT_NE(nullptr, item);
            item->QuickUse(player);
            EXPECT_EQ(use.used ? 1 : 2, item->GetCount()) << WideToUtf8(use.item);
            ASSERT_EQ(1u, messages.shown.size());
            EXPECT_EQ(use.told, messages.shown[0].first);
            EXPECT_EQ(ConsumableItem::StatMessageSeconds, messages.shown[0].second);
        }
        EXPECT_FLOAT_EQ(c.strengthAfter, player->GetTraitHandler().GetBaseStats().strength);
        EXPECT_FLOAT_EQ(c.agilityAfter, player->GetTraitHandler().GetBaseStats().agility);
        // The stats were recalculated from the new base.
        EXPECT_FLOAT_EQ(c.strengthAfter, player->GetTraitHandler().GetTotalStats().strength);
        // No floating number for a stat.
        EXPECT_EQ(nullptr, ShownFor(player));
    }

    // Vitality and Wisdom are the health and intelligence stats; the line shows the new
    // value truncated.
    PlayerCharacter* player = NewPlayer();
    ASSERT_NE(nullptr, player);
    // With a single unit the use returns true. The item object itself remains, and the unique_ptr
    // deletes it, so QuickUse must not do so.
    std::unique_ptr<InventoryItem> wise(Make(L"WiseTonic", 1));
    EXPECT_TRUE(wise->QuickUse(player));
    ASSERT_EQ(1u, messages.shown.size());
    // The text shows 2 for an intelligence of 2.9, while the stored stat keeps its fraction, as
    // the last check shows. Both results equal the increases themselves, so they also rely on a
    // new player starting with 0 in these stats.
    EXPECT_EQ(L"Vitality Permanently Increased to 3!\nWisdom Permanently Increased to 2!", messages.shown[0].first);
    EXPECT_FLOAT_EQ(3.0f, player->GetTraitHandler().GetBaseStats().health);
    EXPECT_FLOAT_EQ(2.9f, player->GetTraitHandler().GetBaseStats().intelligence);
}

TEST_F(ConsumableItemTest, TheLastUnitLeavesTheInventory)
{
    MakeWorld(Catalogue);
    PlayerCharacter* player = NewPlayer();
    ASSERT_NE(nullptr, player);
    Inventory& inventory = *player->GetInventory();
    // Low enough for two full heals: 10 + 20 + 20 = 50. At full health the units would not be
    // spent.
    player->SetHealth(10.0f);
    inventory.SetQuickSlot(4, Make(L"Salve", 2));
    // Fetched back from the slot, so the comparison below is with the item the inventory really
    // holds there.
    InventoryItem* salve = inventory.GetQuickSlot(4);
    ASSERT_NE(nullptr, salve);

    inventory.UseQuickSlot(4, EquipLocation_PrimaryItem, true);
    EXPECT_EQ(salve, inventory.FindItem(L"Salve"));
    EXPECT_EQ(1, salve->GetCount());
    inventory.UseQuickSlot(4, EquipLocation_PrimaryItem, true);
    EXPECT_FLOAT_EQ(50.0f, player->GetHealth());
    // Looked up by name and by slot from here on. The pointer salve must not be read any more,
    // since the item has left the inventory and may no longer exist.
    EXPECT_EQ(nullptr, inventory.FindItem(L"Salve"));
    EXPECT_EQ(nullptr, inventory.GetQuickSlot(4));

    // A use that does nothing keeps the last unit.
    player->SetHealth(player->GetMaxHealth());
    // The slot was emptied by the last use, so a new single unit is put in, this time with the
    // health already full.
    inventory.SetQuickSlot(4, Make(L"Salve", 1));
    inventory.UseQuickSlot(4, EquipLocation_PrimaryItem, true);
    ASSERT_NE(nullptr, inventory.FindItem(L"Salve"));
    EXPECT_EQ(1, inventory.FindItem(L"Salve")->GetCount());

    // Nobody to use it: nothing happens.
    std::unique_ptr<InventoryItem> bread(Make(L"Bread", 1));
    EXPECT_FALSE(bread->QuickUse(nullptr));
    EXPECT_EQ(1, bread->GetCount());
}

TEST_F(ConsumableItemTest, TheTooltipListsTheRestoresAndIncreasesOnly)
{
    // Feast has every kind of effect at once, to show which of them get a line. Huge holds an
    // amount far beyond the range of an int.
    MakeWorld(Catalogue + Consumable("Feast", "healthRestoreAmount = 20.9, isFood = true, "
                                              "permanentHealthIncrease = 1, permanentStrengthIncrease = 2, "
                                              "permanentAgilityIncrease = 3, permanentIntelligenceIncrease = 4, "
                                              "airRestoreAmount = 5, clearCharacterEffects = true") +
              Consumable("Huge", "healthRestoreAmount = 1e30"));
    const std::wstring base = L"\nBuy Price: 10\nSell Price: 4\nWeight: 0.5";
    struct Case
    {
        const wchar_t* item;
        std::wstring tooltip;
    };
    // Amounts are truncated, so 20.9 is listed as 20, and the food multiplier plays no part. The
    // air and the cure of Feast add no line; an item with nothing else gets just the line break.
    // Converting 1e30 straight to an int is undefined in C++, so the amount has to be limited
    // first, here to 2147483647.
    const Case cases[] = {
        {L"Feast", base + L"\n\nRestores Hit Points:  20\nPermanent Increase to Vitality:  1"
                          L"\nPermanent Increase to Strength:  2\nPermanent Increase to Agility:  3"
                          L"\nPermanent Increase to Wisdom:  4"},
        {L"AirFlask", base + L"\n"},
        {L"Antidote", base + L"\n"},
        {L"Huge", base + L"\n\nRestores Hit Points:  2147483647"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<InventoryItem> item(Make(c.item, 1));
        ASSERT_NE(nullptr, item);
        std::wstring text;
        item->AppendTooltip(text);
        EXPECT_EQ(c.tooltip, text) << WideToUtf8(c.item);
    }
}

TEST_F(ConsumableItemTest, ACopyKeepsTheRecordAndTheCount)
{
    MakeWorld(Catalogue);
    std::unique_ptr<InventoryItem> bread(Make(L"Bread", 7));
    // The original and the copy have separate owners, so Clone must return a new object: handing
    // back the same one would delete it twice.
    std::unique_ptr<InventoryItem> copy(bread->Clone());
    const ConsumableItem* food = dynamic_cast<const ConsumableItem*>(copy.get());
    ASSERT_NE(nullptr, food);
    EXPECT_EQ(7, food->GetCount());
    EXPECT_EQ(L"Bread", food->GetName());
    // The amount in the record is the plain 20 from the catalogue. The food multiplier belongs to
    // the character and is applied at the time of use.
    EXPECT_FLOAT_EQ(20.0f, food->GetConsumableSetup().healthRestoreAmount);
    EXPECT_TRUE(food->GetConsumableSetup().isFood);
    EXPECT_TRUE(food->GetConsumableSetup().isNonMeat);
    EXPECT_EQ(3, food->GetSetupInfo().inventoryFilter);

    // One the catalogue no longer holds is copied all the same.
    ConsumableItemSetupInfo record;
    record.airRestoreAmount = 2.0f;
    // Built directly from a record under a name that Catalogue does not contain, so the clone can
    // get its 2.0 of air only from the item itself and not by looking up the name.
    ConsumableItem stray(L"Pear", InventorySetupInfo(), record);
    std::unique_ptr<InventoryItem> strayCopy(stray.Clone());
    ASSERT_NE(nullptr, dynamic_cast<ConsumableItem*>(strayCopy.get()));
    EXPECT_FLOAT_EQ(2.0f, static_cast<ConsumableItem*>(strayCopy.get())->GetConsumableSetup().airRestoreAmount);
}
