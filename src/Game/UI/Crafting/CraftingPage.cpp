/*
 * Runs the crafting screen as a chain from list to recipe panel to craft button. RebuildRecipeList
 * groups the book's sets and fills the rows; SelectRecipeSet takes one row and shows its
 * ingredients, and the drop-downs' picks decide through FindSelectedRecipe which recipe is
 * current. Update then drives the craft button, which calls Craft while it is held. These steps
 * share m_selectedRow and m_currentRecipe, and a rebuild clears both because rows are used again
 * for other sets. m_listDirty decides whether RebuildItemList refills the list or just refreshes
 * the rows already there.
 */
#include "Game/UI/Crafting/CraftingPage.h"

#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/Kinds/CraftingTool.h"
#include "Game/Items/Crafting/Recipe.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/UI/Crafting/IngredientDropDownBox.h"
#include "Game/UI/Crafting/NormalIngredientEntry.h"
#include "Game/UI/Crafting/RecipeSetListEntry.h"
#include "Game/UI/Crafting/SelectableIngredientEntry.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Inventory/ItemListSeperator.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UIScrollableList.h"

#include <algorithm>

namespace
{
// The display name of the catalogue item of that name, or the name itself.
std::wstring HeadingOf(const std::wstring& name)
{
    ItemFactory* factory = ItemFactory::GetMain();
    // A tool need not be an item (the tool kit is none): asked quietly first.
    if (!factory || factory->GetCreateInfos().count(name) == 0)
        return name;
    // An entry without a display name falls back to the name too, so the heading is not left
    // blank.
    const InventorySetupInfo* setup = factory->GetInventorySetupInfo(name.c_str());
    return setup && !setup->itemDisplayName.empty() ? setup->itemDisplayName : name;
}

bool ContainsName(const Vector<std::wstring>& names, const std::wstring& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Orders the base names of sets, which data may spell in any case, without copying them.
struct BaseNameLess
{
    // Compares the strings pointed to, not the addresses, so two sets whose base names differ only
    // in case count as the same entry.
    bool operator()(const std::wstring* a, const std::wstring* b) const { return CaseInsensitiveLess(*a, *b); }
};
} // namespace

CraftingPage::CraftingPage(ScriptTableAccessor& table) : InventoryPage(table) {}

CraftingPage::~CraftingPage() {}

void CraftingPage::SetScriptSpace(ScriptSpace* space)
{
    InventoryPage::SetScriptSpace(space);
    m_listDirty = true;
    // Must come before the calls below, which work on the panel and row pointers found here.
    FindCraftingElements();
    ScriptTableAccessor globals;
    if (ReadPageGlobals(space, globals))
        ReadCraftingGlobals(globals);
    else
        LogError(L"Could not access environment");
    // No ingredient row shows before a set is chosen.
    m_selectedRow = nullptr;
    // With no selected row this hides every ingredient row and stops. SelectRecipeSet(nullptr)
    // hides the panel but does not touch the rows, so they are hidden here.
    ShowIngredients();
    SelectRecipeSet(nullptr);
    if (m_recipePanel)
        m_recipePanel->SetVisible(false);
    // Sets the filter, marks the list dirty and fills it. Without a character the rebuild returns
    // early and the list stays dirty for a later call.
    HandleAction("Filter_ALL", Vector<std::string>());
}

void CraftingPage::FindCraftingElements()
{
    m_recipePanel = FindElement(L"RecipePanelBG", true);
    m_recipeNameLabel = FindElementT<UILabel>(L"RecipeNameLabel", true);
    m_recipeDescriptionLabel = FindElementT<UILabel>(L"RecipeDescriptionLabel", true);
    m_craftButton = FindElementT<UIButton>(L"CraftButton", true);
    m_cantCraftLabel = FindElement(L"CantCraftLabel", true);
    for (int32_t i = 0; i < IngredientRows; ++i)
    {
        // The loop counts from 0 but the element names from 1: i = 0 looks for
        // "NormalIngredientEntry1".
        m_normalRows[i] = FindElementT<NormalIngredientEntry>(FormatWide(L"NormalIngredientEntry%d", i + 1), true);
        m_choiceRows[i] =
            FindElementT<SelectableIngredientEntry>(FormatWide(L"SelectableIngredientEntry%d", i + 1), true);
        if (m_normalRows[i])
            m_normalRows[i]->SetPage(this);
        if (m_choiceRows[i])
        {
            m_choiceRows[i]->SetPage(this);
            // The drop-down keeps a page of its own, so it is told separately from the row that
            // holds it.
            if (IngredientDropDownBox* box = m_choiceRows[i]->GetDropDown())
                box->SetPage(this);
        }
    }
}

void CraftingPage::ReadCraftingGlobals(ScriptTableAccessor& globals)
{
    m_recipePanelBaseSize = globals.GetVector2("recipePanelBaseSize", m_recipePanelBaseSize, true);
    m_recipePanelBasePos = globals.GetVector2("recipePanelBasePos", m_recipePanelBasePos, true);
    m_recipePanelEdgeOffset = globals.GetFloat("recipePanelEdgeOffset", 0.0f, true);
    // A delay of 0 or less would craft every frame the button is held: the initial delays
    // stay in force then.
    const float quickCraftDelay = globals.GetFloat("quickCraftDelay", 0.0f, true);
    // The fallback passed above is 0, so an absent value ends in the same branch as a bad one, and
    // the delay in force stays.
    if (quickCraftDelay > 0.0f)
        m_quickCraftDelay = quickCraftDelay;
    else
        LogError(L"The crafting page's quickCraftDelay must be above 0; %f kept.",
                 static_cast<double>(m_quickCraftDelay));
    const float delayTillQuickCraft = globals.GetFloat("delayTillQuickCraft", 0.0f, true);
    if (delayTillQuickCraft > 0.0f)
        m_delayTillQuickCraft = delayTillQuickCraft;
    else
        LogError(L"The crafting page's delayTillQuickCraft must be above 0; %f kept.",
                 static_cast<double>(m_delayTillQuickCraft));
}

void CraftingPage::SetVisible(bool visible)
{
    // Done for showing and hiding alike, and before the base class runs, so nothing it triggers
    // sees an old selection. The tools in reach and the inventory may differ the next time the
    // page opens, hence the dirty mark.
    m_selectedRow = nullptr;
    m_currentRecipe = nullptr;
    m_listDirty = true;
    InventoryPage::SetVisible(visible);
    for (RecipeSetListEntry* row : GetRecipeRows())
        row->SetSelected(false);
}

void CraftingPage::OnShow(int32_t width, int32_t height)
{
    CharacterScreensCommon& layout = GetLayout();
    layout.Layout(width, height);
    const Vector2 base = layout.GetScreenBaseSize();
    // A base size of 0 would divide by zero; the scale is 1 then.
    const float sx = base.x != 0.0f ? static_cast<float>(width) / base.x : 1.0f;
    const float sy = base.y != 0.0f ? static_cast<float>(height) / base.y : 1.0f;
    if (ToolTip* tip = FindElementT<ToolTip>(L"PageToolTip", false))
        tip->SetScalePair(Vector2(sx, sy));
    // The panel follows the height alone and shrinks but does not grow: with a base height of 720,
    // a window of 1080 gives sy = 1.5 and s = 1, a window of 540 gives s = 0.75.
    const float s = std::min(sy, 1.0f);
    if (!m_recipePanel)
        return;
    const Vector2 size(m_recipePanelBaseSize.x * s, m_recipePanelBaseSize.y * s);
    // Half the scaled width is added because the position is taken as the panel's centre. With an
    // edge offset of 10, the left panel ending at 300 and a base width of 400 at s = 0.75, x is 10
    // + 300 + 150 = 460. The edge offset itself is not scaled.
    const float x = m_recipePanelEdgeOffset + layout.GetLeftPanelRightEdge() + size.x / 2.0f;
    m_recipePanel->SetWorldPosition(Vector3(x, m_recipePanelBasePos.y * s, 0.0f));
    m_recipePanel->SetLocalScale(Vector2(s, s));
}

bool CraftingPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    // An action shorter than the prefix simply compares unequal. The prefix is matched with its
    // exact case, and SetFilter gets the whole action, prefix included.
    if (action.compare(0, 7, "Filter_") == 0)
    {
        SetFilter(action);
        m_listDirty = true;
        RebuildItemList();
        return true;
    }
    // Nothing about the button is stored here: RebuildRecipeList reads its pressed state itself,
    // so the action just has to force a full rebuild.
    if (CaseInsensitiveEqual(action, std::string("ShowAllAction")))
    {
        m_listDirty = true;
        RebuildItemList();
        return true;
    }
    return InventoryPage::HandleAction(action, params);
}

void CraftingPage::Update(float dt)
{
    InventoryPage::Update(dt);
    // A rebuild drops the selected row without touching the panel, so it is here that the panel
    // closes afterwards.
    if (m_selectedRow)
        UpdateCraftButton(dt);
    else if (m_recipePanel)
        m_recipePanel->SetVisible(false);
}

RecipeBook* CraftingPage::GetRecipeBook() const
{
    // The cast gives null both for no character and for one that is not a player, so callers have
    // a single case to test.
    PlayerCharacter* player = dynamic_cast<PlayerCharacter*>(m_character);
    return player ? player->GetRecipeBook() : nullptr;
}

const std::wstring& CraftingPage::ProductOf(const Recipe& recipe) const
{
    // The item a recipe yields can depend on the crafting quality. The panel's text and the list's
    // filter both ask here, so they agree on the product.
    if (!m_character)
        return recipe.GetCurrentProduct();
    return recipe.GetProductForQuality(m_character->GetCraftingQuality());
}

Vector<RecipeSetListEntry*> CraftingPage::GetRecipeRows() const
{
    // The container also holds headings, which the cast drops, and spare rows kept by
    // RebuildRecipeList, which are hidden and have no set. Callers therefore reach just the rows
    // in use.
    Vector<RecipeSetListEntry*> rows;
    UIContainer* container = GetItemList() ? GetItemList()->GetContainer() : nullptr;
    if (container)
        for (UIElement* child : container->GetChildren())
            if (RecipeSetListEntry* row = dynamic_cast<RecipeSetListEntry*>(child))
                if (row->IsVisible() && row->GetRecipeSet())
                    rows.push_back(row);
    return rows;
}

void CraftingPage::RebuildItemList()
{
    if (!m_listDirty)
    {
        RefreshRows();
        return;
    }
    RebuildRecipeList();
}

void CraftingPage::RefreshRows()
{
    for (RecipeSetListEntry* row : GetRecipeRows())
        row->RefreshRow();
}

Vector<PlaceableObject*> CraftingPage::FindNearbyCraftingTools() const
{
    Vector<PlaceableObject*> tools;
    GamePageHost* host = GamePageHost::Get();
    GameWorld* world = host ? host->GetWorld() : nullptr;
    Character* player = host ? host->GetPlayer() : nullptr;
    if (!world || !player)
        return tools;
    // The distance is measured from the player's position at this call; tools are not tracked
    // between rebuilds.
    const Vector3 at = player->GetPosition();
    Vector<BlockGridObject*> grids;
    // The current area goes in first, and the search below skips a ship that is already in the
    // list. A grid scanned twice would report its tools twice.
    if (world->GetCurrentArea())
        grids.push_back(world->GetCurrentArea());
    for (BlockGridObject* ship : world->GetAirships())
        if (ship && std::find(grids.begin(), grids.end(), ship) == grids.end())
            grids.push_back(ship);
    // Squared distances are compared, which saves the root: the limit is 30 * 30 = 900. A tool
    // offset by (20, 0, 20) gives 800 and counts; one at (30, 0, 0) gives 900 and does not, as the
    // test is strict.
    const float reachSquared = ToolReach * ToolReach;
    for (BlockGridObject* grid : grids)
        for (PlaceableObject* placeable : grid->GetPlaceableSlots().GetSlots())
        {
            // An empty slot's null pointer fails this cast as well, so it is skipped before its
            // position is read.
            if (!dynamic_cast<CraftingTool*>(placeable))
                continue;
            const Vector3 d = placeable->GetPosition() - at;
            if (d.x * d.x + d.y * d.y + d.z * d.z < reachSquared)
                tools.push_back(placeable);
        }
    return tools;
}

Vector<CraftingPage::RecipeGroup> CraftingPage::GroupRecipeSets(const RecipeBook& book, bool showAll) const
{
    // The two lists run in parallel: headings[i] belongs to tools[i], so each push to one needs a
    // push to the other. The order matters too, since a set goes under the first tool that fits,
    // and the tool kit holds index 0.
    Vector<std::wstring> tools;
    Vector<std::wstring> headings;
    tools.push_back(ToolKitName);
    headings.push_back(ToolKitHeading);
    if (showAll)
    {
        for (const RecipeSet* set : book.GetRecipeSets())
            for (const std::wstring& tool : set->GetCraftTools())
            {
                // Many sets name the same tool; it gets one entry, at the place where the book
                // first names it.
                if (ContainsName(tools, tool))
                    continue;
                tools.push_back(tool);
                headings.push_back(HeadingOf(tool));
            }
        // The tool kit's heading names its item when the catalogue has one.
        headings[0] = HeadingOf(ToolKitName) == ToolKitName ? std::wstring(ToolKitHeading) : HeadingOf(ToolKitName);
    }
    else
    {
        for (PlaceableObject* tool : FindNearbyCraftingTools())
        {
            // Sets are matched by this name, while the heading is looked up by the item name. Two
            // tools of the same name standing nearby make one entry.
            const std::wstring name = tool->GetNameString();
            if (ContainsName(tools, name))
                continue;
            tools.push_back(name);
            const std::wstring& itemName = tool->GetItemName();
            headings.push_back(itemName.empty() ? name : HeadingOf(itemName));
        }
    }

    Vector<RecipeGroup> groups;
    // The base names already listed (the sets stay in the book while this runs): a book
    // of a few hundred sets would otherwise compare every name with every earlier one.
    Set<const std::wstring*, BaseNameLess> placed;
    for (RecipeSet* set : book.GetRecipeSets())
    {
        if (!set || set->locked)
            continue;
        // The list's size stands for "not found", and the loop stops at the first hit. With two
        // tools, a set that names just the second gets 1; a set that names neither keeps 2 and is
        // left out.
        size_t toolIndex = tools.size();
        for (size_t i = 0; i < tools.size() && toolIndex == tools.size(); ++i)
            if (set->HasCraftTool(tools[i]))
                toolIndex = i;
        if (toolIndex == tools.size())
            continue;
        // The insertion fails when an equal base name is already there, so the first set of a name
        // wins. It has to follow the checks above: a locked set, or one without a tool at hand,
        // must not use up the name and hide a later set that could be listed.
        if (!placed.insert(&set->baseName).second)
            continue;
        RecipeGroup* group = nullptr;
        for (RecipeGroup& existing : groups)
            if (existing.tool == tools[toolIndex])
                group = &existing;
        if (!group)
        {
            // Growing the vector may move its elements, so the pointer taken here holds only for
            // this set; the next set searches again.
            groups.push_back(RecipeGroup{tools[toolIndex], headings[toolIndex], Vector<RecipeSet*>()});
            group = &groups.back();
        }
        group->sets.push_back(set);
    }
    // Sorted by the tool's name, not by the heading shown, and by plain character order, in which
    // "Z" comes before "a".
    std::stable_sort(groups.begin(), groups.end(),
                     [](const RecipeGroup& a, const RecipeGroup& b) { return a.tool < b.tool; });
    const Inventory* inventory = GetInventory();
    // A stable partition keeps the book's order within both halves: for sets A, B, C, D of which B
    // and D can be made, the result is B, D, A, C.
    for (RecipeGroup& group : groups)
        std::stable_partition(group.sets.begin(), group.sets.end(), [inventory](const RecipeSet* set) {
            return RecipeSet::CanCraftAny(set->GetRecipes(), inventory);
        });
    return groups;
}

bool CraftingPage::PassesFilter(const RecipeSet& set) const
{
    // The All filter is answered before anything is looked up, so sets without recipes or without
    // a catalogue entry are listed under it and under no other filter.
    if (GetFilter() == InventoryFilter_All)
        return true;
    // The first recipe stands for the whole set below, so there has to be one.
    if (set.GetRecipes().empty())
        return false;
    ItemFactory* factory = ItemFactory::GetMain();
    const InventorySetupInfo* setup =
        factory ? factory->GetInventorySetupInfo(ProductOf(*set.GetRecipes().front()).c_str()) : nullptr;
    return setup && setup->inventoryFilter == GetFilter();
}

void CraftingPage::RebuildRecipeList()
{
    UIScrollableList* list = GetItemList();
    // Returns before the dirty mark is cleared, so the list is still built by a later call once
    // the character and the list are there.
    if (!m_character || !list)
        return;
    UIButton* showAllButton = FindElementT<UIButton>(L"ShowAllButton", false);
    // A page without this button lists just what the tools at hand can make.
    const bool showAll = showAllButton && showAllButton->GetState() == UIButton::State_Pressed;
    m_listDirty = false;
    // The rows are about to be emptied and given to other sets, so a kept row pointer would end up
    // naming a different set.
    m_selectedRow = nullptr;
    m_currentRecipe = nullptr;
    UIContainer* container = list->GetContainer();
    if (!container)
    {
        list->ClearElements(); // reports the missing container
        return;
    }
    // The rows and headings already made are used again, moved into list order; only what
    // the list lacks is made from the templates, and what is left over stays hidden for
    // the next rebuild. Making a row costs far more than filling one.
    Vector<RecipeSetListEntry*> spareRows;
    Vector<ItemListSeperator*> spareHeadings;
    // Walks a copy, because RemoveChild below changes the container's own list of children.
    for (UIElement* child : Vector<UIElement*>(container->GetChildren()))
    {
        if (RecipeSetListEntry* row = dynamic_cast<RecipeSetListEntry*>(child))
        {
            // A spare row must not hold on to a set. Without one, and hidden, it is also passed
            // over by GetRecipeRows.
            row->SetRecipeSet(nullptr);
            row->SetSelected(false);
            row->SetVisible(false);
            spareRows.push_back(row);
        }
        else if (ItemListSeperator* heading = dynamic_cast<ItemListSeperator*>(child))
        {
            heading->SetVisible(false);
            spareHeadings.push_back(heading);
        }
        else
        {
            // Not a row of this list.
            if (UIManager* ui = UIManager::Find())
                ui->ForgetElement(child);
            // The child leaves the UI manager and the container before it is deleted, so neither
            // is left with a pointer to a freed element.
            container->RemoveChild(child);
            DeleteElement(child);
        }
    }
    size_t nextRow = 0;
    size_t nextHeading = 0;

    RecipeBook* book = GetRecipeBook();
    if (!book)
    {
        // The rows are hidden by now, so without a book the list is laid out empty.
        container->Layout();
        return;
    }
    // Both numbers cover the whole book, whatever filter or tools narrow the list.
    if (UILabel* label = FindElementT<UILabel>(L"ShowAllLabel", false))
        label->SetText(FormatWide(L"Unlocked %d of %d recipes.", book->CountUnlockedRecipeSets(),
                                  static_cast<int32_t>(book->GetRecipeSets().size())));

    for (const RecipeGroup& group : GroupRecipeSets(*book, showAll))
    {
        // One passing set is enough for the group to show. A group with none is skipped before its
        // heading is made, so no heading stands over nothing.
        bool passes = GetFilter() == InventoryFilter_All;
        for (const RecipeSet* set : group.sets)
            passes = passes || PassesFilter(*set);
        if (!passes)
            continue;
        // Spares are used up first, in the order they were collected; a new heading is made only
        // when they run out.
        ItemListSeperator* heading = nextHeading < spareHeadings.size()
                                         ? spareHeadings[nextHeading++]
                                         : CreateDynamicElementT<ItemListSeperator>("ItemListSeperator");
        if (heading)
        {
            heading->SetText(group.heading);
            heading->SetVisible(true);
            // The qualified name calls UIElement's version directly, bypassing any the container
            // has of its own. The single Layout call after the loops then places all elements at
            // once.
            container->UIElement::AddChild(heading);
        }
        for (RecipeSet* set : group.sets)
        {
            if (!PassesFilter(*set))
                continue;
            RecipeSetListEntry* row = nextRow < spareRows.size()
                                          ? spareRows[nextRow++]
                                          : CreateDynamicElementT<RecipeSetListEntry>("RecipeSetListEntry");
            // When no row can be made, the rest of this group is given up; the next group still
            // gets its heading and its own try.
            if (!row)
                break;
            row->SetRecipeSet(set);
            row->SetVisible(true);
            container->UIElement::AddChild(row);
        }
    }
    container->Layout();
    // Comes last because the colours depend on the sets the rows were just given.
    RefreshRows();
}

void CraftingPage::SelectRecipeSet(RecipeSetListEntry* row)
{
    // Clears every listed row instead of just the previous one, so no second highlight can remain.
    for (RecipeSetListEntry* each : GetRecipeRows())
        each->SetSelected(false);
    m_selectedRow = row;
    m_currentRecipe = nullptr;
    if (row)
        row->SetSelected(true);
    if (m_recipePanel)
    {
        if (!row)
            m_recipePanel->SetVisible(false);
        else
        {
            m_recipePanel->SetVisible(true);
            // The order matters: ShowIngredients fills the drop-downs, and ShowSelectedRecipe then
            // finds the recipe from what they show.
            ShowIngredients();
            ShowSelectedRecipe();
        }
    }
    PreselectChoices();
}

Recipe* CraftingPage::FindSelectedRecipe() const
{
    RecipeSet* set = m_selectedRow ? m_selectedRow->GetRecipeSet() : nullptr;
    if (!set)
        return nullptr;
    // One pick is made for each ingredient position, as an index into that position's options.
    const Vector<Vector<CraftingIngredientSlot>>& options = set->GetIngredientOptions();
    Vector<int32_t> picks;
    for (size_t i = 0; i < options.size(); ++i)
    {
        int32_t pick = 0;
        SelectableIngredientEntry* choice =
            i < static_cast<size_t>(IngredientRows) ? m_choiceRows[i] : nullptr;
        // Only a position with a real choice reads its drop-down; the others, and those beyond the
        // four rows, keep 0. For positions with 1, 3 and 1 options and the drop-down on index 2,
        // the picks are 0, 2, 0.
        if (options[i].size() > 1 && choice && choice->GetDropDown())
            pick = choice->GetDropDown()->GetShownOption().index;
        picks.push_back(pick);
    }
    return set->FindRecipeForIngredients(picks);
}

void CraftingPage::ShowSelectedRecipe()
{
    m_currentRecipe = FindSelectedRecipe();
    if (!m_currentRecipe)
    {
        // Choices that make nothing name nothing: the last recipe's name would stay.
        if (m_recipeNameLabel)
            m_recipeNameLabel->SetText(std::wstring());
        if (m_recipeDescriptionLabel)
            m_recipeDescriptionLabel->SetText(std::wstring());
        return;
    }
    const std::wstring& product = ProductOf(*m_currentRecipe);
    ItemFactory* factory = ItemFactory::GetMain();
    const InventorySetupInfo* setup = factory ? factory->GetInventorySetupInfo(product.c_str()) : nullptr;
    if (!setup)
        return;
    // An item without a display name is shown under its product name.
    if (m_recipeNameLabel)
        m_recipeNameLabel->SetText(setup->itemDisplayName.empty() ? product : setup->itemDisplayName);
    if (m_recipeDescriptionLabel)
        m_recipeDescriptionLabel->SetText(ToolTip::WrapText(setup->itemDescription));
}

void CraftingPage::ShowIngredients()
{
    // All rows are hidden first, so a set with two ingredients does not keep rows three and four
    // of the set shown before.
    for (int32_t i = 0; i < IngredientRows; ++i)
    {
        if (m_normalRows[i])
            m_normalRows[i]->SetVisible(false);
        if (m_choiceRows[i])
            m_choiceRows[i]->SetVisible(false);
    }
    RecipeSet* set = m_selectedRow ? m_selectedRow->GetRecipeSet() : nullptr;
    if (!set || set->GetRecipes().empty())
        return;
    // A fixed row takes its name and quantity from the first recipe, at the same position.
    const Recipe& first = *set->GetRecipes().front();
    const Vector<Vector<CraftingIngredientSlot>>& options = set->GetIngredientOptions();
    for (size_t i = 0; i < options.size() && i < static_cast<size_t>(IngredientRows); ++i)
    {
        // Position i uses either fixed row i or choice row i. With 1 option at the first position
        // and 3 at the second, fixed row 1 and choice row 2 show, and their counterparts stay
        // hidden. An empty position shows neither.
        if (options[i].size() == 1)
        {
            if (m_normalRows[i] && i < first.GetIngredients().size())
            {
                m_normalRows[i]->SetVisible(true);
                m_normalRows[i]->SetIngredient(first.GetIngredients()[i].name, first.GetIngredients()[i].quantity);
            }
        }
        else if (m_choiceRows[i] && !options[i].empty())
        {
            m_choiceRows[i]->SetVisible(true);
            if (IngredientDropDownBox* box = m_choiceRows[i]->GetDropDown())
            {
                box->SetOptions(options[i]);
                // The drop-down opens only while its row is pressed.
                box->SetVisible(false);
            }
            // Has to follow SetOptions, so that the row is refreshed from the new options and not
            // from those of the previous set.
            m_choiceRows[i]->RefreshEntry();
        }
    }
}

void CraftingPage::PreselectChoices()
{
    for (SelectableIngredientEntry* row : m_choiceRows)
    {
        if (!row || !row->IsVisible() || !row->GetDropDown())
            continue;
        row->GetDropDown()->SelectLastCraftable();
        row->RefreshEntry();
    }
    // Each drop-down on the last option the player holds enough of may make a mix that no
    // recipe of the set asks for (the lantern's wood beside the crate's stone), which would
    // hide everything the set can make: the choices of the set's last recipe the player can
    // make then stand instead.
    RecipeSet* set = m_selectedRow ? m_selectedRow->GetRecipeSet() : nullptr;
    const Inventory* inventory = GetInventory();
    // Searched again from the drop-downs as they stand now; m_currentRecipe may still be the
    // recipe of the earlier picks.
    const Recipe* shown = FindSelectedRecipe();
    if (!set || !inventory || (shown && shown->HasIngredients(inventory)))
        return;
    const size_t positions = set->GetIngredientOptions().size();
    const Recipe* makeable = nullptr;
    // A recipe with fewer ingredients than the set has positions is passed over, because the loop
    // below reads one ingredient for each position. There is no break, so the last recipe that
    // fits is the one kept.
    for (const Recipe* recipe : set->GetRecipes())
        if (recipe && recipe->GetIngredients().size() >= positions && recipe->HasIngredients(inventory))
            makeable = recipe;
    if (!makeable)
        return;
    for (size_t i = 0; i < positions && i < static_cast<size_t>(IngredientRows); ++i)
    {
        SelectableIngredientEntry* row = m_choiceRows[i];
        if (!row || !row->IsVisible() || !row->GetDropDown())
            continue;
        // The option is sought by name and quantity, since the recipe does not carry the
        // drop-down's index.
        CraftingIngredientSlot wanted;
        wanted.name = makeable->GetIngredients()[i].name;
        wanted.quantity = makeable->GetIngredients()[i].quantity;
        row->GetDropDown()->SelectMatching(wanted);
        row->RefreshEntry();
    }
}

void CraftingPage::Craft()
{
    // Having no recipe is an ordinary state, for instance when the choices make nothing, so it is
    // not logged, unlike the missing character below.
    if (!m_currentRecipe)
        return;
    if (!m_character)
    {
        LogError(L"Current player is NULL.  Can't create recipe");
        return;
    }
    m_currentRecipe->Craft(m_character->GetInventory());
    // The picks are saved now because ShowIngredients below fills the drop-downs anew. Without
    // this, the player's choice would not be carried over from one craft to the next while the
    // button is held.
    for (int32_t i = 0; i < IngredientRows; ++i)
    {
        SelectableIngredientEntry* row = m_choiceRows[i];
        if (row && row->IsVisible() && row->GetDropDown())
            m_rememberedChoices[i] = row->GetDropDown()->GetShownOption();
    }
    if (m_recipePanel)
    {
        if (m_selectedRow)
        {
            m_recipePanel->SetVisible(true);
            ShowIngredients();
            ShowSelectedRecipe();
        }
        else
            m_recipePanel->SetVisible(false);
    }
    // Puts the saved picks back, row by row. It must run after ShowIngredients, which decides
    // which rows are visible and gives them their options.
    for (int32_t i = 0; i < IngredientRows; ++i)
    {
        SelectableIngredientEntry* row = m_choiceRows[i];
        if (!row || !row->IsVisible() || !row->GetDropDown())
            continue;
        row->GetDropDown()->SelectMatching(m_rememberedChoices[i]);
        row->RefreshEntry();
    }
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShot(audio->LookupGUID(L"AUDIO_EVENT_SOUND_UI_CRAFT"));
}

void CraftingPage::UpdateCraftButton(float dt)
{
    if (!m_craftButton || !m_character || !m_cantCraftLabel)
        return;
    // Checked on each call and not just on selection, since crafting uses up ingredients and the
    // label must replace the button as soon as they run out.
    const bool makeable = m_currentRecipe && m_currentRecipe->HasIngredients(m_character->GetInventory());
    m_cantCraftLabel->SetVisible(!makeable);
    m_craftButton->SetVisible(makeable);
    m_craftButton->SetEnabled(makeable);
    // Letting go resets the timer to 0, so the next press crafts at once and then waits the long
    // delay again.
    if (m_craftButton->GetState() != UIButton::State_Pressed)
    {
        m_quickCraftTimer = 0.0f;
        m_quickCrafting = false;
        return;
    }
    // With delays of 0.5 and 0.1 and frames of 0.125 seconds, the first frame crafts and sets 0.5,
    // the next four count down to 0, and the sixth crafts again and sets 0.1. The frame that
    // brings the timer to 0 or below does not craft itself; the one after it does, and any
    // overshoot is dropped.
    if (m_quickCraftTimer <= 0.0f)
    {
        Craft();
        // Still false on the first craft of a press, which therefore picks the long delay; later
        // crafts of the same press find it true and use the short one.
        if (m_quickCrafting)
            m_quickCraftTimer = m_quickCraftDelay;
        else
        {
            m_quickCrafting = true;
            m_quickCraftTimer = m_delayTillQuickCraft;
        }
    }
    else
        m_quickCraftTimer -= dt;
}
