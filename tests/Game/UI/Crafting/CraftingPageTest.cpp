// The crafting screen in a new game on the start island: the recipe list's groups and
// their order, the tools in reach, the held craft button and the ingredient drop-downs.

#include "PagesInPlayFixture.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/Kinds/CraftingTool.h"
#include "Game/Items/Crafting/Recipe.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/UI/Crafting/CraftingPage.h"
#include "Game/UI/Crafting/IngredientDropDownBox.h"
#include "Game/UI/Crafting/IngredientSelection.h"
#include "Game/UI/Crafting/RecipeSetListEntry.h"
#include "Game/UI/Crafting/SelectableIngredientEntry.h"
#include "Game/UI/Inventory/ItemListSeperator.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"

namespace
{
constexpr const char* CraftingPath = "../Data/UI/Pages/CraftingPage.lua";

std::vector<std::wstring> RecipeSetNames(const Vector<RecipeSet*>& sets)
{
    std::vector<std::wstring> names;
    for (const RecipeSet* set : sets)
        names.push_back(set->baseName);
    return names;
}
} // namespace

class CraftingPageTest : public PagesInPlayTest
{
protected:
    // The start island's workbench.
    PlaceableObject* Workbench() const
    {
        WorldArea* area = play->GetWorld()->GetCurrentArea();
        if (!area)
            return nullptr;
        for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
            if (dynamic_cast<CraftingTool*>(placeable))
                return placeable;
        return nullptr;
    }
    // The player put that far to the right of the workbench.
    void StandFromWorkbench(float distance)
    {
        PlaceableObject* bench = Workbench();
        ASSERT_NE(nullptr, bench);
        player->SetPosition(bench->GetPosition() + Vector3(distance, 0.0f, 0.0f));
    }
    RecipeSetListEntry* RowOf(CraftingPage* page, const wchar_t* set)
    {
        for (RecipeSetListEntry* row : page->GetRecipeRows())
            if (row->GetRecipeSet()->baseName == set)
                return row;
        return nullptr;
    }
};

TEST_F(CraftingPageTest, SetsAreGroupedUnderTheirToolsMakeableFirstAndLockedSetsNeverShow)
{
    CraftingPage* page = Open<CraftingPage>(MainGameSubState::Crafting, CraftingPath);
    ASSERT_NE(nullptr, page);
    RecipeBook* book = page->GetRecipeBook();
    ASSERT_NE(nullptr, book);

    // Away from the workbench: only the tool kit's unlocked sets. Nothing of Basics can be
    // made without wood; Fieldcraft can, from sand: it comes first.
    StandFromWorkbench(100.0f);
    SetCount(L"Wood", 0);
    SetCount(L"Stone", 0);
    SetCount(L"Sand", 3);
    SetCount(L"Sulphur", 1);
    Vector<CraftingPage::RecipeGroup> groups = page->GroupRecipeSets(*book, false);
    ASSERT_EQ(1u, groups.size());
    EXPECT_EQ(L"Tool Kit", groups[0].heading);
    EXPECT_EQ((std::vector<std::wstring>{L"Fieldcraft", L"Basics"}), RecipeSetNames(groups[0].sets));

    // With wood and stone both can be made: book order.
    SetCount(L"Wood", 20);
    SetCount(L"Stone", 5);
    groups = page->GroupRecipeSets(*book, false);
    ASSERT_EQ(1u, groups.size());
    EXPECT_EQ((std::vector<std::wstring>{L"Basics", L"Fieldcraft"}), RecipeSetNames(groups[0].sets));

    // At the workbench its group follows the tool kit's (tool names in character order).
    StandFromWorkbench(2.0f);
    groups = page->GroupRecipeSets(*book, false);
    ASSERT_EQ(2u, groups.size());
    EXPECT_EQ(L"ToolKit", groups[0].tool);
    EXPECT_EQ(L"Workbench", groups[1].tool);
    EXPECT_EQ((std::vector<std::wstring>{L"Carpentry"}), RecipeSetNames(groups[1].sets));

    // Show all, far away: every tool's unlocked sets, the locked ones still left out.
    StandFromWorkbench(100.0f);
    groups = page->GroupRecipeSets(*book, true);
    ASSERT_EQ(2u, groups.size());
    for (const CraftingPage::RecipeGroup& group : groups)
        for (const RecipeSet* set : group.sets)
            EXPECT_FALSE(set->locked) << std::string(set->baseName.begin(), set->baseName.end());

    // The list itself: a heading, then the rows of its group (rows of the last rebuild
    // left over wait hidden).
    page->MarkListDirty();
    page->RebuildItemList();
    UIContainer* container = page->GetItemList()->GetContainer();
    ASSERT_NE(nullptr, container);
    std::vector<UIElement*> shown;
    for (UIElement* child : container->GetChildren())
        if (child->IsVisible())
            shown.push_back(child);
    ASSERT_EQ(3u, shown.size());
    EXPECT_NE(nullptr, dynamic_cast<ItemListSeperator*>(shown[0]));
    EXPECT_EQ(2u, page->GetRecipeRows().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CraftingPageTest, ACraftingToolCountsNearerThanThirtyUnits)
{
    CraftingPage* page = Open<CraftingPage>(MainGameSubState::Crafting, CraftingPath);
    ASSERT_NE(nullptr, page);
    StandFromWorkbench(29.0f);
    EXPECT_EQ(1u, page->FindNearbyCraftingTools().size());
    StandFromWorkbench(-29.0f);
    EXPECT_EQ(1u, page->FindNearbyCraftingTools().size());
    StandFromWorkbench(31.0f);
    EXPECT_TRUE(page->FindNearbyCraftingTools().empty());
}

TEST_F(CraftingPageTest, AHeldCraftButtonCraftsAtOnceAfterTheFirstDelayThenEveryQuickDelay)
{
    StandFromWorkbench(2.0f);
    SetCount(L"Wood", 200);
    SetCount(L"StorageCrate", 0);
    CraftingPage* page = Open<CraftingPage>(MainGameSubState::Crafting, CraftingPath);
    ASSERT_NE(nullptr, page);
    EXPECT_FLOAT_EQ(0.5f, page->GetDelayTillQuickCraft());
    EXPECT_FLOAT_EQ(0.1f, page->GetQuickCraftDelay());
    RecipeSetListEntry* carpentry = RowOf(page, L"Carpentry");
    ASSERT_NE(nullptr, carpentry);
    page->SelectRecipeSet(carpentry);
    // The choice of wood preselects the last option that can be made: six for a crate.
    ASSERT_NE(nullptr, page->GetCurrentRecipe());
    EXPECT_EQ(L"StorageCrate", page->GetCurrentRecipe()->GetNormalProduct());

    UIButton* button = page->GetCraftButton();
    ASSERT_NE(nullptr, button);
    page->UpdateCraftButton(0.0f);
    EXPECT_TRUE(button->IsVisible());
    button->SetState(UIButton::State_Pressed);
    // Quarter-second frames: at once, after 0.5 s (three frames later), then every 0.1 s
    // (every other frame at this rate).
    const int32_t expected[] = {1, 1, 1, 2, 2, 3, 3, 4};
    for (int32_t crafts : expected)
    {
        page->UpdateCraftButton(0.25f);
        EXPECT_EQ(crafts, Count(L"StorageCrate"));
    }
    // Let go and press again: the cycle restarts with a craft at once.
    button->SetState(UIButton::State_Idle);
    page->UpdateCraftButton(0.25f);
    EXPECT_FALSE(page->IsQuickCrafting());
    button->SetState(UIButton::State_Pressed);
    page->UpdateCraftButton(0.25f);
    EXPECT_EQ(5, Count(L"StorageCrate"));
    button->SetState(UIButton::State_Idle);

    // Without the wood the button gives way to the notice.
    SetCount(L"Wood", 0);
    page->UpdateCraftButton(0.25f);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_TRUE(page->GetCantCraftLabel()->IsVisible());
}

TEST_F(CraftingPageTest, DropDownsShowTenOptionsPreselectTheLastMakeableAndKeepTheChoiceAfterACraft)
{
    StandFromWorkbench(100.0f);
    SetCount(L"Wood", 20);
    SetCount(L"Stone", 0);
    SetCount(L"Sand", 3);
    SetCount(L"Gravel", 0);
    SetCount(L"Sulphur", 5);
    CraftingPage* page = Open<CraftingPage>(MainGameSubState::Crafting, CraftingPath);
    ASSERT_NE(nullptr, page);
    RecipeSetListEntry* fieldcraft = RowOf(page, L"Fieldcraft");
    ASSERT_NE(nullptr, fieldcraft);
    page->SelectRecipeSet(fieldcraft);
    SelectableIngredientEntry* choice = page->GetChoiceRow(0);
    ASSERT_NE(nullptr, choice);
    ASSERT_TRUE(choice->IsVisible());
    IngredientDropDownBox* box = choice->GetDropDown();
    ASSERT_NE(nullptr, box);
    // Wood (first) and sand (third) are in stock: the third is chosen.
    EXPECT_EQ(L"Sand", box->GetShownOption().name);
    EXPECT_EQ(L"Lantern", page->GetCurrentRecipe()->GetNormalProduct());

    // The player picks wood; a craft keeps it although sand could still be made.
    box->SelectOption(box->GetOptionRow(0));
    choice->RefreshEntry();
    page->Craft();
    EXPECT_EQ(18, Count(L"Wood"));
    EXPECT_EQ(3, Count(L"Sand"));
    EXPECT_EQ(L"Wood", box->GetShownOption().name);

    SavePicture("CraftingPage");

    // Nothing in stock: the first option stays.
    SetCount(L"Wood", 0);
    SetCount(L"Sand", 0);
    page->SelectRecipeSet(fieldcraft);
    EXPECT_EQ(L"Wood", box->GetShownOption().name);

    // Twelve options show ten rows.
    Vector<CraftingIngredientSlot> twelve;
    for (int32_t i = 0; i < 12; ++i)
        twelve.push_back(CraftingIngredientSlot{i, L"Wood", i + 1});
    box->SetOptions(twelve);
    int32_t shown = 0;
    for (int32_t i = 0; i < IngredientDropDownBox::OptionRows; ++i)
        shown += box->GetOptionRow(i) && box->GetOptionRow(i)->IsVisible() ? 1 : 0;
    EXPECT_EQ(10, shown);
}

// A set opens on a recipe the player can make: at the workbench with ten wood and three
// stone, "Basic Crafting" (whose drop-downs' last makeable options alone, the lantern's
// wood and the crate's stone, make nothing) and "Carpentry" both open on the crate, and
// the craft button makes it.
TEST_F(CraftingPageTest, ASetOpensOnARecipeThePlayerCanMakeAndTheCrateIsMadeFromTheStart)
{
    StandFromWorkbench(2.0f);
    Frames(2);
    CraftingPage* page = Open<CraftingPage>(MainGameSubState::Crafting, CraftingPath);
    ASSERT_NE(nullptr, page);
    for (const wchar_t* set : {L"Basics", L"Carpentry"})
    {
        SCOPED_TRACE(WideToUtf8(set));
        SetCount(L"Wood", 10);
        SetCount(L"Stone", 3);
        SetCount(L"StorageCrate", 0);
        Frames(2);
        RecipeSetListEntry* row = RowOf(page, set);
        ASSERT_NE(nullptr, row);
        ClickOnWhole(row);
        Frames(2);
        ASSERT_NE(nullptr, page->GetCurrentRecipe());
        EXPECT_EQ(L"StorageCrate", page->GetCurrentRecipe()->GetNormalProduct());
        EXPECT_TRUE(page->GetCurrentRecipe()->HasIngredients(inventory));
        UILabel* name = page->FindElementT<UILabel>(L"RecipeNameLabel", true);
        ASSERT_NE(nullptr, name);
        EXPECT_FALSE(name->GetText().empty());
        ClickOn(page->GetCraftButton());
        Frames(2);
        EXPECT_EQ(1, Count(L"StorageCrate"));
    }

    // Choices that make nothing name no recipe.
    RecipeSetListEntry* basics = RowOf(page, L"Basics");
    ASSERT_NE(nullptr, basics);
    page->SelectRecipeSet(basics);
    SelectableIngredientEntry* wood = page->GetChoiceRow(0);
    SelectableIngredientEntry* second = page->GetChoiceRow(1);
    ASSERT_NE(nullptr, wood);
    ASSERT_NE(nullptr, second);
    wood->GetDropDown()->SelectOption(wood->GetDropDown()->GetOptionRow(3)); // the lantern's one wood
    second->GetDropDown()->SelectOption(second->GetDropDown()->GetOptionRow(0)); // the ladder's one stone
    second->RefreshEntry();
    EXPECT_EQ(nullptr, page->GetCurrentRecipe());
    EXPECT_EQ(L"", page->FindElementT<UILabel>(L"RecipeNameLabel", true)->GetText());
}
