// The character statistics screen on the game's page file: the bars' values and tier
// marks, the tier panel, the status lines, the highlights under the mouse, the weight
// marker, and the screen without a player.

#include "FakePageHost.h"
#include "../Inventory/InventoryUITestSupport.h"

#include "Core/String/StringUtilities.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Creatures/CreatureEffectHandler.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/GameObject/Creatures/DamageCreatureEffect.h"
#include "Game/Items/Inventory.h"
#include "Game/UI/CharacterStats/CharacterStatBar.h"
#include "Game/UI/CharacterStats/CharacterStatsPage.h"
#include "Game/UI/CharacterStats/CharacterWeightBar.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UIProgressBar.h"

#include <functional>

#include <memory>
#include <string>

namespace
{
// Drives the statistics page with a real character and compares what its bars, labels, tier panel
// and weight marker show with worked values. The fixture owns the character and lends it to the
// fake host, from which the shown page gets its player. A test sets the character's statistics
// through Train and then calls SetCharacter, so that the page takes up the new values before they
// are read. The mouse tests go through the UI's own input, while the status text, the weight fill
// and the type names are also checked through static or free functions that need no page. Expected
// errors are counted in the error log, which is cleared first where older messages could disturb
// the count.
const char* const PagePath = "../Data/UI/Pages/CharacterStatsPage.lua";

std::string Narrow(const std::wstring& text)
{
    // Each wide character is cut to one char, which keeps plain ASCII intact and nothing beyond
    // it; the texts compared here are ASCII.
    return std::string(text.begin(), text.end());
}
} // namespace

class CharacterStatsPageTest : public InventoryUITest
{
protected:
    void SetUp() override
    {
        InventoryUITest::SetUp();
        if (HasFatalFailure())
            return;
        character.reset(ENGINE_NEW Character(L"Ada Lovell"));
        ASSERT_NE(nullptr, character);
        // The host holds a plain pointer; the unique_ptr stays the owner, so the pointer must be
        // taken back before the character is freed.
        host.player = character.get();
        // Only messages from showing the page are to count in the check below, not those from
        // making the character.
        ClearErrorLog();
        ui->ShowPage(PagePath);
        page = dynamic_cast<CharacterStatsPage*>(ui->GetPage(PagePath));
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
    void TearDown() override
    {
        // The order matters: the page goes while its character still lives, then the host's
        // pointer is cleared, then the character is freed, and the effect manager goes last
        // because the character may still carry an effect made from its prototype.
        if (ui && page)
            ui->UnloadPage(PagePath);
        page = nullptr;
        host.player = nullptr;
        character.reset();
        if (CreatureEffectManager::Find())
            CreatureEffectManager::Destroy();
        InventoryUITest::TearDown();
    }

    // Base values of the four statistics the bars show, and worn clothing that brings them
    // to the current value.
    void Train(float base, float current)
    {
        CharacterStats stats;
        stats.agility = stats.strength = stats.intelligence = stats.health = base;
        CharacterStats clothing;
        // The clothing makes up the difference and may be negative: base 60 and current 30 give
        // clothing of -30, a penalty.
        clothing.agility = clothing.strength = clothing.intelligence = clothing.health = current - base;
        CharacterTraitHandler& traits = character->GetTraitHandler();
        traits.SetBaseStats(stats);
        traits.SetClothingStats(clothing);
        // The current values are derived from base and clothing together, so they are worked out
        // again after both are set.
        traits.RecalculateStats();
    }

    // A poison (chemical damage per second) on the character.
    void Poison(float damagePerSecond)
    {
        // The manager is made on first use, as most tests need no effects; TearDown destroys it if
        // it exists.
        if (!CreatureEffectManager::Find())
            CreatureEffectManager::Create();
        ScriptSpace space;
        // The effect is described in Lua, as a script would do it; the globals this text sets are
        // what the effect's constructor reads.
        const std::string text = "effectDuration = 30 damagePerSec = { chemicalDamage = " +
                                 std::to_string(damagePerSecond) + " }";
        ASSERT_EQ(0, space.RunString(text.c_str()));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        // AddEffect is given only the effect's type, so the prototype has to be in place before
        // it.
        CreatureEffectManager::GetInstance()->SetPrototype(
            LightPoisonEffect, ENGINE_NEW DamageCreatureEffect(LightPoisonEffect, globals));
        character->GetEffects().AddEffect(LightPoisonEffect);
    }

    static Vector4 TextColour(UILabel* label)
    {
        GraphicsMaterial* material = label->GetTextObject() ? label->GetTextObject()->GetMaterial() : nullptr;
        Vec4Parameter* colour = material && !material->GetEffects().empty()
                                    ? material->GetEffects()[0]->GetParameter<Vec4Parameter>("uColor")
                                    : nullptr;
        // No colour expected by these tests has a component of -1, so a label without text object,
        // material, effect or parameter fails the comparison instead of crashing.
        return colour ? colour->GetValue() : Vector4(-1.0f, -1.0f, -1.0f, -1.0f);
    }
    static Vector3 Centre(UIElement* element)
    {
        const AABB box = element->GetBoundingBox(true);
        return Vector3((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, 0.0f);
    }
    std::wstring LabelText(const wchar_t* name) { return Find<UILabel>(page, name)->GetText(); }

    FakePageHost host;
    std::unique_ptr<Character> character;
    CharacterStatsPage* page = nullptr;
};

TEST_F(CharacterStatsPageTest, TheGamePageFindsItsBarsAndHidesTheHandsAndTheTierPanel)
{
    for (int32_t i = 0; i < CharacterStatsPage::BarCount; ++i)
    {
        ASSERT_NE(nullptr, page->GetBar(i)) << i;
        EXPECT_EQ(page, page->GetBar(i)->GetOwner());
        // Bars count from 0 but statistic types from 1, as type 0 is Invalid: bar 0 shows type 1.
        EXPECT_EQ(static_cast<CharacterStatType>(i + 1), page->GetBar(i)->GetStatType());
    }
    ASSERT_NE(nullptr, page->GetWeightBar());
    EXPECT_FALSE(page->FindElement(L"HudRightSection", true)->IsVisible());
    // Nor the strip they stand on: it would be an empty bar across the window's foot.
    EXPECT_FALSE(page->FindElement(L"HudPanelBG", true)->IsVisible());
    EXPECT_FALSE(page->FindElement(L"RightPanelContainer", true)->IsVisible());
    EXPECT_EQ(L"ADA LOVELL", LabelText(L"CharacterNameLabel"));
    EXPECT_EQ(L"Normal", LabelText(L"CharacterStatusValueLabel"));
}

TEST_F(CharacterStatsPageTest, BarsShowTheValueAndMarkEachTierByBaseOrByBonus)
{
    struct Case
    {
        float base, current;
        const char* label;
        const char* perks; // per tier: 'P' trained mark, 'T' bonus mark, '-' none
        float currentFill, baseFill;
    };
    // A mark needs all 20 points of its tier. Base 45 fills two tiers (40) and current 62 a third
    // (60), which gives PPT--; 99 falls one short of the fifth tier, so it stays unmarked. The
    // label drops the fraction, 45.7 reading 45, while the meter keeps it and stands at 0.457.
    const Case cases[] = {
        {45.0f, 62.0f, "62 / 100", "PPT--", 0.62f, 0.45f},
        {45.7f, 45.7f, "45 / 100", "PP---", 0.457f, 0.457f},
        {0.0f, 0.0f, "0 / 100", "-----", 0.0f, 0.0f},
        {100.0f, 100.0f, "100 / 100", "PPPPP", 1.0f, 1.0f},
        // A penalty below the base: the trained tiers stay marked.
        {60.0f, 30.0f, "30 / 100", "PPP--", 0.3f, 0.6f},
        {20.0f, 99.0f, "99 / 100", "PTTT-", 0.99f, 0.2f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Train(c.base, c.current);
        page->SetCharacter(character.get());
        for (int32_t i = 0; i < CharacterStatsPage::BarCount; ++i)
        {
            CharacterStatBar* bar = page->GetBar(i);
            EXPECT_EQ(c.label, Narrow(bar->GetValueLabel()->GetText())) << i;
            EXPECT_NEAR(c.currentFill, bar->GetCurrentValueBar()->GetCurrentEndUV().x, 1e-4f) << i;
            EXPECT_NEAR(c.baseFill, bar->GetBaseValueBar()->GetCurrentEndUV().x, 1e-4f) << i;
            // The meters stay shown: an empty one draws nothing by itself.
            EXPECT_TRUE(bar->GetCurrentValueBar()->IsVisible()) << i;
            EXPECT_TRUE(bar->GetBaseValueBar()->IsVisible()) << i;
            for (int32_t tier = 0; tier < CharacterStatBar::TierCount; ++tier)
            {
                // The two marks share a tier but never show together: a tier trained by the base
                // has its P only, even when the current value reaches it too.
                EXPECT_EQ(c.perks[tier] == 'P', bar->GetPerkIndicator(tier)->IsVisible()) << i << " tier " << tier;
                EXPECT_EQ(c.perks[tier] == 'T', bar->GetTempPerkIndicator(tier)->IsVisible()) << i << " tier " << tier;
            }
        }
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Every caption and value of the left panel, filled for a character, stands inside the
// panel: a left-justified caption centred on its place would reach past the panel's edge.
TEST_F(CharacterStatsPageTest, EveryLabelOfThePanelStandsInsideIt)
{
    Train(45.0f, 62.0f);
    page->SetCharacter(character.get());
    Frame();
    UIElement* panel = page->FindElement(L"LeftPanelBG", true);
    ASSERT_NE(nullptr, panel);
    const AABB outline = panel->GetBoundingBox(false);
    // The panel is 640 wide as designed: the page's scale for this window.
    const float scale = (outline.max.x - outline.min.x) / 640.0f;
    int labels = 0;
    // A std::function rather than auto, because the lambda has to call itself by name to go down
    // through the children.
    std::function<void(UIElement*)> visit = [&](UIElement* element) {
        if (UILabel* label = dynamic_cast<UILabel*>(element))
        {
            // The label's box is its text's, unscaled; the page's scale shrinks it as drawn.
            const AABB box = label->GetBoundingBox(false);
            // A box whose min lies past its max encloses nothing; such a label is neither checked
            // nor counted.
            if (box.min.x <= box.max.x)
            {
                ++labels;
                const float centre = label->GetWorldPosition().x;
                // The text reaches half its drawn width to each side of its place: 200 wide at a
                // scale of 0.5 is 50 to the left and 50 to the right.
                const float half = 0.5f * (box.max.x - box.min.x) * scale;
                EXPECT_GE(centre - half, outline.min.x) << Narrow(label->GetName()) << " " << Narrow(label->GetText());
                EXPECT_LE(centre + half, outline.max.x) << Narrow(label->GetName()) << " " << Narrow(label->GetText());
            }
        }
        for (UIElement* child : element->GetChildren())
            visit(child);
    };
    visit(panel);
    // Without a least number the test would pass on a panel whose labels were not found or were
    // all empty.
    EXPECT_GE(labels, 12);
}

TEST_F(CharacterStatsPageTest, TheTierPanelShowsTheProgressThroughEachTier)
{
    struct Tier
    {
        const char* text;
        // The expected green and blue of the text, with red staying at 1. It runs from 0.5 for an
        // empty tier to 1 for a full one, as 0.5 + points / 40: 5 points give 0.625 and 19.5 give
        // 0.9875, so the text goes from reddish to white.
        float t;
        bool icon;
    };
    struct Case
    {
        float value;
        CharacterStatType type;
        // The group for Intelligence is called WisdomGroup on the page, although "Wisdom" is no
        // valid name for the type itself.
        const wchar_t* group;
        Tier tiers[5];
    };
    // The value fills the tiers from the first on, 20 points each: 45 gives 20, 20 and 5, and
    // leaves the last two at 0. The star comes earlier than the mark on the bars, which wants the
    // full 20.
    const Case cases[] = {
        {45.0f, CharacterStatType::Agility, L"AgilityGroup",
         {{"20/20", 1.0f, true}, {"20/20", 1.0f, true}, {"5/20", 0.625f, false}, {"0/20", 0.5f, false},
          {"0/20", 0.5f, false}}},
        // 17 of 20 (t = 0.925) already earns the tier's star.
        {17.0f, CharacterStatType::Intelligence, L"WisdomGroup",
         {{"17/20", 0.925f, true}, {"0/20", 0.5f, false}, {"0/20", 0.5f, false}, {"0/20", 0.5f, false},
          {"0/20", 0.5f, false}}},
        {100.0f, CharacterStatType::Vitality, L"VitalityGroup",
         {{"20/20", 1.0f, true}, {"20/20", 1.0f, true}, {"20/20", 1.0f, true}, {"20/20", 1.0f, true},
          {"20/20", 1.0f, true}}},
        {39.5f, CharacterStatType::Strength, L"StrengthGroup",
         {{"20/20", 1.0f, true}, {"19.5/20", 0.9875f, true}, {"0/20", 0.5f, false}, {"0/20", 0.5f, false},
          {"0/20", 0.5f, false}}},
    };
    const wchar_t* const groups[] = {L"AgilityGroup", L"StrengthGroup", L"WisdomGroup", L"VitalityGroup"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        Train(0.0f, c.value);
        page->SetCharacter(character.get());
        page->ShowStatPerks(c.type);
        EXPECT_TRUE(page->FindElement(L"RightPanelContainer", true)->IsVisible());
        // Just the group of the asked statistic may show. The page is reused from case to case, so
        // this also proves that the previous group was hidden.
        for (const wchar_t* name : groups)
            EXPECT_EQ(std::wstring(name) == c.group, page->FindElement(name, true)->IsVisible()) << Narrow(name);
        UIElement* group = page->FindElement(c.group, true);
        for (int32_t tier = 0; tier < 5; ++tier)
        {
            // The elements are numbered from 1 on the page, so tier 0 is PerkValue1 and PerkIcon1.
            UILabel* label = group->FindElementT<UILabel>(L"PerkValue" + std::to_wstring(tier + 1), true);
            UIImage* icon = group->FindElementT<UIImage>(L"PerkIcon" + std::to_wstring(tier + 1), true);
            EXPECT_EQ(c.tiers[tier].text, Narrow(label->GetText())) << tier;
            const Vector4 colour = TextColour(label);
            EXPECT_FLOAT_EQ(1.0f, colour.x) << tier;
            EXPECT_NEAR(c.tiers[tier].t, colour.y, 1e-5f) << tier;
            EXPECT_NEAR(c.tiers[tier].t, colour.z, 1e-5f) << tier;
            EXPECT_EQ(c.tiers[tier].icon, icon->IsVisible()) << tier;
        }
    }
    ClearErrorLog();
    // Invalid has no group to open and must be reported once.
    page->ShowStatPerks(CharacterStatType::Invalid);
    EXPECT_EQ(1, ErrorLogCount("Character stat type error"));
}

TEST_F(CharacterStatsPageTest, StatusReadsDeadBeforePoisonedBeforeNormalWithTheEffectAndBonusLines)
{
    struct Case
    {
        int32_t state;
        float poison;
        const char* first;
    };
    const Case cases[] = {
        {CharacterState_OnGround, 0.0f, "Normal"},
        {CharacterState_AtArtillery, 2.5f, "Poisoned"},
        {CharacterState_Dying, 2.5f, "Dead"},
        {CharacterState_DeathAnimation, 0.0f, "Dead"},
        {CharacterState_Dead, 1.0f, "Dead"},
        {CharacterState_FadingOut, 0.0f, "Dead"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        std::unique_ptr<Character> subject(ENGINE_NEW Character(L"Subject"));
        // Poison works on the fixture's character, so a fresh one takes that place for the case
        // and carries no effect over from the case before. The fixture's own character, to which
        // the host still points, waits in subject meanwhile.
        character.swap(subject);
        if (c.poison > 0.0f)
            Poison(c.poison);
        character->SetMovementState(c.state);
        std::string expected = c.first;
        // The damage line follows whatever the first word is, so a dying character with 2.5 reads
        // "Dead" and then "2.5 damage per second." The %g leaves out trailing zeros: 1.0 is
        // written as 1.
        if (c.poison > 0.0f)
            expected += "\n" + Narrow(FormatWString(L"%g", static_cast<double>(c.poison))) + " damage per second.";
        EXPECT_EQ(expected, Narrow(CharacterStatsPage::BuildStatusText(*character)));
        // Swapped back before subject goes out of scope, so that the case's character is freed and
        // not the fixture's.
        character.swap(subject);
    }

    // Worn, bonus and perk statistics are added up and described; below its cap the perk
    // regeneration counts too.
    CharacterStats clothing;
    clothing.armour = 3.0f;
    character->GetTraitHandler().SetClothingStats(clothing);
    character->GetTraitHandler().GetPerkStats().armour = 2.0f;
    character->SetPerkRegeneration(0.5f, 0.25f);
    character->SetMaxHealth(100.0f);
    // AppendDescription adds to the text it is given, so the expected string starts with the
    // status word.
    std::wstring bonusOnly = L"Normal";
    CharacterStats sum = clothing;
    sum.Accumulate(character->GetTraitHandler().GetBonusStats());
    sum.Accumulate(character->GetTraitHandler().GetPerkStats());
    sum.AppendDescription(bonusOnly);
    // Of 100 health, 80 lies above the regeneration's cap and 20 below it, so the same character
    // is read once without the perk regeneration and once with it.
    character->SetHealth(80.0f);
    EXPECT_EQ(Narrow(bonusOnly), Narrow(CharacterStatsPage::BuildStatusText(*character)));
    character->SetHealth(20.0f);
    std::wstring regenerating = L"Normal";
    // The sum is changed only now, after bonusOnly was written from it, so the two texts differ by
    // the regeneration alone.
    sum.regeneration += 0.5f;
    sum.AppendDescription(regenerating);
    // If regeneration were not described at all, both texts would be equal and the comparison
    // below would prove nothing.
    EXPECT_NE(bonusOnly, regenerating);
    EXPECT_EQ(Narrow(regenerating), Narrow(CharacterStatsPage::BuildStatusText(*character)));
}

TEST_F(CharacterStatsPageTest, HoverLightsABarAndAClickSelectsItAloneAndOpensItsTiers)
{
    Train(30.0f, 30.0f);
    page->SetCharacter(character.get());
    CharacterStatBar* agility = page->GetBar(0);
    CharacterStatBar* strength = page->GetBar(1);
    UIImage* agilityLight = agility->FindElementT<UIImage>(L"highlight", true);
    UIImage* strengthLight = strength->FindElementT<UIImage>(L"highlight", true);
    // The light's alpha tells the state: 0 for none, 0.25 under the mouse and 0.5 when selected.
    EXPECT_FLOAT_EQ(0.0f, agilityLight->GetColor().w);

    const Vector3 a = Centre(agilityLight);
    MoveTo(a.x, a.y);
    // The move is taken up while frames run, so the highlight is read only after them.
    Frames(2);
    EXPECT_EQ(CharacterStatBar::Highlight_Hovered, agility->GetHighlight());
    EXPECT_FLOAT_EQ(0.25f, agilityLight->GetColor().w);
    ClickAt(a.x, a.y);
    EXPECT_EQ(CharacterStatBar::Highlight_Selected, agility->GetHighlight());
    EXPECT_FLOAT_EQ(0.5f, agilityLight->GetColor().w);
    EXPECT_TRUE(page->FindElement(L"AgilityGroup", true)->IsVisible());

    // Leaving keeps the selection; a click on another bar moves it there.
    const Vector3 s = Centre(strengthLight);
    ClickAt(s.x, s.y);
    // The selection is held by one bar at a time, so choosing strength must put agility's light
    // out and close its group as well.
    EXPECT_EQ(CharacterStatBar::Highlight_None, agility->GetHighlight());
    EXPECT_FLOAT_EQ(0.0f, agilityLight->GetColor().x);
    EXPECT_FLOAT_EQ(0.0f, agilityLight->GetColor().w);
    EXPECT_EQ(CharacterStatBar::Highlight_Selected, strength->GetHighlight());
    EXPECT_FALSE(page->FindElement(L"AgilityGroup", true)->IsVisible());
    EXPECT_TRUE(page->FindElement(L"StrengthGroup", true)->IsVisible());

    // Hiding the page (and showing it again) closes the panel and clears the selection.
    ui->HidePage(PagePath);
    ui->ShowPage(PagePath);
    // Strength was still selected when the page was hidden, so None here shows that the selection
    // did not outlast it.
    EXPECT_EQ(CharacterStatBar::Highlight_None, strength->GetHighlight());
    EXPECT_FALSE(page->FindElement(L"RightPanelContainer", true)->IsVisible());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CharacterStatsPageTest, TheWeightMarkerStandsByHowFullThePackIs)
{
    struct Case
    {
        float carried, capacity, fill;
    };
    // The fill is carried weight over capacity, kept at 1 when overloaded (80 of 50), and 0 for a
    // capacity of 0, where the division has no result.
    const Case cases[] = {{0.0f, 50.0f, 0.0f}, {25.0f, 50.0f, 0.5f}, {80.0f, 50.0f, 1.0f}, {10.0f, 0.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.fill, CharacterWeightBar::GetFill(c.carried, c.capacity)) << c.carried << "/" << c.capacity;

    // On the page: the character's own pack, from the first position towards the second.
    CharacterWeightBar* weight = page->GetWeightBar();
    Inventory* inventory = character->GetInventory();
    ASSERT_NE(nullptr, inventory);
    Train(10.0f, 10.0f);
    page->SetCharacter(character.get());
    const float capacity = character->GetPackCapacity();
    // With a capacity of 0 the fill would be 0 whatever is carried, and the marker's place would
    // say little.
    ASSERT_GT(capacity, 0.0f);
    const float fill = CharacterWeightBar::GetFill(inventory->GetCarriedWeight(), capacity);
    const Vector2 from = weight->GetIndicatorMinPos(), to = weight->GetIndicatorMaxPos();
    // Were both ends the same, the marker would stand right for any fill.
    EXPECT_NE(from.x, to.x);
    // The marker lies on the line between the two ends: a fill of 0.5 puts it halfway, whichever
    // end has the larger x.
    EXPECT_NEAR(from.x + (to.x - from.x) * fill, weight->GetIndicator()->GetLocalPosition().x, 1e-3f);
    // Both weights lose their fraction in the label, cut and not rounded.
    EXPECT_EQ(std::to_wstring(static_cast<int32_t>(inventory->GetCarriedWeight())) + L" / " +
                  std::to_wstring(static_cast<int32_t>(capacity)),
              weight->GetValueLabel()->GetText());
}

TEST_F(CharacterStatsPageTest, WithoutAPlayerTheLabelsAreEmptyAndTheBarsReadNothing)
{
    // The page is first filled with real values, so that empty labels afterwards prove they were
    // cleared and not merely never set.
    Train(45.0f, 62.0f);
    page->SetCharacter(character.get());
    ui->HidePage(PagePath);
    // Both the host's player and the page's own character are taken away before the page is shown
    // again, so that neither can supply values.
    host.player = nullptr;
    page->SetCharacter(nullptr);
    ui->ShowPage(PagePath);
    EXPECT_EQ(L"", LabelText(L"CharacterNameLabel"));
    EXPECT_EQ(L"", LabelText(L"CharacterStatusValueLabel"));
    for (int32_t i = 0; i < CharacterStatsPage::BarCount; ++i)
    {
        CharacterStatBar* bar = page->GetBar(i);
        EXPECT_EQ(L"", bar->GetValueLabel()->GetText());
        EXPECT_FLOAT_EQ(0.0f, bar->GetCurrentValueBar()->GetCurrentEndUV().x);
        for (int32_t tier = 0; tier < CharacterStatBar::TierCount; ++tier)
            EXPECT_FALSE(bar->GetPerkIndicator(tier)->IsVisible() || bar->GetTempPerkIndicator(tier)->IsVisible());
    }
    EXPECT_EQ(L"", page->GetWeightBar()->GetValueLabel()->GetText());
    // The tier panel still opens without a character and counts the value as 0.
    page->ShowStatPerks(CharacterStatType::Agility);
    EXPECT_EQ(L"0/20", page->FindElement(L"AgilityGroup", true)->FindElementT<UILabel>(L"PerkValue1", true)->GetText());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CharacterStatsPageTest, StatTypeNamesAreExactAndABadOneIsReportedAtEachUpdate)
{
    struct Case
    {
        const wchar_t* name;
        CharacterStatType type;
        bool reported;
    };
    // "Invalid" is a known name and gives its type silently, while an unknown name gives the same
    // type with a message. Case counts, so "agility" is refused, and so is the empty name.
    const Case cases[] = {
        {L"Agility", CharacterStatType::Agility, false},     {L"Strength", CharacterStatType::Strength, false},
        {L"Intelligence", CharacterStatType::Intelligence, false}, {L"Vitality", CharacterStatType::Vitality, false},
        {L"Invalid", CharacterStatType::Invalid, false},     {L"agility", CharacterStatType::Invalid, true},
        {L"Wisdom", CharacterStatType::Invalid, true},       {L"", CharacterStatType::Invalid, true},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        EXPECT_EQ(c.type, CharacterStatTypeFromName(c.name)) << Narrow(c.name);
        EXPECT_EQ(c.reported ? 1 : 0, ErrorLogCount("Type not found for: " + Narrow(c.name))) << Narrow(c.name);
    }

    // A bar with an unknown type and only two of its children, the value label and the highlight,
    // to show that it can still be built and updated.
    const std::string text =
        "objectType = 'UIPage' name = 'Bars' elements = { { objectType = 'CharacterStatBar', name = 'Odd',"
        " statType = 'Luck', elements = {"
        " { objectType = 'UILabel', name = 'statCurrentValueLabel', font = { name = 'DejaVuSans16',"
        " description = '../Data/Text/Font/DejaVuSans16.fnt', atlas = '../Data/Text/Font/DejaVuSans16.tga' } },"
        " { objectType = 'UIImage', name = 'highlight', imageType = { sprite = { material = "
        "'../Data/Materials/Sprite.lua', width = 8, height = 8 } } } } } }";
    ClearErrorLog();
    UIPage* bars = BuildPage(text);
    ASSERT_NE(nullptr, bars);
    CharacterStatBar* odd = bars->FindElementT<CharacterStatBar>(L"Odd", true);
    ASSERT_NE(nullptr, odd);
    EXPECT_EQ(1, ErrorLogCount("Type not found for: Luck"));
    // The missing children are reported and skipped.
    EXPECT_EQ(1, ErrorLogCount("Could not find element: statCurrentValueBar"));
    EXPECT_EQ(1, ErrorLogCount("Could not find element: perk5TempIndicator"));
    ClearErrorLog();
    Train(50.0f, 50.0f);
    // Updated twice on purpose: the bad type is reported at each update, not just at the first,
    // which makes two messages.
    odd->UpdateBar(character.get());
    odd->UpdateBar(character.get());
    EXPECT_EQ(2, ErrorLogCount("Invalid stat type: 0"));
    // The character's statistics are all 50, yet a bar without a valid type reads 0.
    EXPECT_EQ(L"0 / 100", odd->GetValueLabel()->GetText());
    // This page was built by the test itself and not shown through ui, so the test has to free it.
    delete bars;
}
