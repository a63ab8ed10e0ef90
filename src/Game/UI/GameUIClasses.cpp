/*
 * Ties the names of the game's pages and elements to functions that can create them, then gives
 * the UI manager its services. Pages go to one table of the manager and elements to another, each
 * entry pairing a name with a create function for that table's base class. After the tables come
 * the sound player, the reporter for failed pages and textures, and the action that returns to
 * play. The sound player and the reporter are shared objects passed by address, while the action
 * is newly made on each call.
 */
#include "Game/UI/GameUIClasses.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/UI/CallForHelp/CallForHelpPage.h"
#include "Game/UI/ConfirmPage.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/UI/Conversation/ConversationReplyElement.h"
#include "Game/UI/Trainer/TrainerPage.h"
#include "Game/UI/CreditsPage.h"
#include "Game/UI/Cutscene/CutscenePage.h"
#include "Game/UI/Examine/ExaminePage.h"
#include "Game/UI/DockMenu/DockMenuPage.h"
#include "Game/UI/DockMenu/ShipListItem.h"
#include "Game/UI/GameOverPage.h"
#include "Game/UI/PausePage.h"
#include "Game/UI/PopupPage.h"
#include "Game/UI/ReturnToGameAction.h"
#include "Game/UI/Saving/LoadPage.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/UI/Saving/SavePage.h"
#include "Game/UI/ScreenFadePage.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/MissingFileReporter.h"
#include "Game/UI/GameUISoundPlayer.h"
#include "Game/UI/Hud/HUDPage.h"
#include "Game/UI/Hud/HurtEffectPage.h"
#include "Game/UI/Hud/InformationPage.h"
#include "Game/UI/Hud/LandmarkIndicator.h"
#include "Game/UI/OptionsPage.h"
#include "Game/UI/LoadingPage.h"
#include "Game/UI/LoginPage.h"
#include "Game/UI/MainMenuBasePage.h"
#include "Game/UI/MainMenuPage.h"
#include "Game/UI/Inventory/ItemListEntry.h"
#include "Game/UI/Inventory/ItemListSeperator.h"
#include "Game/UI/Inventory/ItemSlot.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Game/UI/Clothing/UIPlayerRepresentation.h"
#include "Game/UI/Inventory/InventoryPage.h"
#include "Game/UI/Clothing/ClothingPage.h"
#include "Game/UI/CharacterStats/CharacterStatBar.h"
#include "Game/UI/CharacterStats/CharacterStatsPage.h"
#include "Game/UI/CharacterStats/CharacterWeightBar.h"
#include "Game/UI/Inventory/DropSlot.h"
#include "Game/UI/Inventory/Pockets.h"
#include "Game/UI/Inventory/UIAliasGrid.h"
#include "Game/UI/Inventory/UISelectionGrid.h"
#include "Game/UI/Clothing/PlayerCustomizationPage.h"
#include "Game/UI/Crafting/CraftingPage.h"
#include "Game/UI/Crafting/IngredientDropDownBox.h"
#include "Game/UI/Crafting/IngredientSelection.h"
#include "Game/UI/Crafting/NormalIngredientEntry.h"
#include "Game/UI/Crafting/RecipeSetListEntry.h"
#include "Game/UI/Crafting/SelectableIngredientEntry.h"
#include "Game/UI/PlayerStashPage/PlayerStashPage.h"
#include "Game/UI/Quest/QuestLogPage.h"
#include "Game/UI/Store/StorePage.h"
#include "Render/Texture/TextureManager.h"
#include "UI/UIManager.h"

namespace
{
// Built on the first call and the same object on every later one. The caller gets a reference to a
// static, so it must not delete it.
GameUISoundPlayer& SoundPlayer()
{
    // Nothing to allocate or release: a plain static outlives every UI manager.
    static GameUISoundPlayer player;
    return player;
}
} // namespace

// Keeps no record of having run: a second call with the same manager would repeat every
// registration and make another ReturnToGameAction. No entry uses the result of another, so a new
// one can go beside the screen it belongs to.
void RegisterGameUIClasses(UIManager* manager)
{
    // Leaves before anything is set up, so with a null manager the texture manager gets no failure
    // listener either.
    if (!manager)
        return;
    // Only the address of the create function is passed, so no page is built here. The name is
    // plain text that the compiler does not compare with the class: when adding or renaming an
    // entry, change both. GamePlayerMessages asks for its page as this class and sets the text
    // only when it gets one.
    RegisterBlueprint(manager->GetPageClasses(), "InformationPage", &CreateBlueprint<UIPage, InformationPage>);
    // The first template argument is the base class that the table works with, not the direct
    // parent: HUDPage reaches UIPage through PlayPage and is still registered as a UIPage.
    RegisterBlueprint(manager->GetPageClasses(), "HUDPage", &CreateBlueprint<UIPage, HUDPage>);
    RegisterBlueprint(manager->GetPageClasses(), "HurtEffectPage", &CreateBlueprint<UIPage, HurtEffectPage>);
    // The class GamePlayerMessages expects for its error page; a page of another class would be
    // shown without the message.
    RegisterBlueprint(manager->GetPageClasses(), "FriendlyErrorPage", &CreateBlueprint<UIPage, FriendlyErrorPage>);
    RegisterBlueprint(manager->GetPageClasses(), "OptionsPage", &CreateBlueprint<UIPage, OptionsPage>);
    // Has an entry of its own beside MainMenuPage, so either name can be asked for.
    RegisterBlueprint(manager->GetPageClasses(), "MainMenuBasePage", &CreateBlueprint<UIPage, MainMenuBasePage>);
    RegisterBlueprint(manager->GetPageClasses(), "MainMenuPage", &CreateBlueprint<UIPage, MainMenuPage>);
    RegisterBlueprint(manager->GetPageClasses(), "CreditsPage", &CreateBlueprint<UIPage, CreditsPage>);
    RegisterBlueprint(manager->GetPageClasses(), "LoadingPage", &CreateBlueprint<UIPage, LoadingPage>);
    RegisterBlueprint(manager->GetPageClasses(), "LoginPage", &CreateBlueprint<UIPage, LoginPage>);
    RegisterBlueprint(manager->GetPageClasses(), "PausePage", &CreateBlueprint<UIPage, PausePage>);
    RegisterBlueprint(manager->GetPageClasses(), "GameOverPage", &CreateBlueprint<UIPage, GameOverPage>);
    RegisterBlueprint(manager->GetPageClasses(), "ConfirmPage", &CreateBlueprint<UIPage, ConfirmPage>);
    RegisterBlueprint(manager->GetPageClasses(), "ConversationPage", &CreateBlueprint<UIPage, ConversationPage>);
    RegisterBlueprint(manager->GetPageClasses(), "TrainerPage", &CreateBlueprint<UIPage, TrainerPage>);
    RegisterBlueprint(manager->GetPageClasses(), "PopupPage", &CreateBlueprint<UIPage, PopupPage>);
    RegisterBlueprint(manager->GetPageClasses(), "ScreenFadePage", &CreateBlueprint<UIPage, ScreenFadePage>);
    RegisterBlueprint(manager->GetPageClasses(), "SavePage", &CreateBlueprint<UIPage, SavePage>);
    RegisterBlueprint(manager->GetPageClasses(), "LoadPage", &CreateBlueprint<UIPage, LoadPage>);
    // An element, not a page: both the table and the first template argument change, to
    // GetElementTypes and UIElement. The two have to agree, since a create function for pages does
    // not belong among the elements.
    RegisterBlueprint(manager->GetElementTypes(), "SaveEntry", &CreateBlueprint<UIElement, SaveEntry>);
    // The dock master's ship screen and its rows.
    RegisterBlueprint(manager->GetPageClasses(), "DockMenuPage", &CreateBlueprint<UIPage, DockMenuPage>);
    // The row has its own entry in the element table; registering DockMenuPage does not bring it
    // along.
    RegisterBlueprint(manager->GetElementTypes(), "ShipListItem", &CreateBlueprint<UIElement, ShipListItem>);
    // This and the next two are elements registered under their own names, apart from the entries
    // of the pages.
    RegisterBlueprint(manager->GetElementTypes(), "ToolTip", &CreateBlueprint<UIElement, ToolTip>);
    RegisterBlueprint(manager->GetElementTypes(), "UIInventoryItem", &CreateBlueprint<UIElement, UIInventoryItem>);
    RegisterBlueprint(manager->GetElementTypes(), "UIPlayerRepresentation",
                      &CreateBlueprint<UIElement, UIPlayerRepresentation>);
    // The rows and equipment slots of the inventory pages.
    RegisterBlueprint(manager->GetElementTypes(), "ItemListEntry", &CreateBlueprint<UIElement, ItemListEntry>);
    // Name and class share this spelling, and the name has to be asked for exactly as it is
    // written here.
    RegisterBlueprint(manager->GetElementTypes(), "ItemListSeperator",
                      &CreateBlueprint<UIElement, ItemListSeperator>);
    RegisterBlueprint(manager->GetElementTypes(), "ItemSlot", &CreateBlueprint<UIElement, ItemSlot>);
    // The inventory screens.
    RegisterBlueprint(manager->GetPageClasses(), "InventoryPage", &CreateBlueprint<UIPage, InventoryPage>);
    RegisterBlueprint(manager->GetPageClasses(), "ClothingPage", &CreateBlueprint<UIPage, ClothingPage>);
    RegisterBlueprint(manager->GetPageClasses(), "ExaminePage", &CreateBlueprint<UIPage, ExaminePage>);
    // This page and the cutscene page go in the page table like the inventory screens above,
    // though they come from folders of their own.
    RegisterBlueprint(manager->GetPageClasses(), "CallForHelpPage", &CreateBlueprint<UIPage, CallForHelpPage>);
    RegisterBlueprint(manager->GetPageClasses(), "CutscenePage", &CreateBlueprint<UIPage, CutscenePage>);
    // The character statistics screen and its bars.
    RegisterBlueprint(manager->GetPageClasses(), "CharacterStatsPage", &CreateBlueprint<UIPage, CharacterStatsPage>);
    RegisterBlueprint(manager->GetElementTypes(), "CharacterStatBar", &CreateBlueprint<UIElement, CharacterStatBar>);
    RegisterBlueprint(manager->GetElementTypes(), "CharacterWeightBar",
                      &CreateBlueprint<UIElement, CharacterWeightBar>);
    // LandmarkIndicator and QuestLogPage get the whole manager and do their own registering. Look
    // in those two functions, not in this list, for the names they add.
    LandmarkIndicator::RegisterClasses(manager);
    QuestLogPage::RegisterClasses(manager);
    // The crafting, trading and stash screens, the recipe rows and ingredient widgets, and
    // the new-character page.
    RegisterBlueprint(manager->GetPageClasses(), "CraftingPage", &CreateBlueprint<UIPage, CraftingPage>);
    RegisterBlueprint(manager->GetPageClasses(), "StorePage", &CreateBlueprint<UIPage, StorePage>);
    RegisterBlueprint(manager->GetPageClasses(), "PlayerStashPage", &CreateBlueprint<UIPage, PlayerStashPage>);
    // The last page class registered directly here; the direct entries after it are all elements.
    RegisterBlueprint(manager->GetPageClasses(), "PlayerCustomizationPage",
                      &CreateBlueprint<UIPage, PlayerCustomizationPage>);
    // Stands apart from ConversationPage, which is registered further up in the page table. The
    // distance does no harm, as the two entries do not refer to each other.
    RegisterBlueprint(manager->GetElementTypes(), "ConversationReplyElement",
                      &CreateBlueprint<UIElement, ConversationReplyElement>);
    RegisterBlueprint(manager->GetElementTypes(), "RecipeSetListEntry",
                      &CreateBlueprint<UIElement, RecipeSetListEntry>);
    // The normal and the selectable ingredient rows are separate classes under separate names, so
    // whoever creates a row chooses its kind by the name.
    RegisterBlueprint(manager->GetElementTypes(), "NormalIngredientEntry",
                      &CreateBlueprint<UIElement, NormalIngredientEntry>);
    RegisterBlueprint(manager->GetElementTypes(), "SelectableIngredientEntry",
                      &CreateBlueprint<UIElement, SelectableIngredientEntry>);
    RegisterBlueprint(manager->GetElementTypes(), "IngredientDropDownBox",
                      &CreateBlueprint<UIElement, IngredientDropDownBox>);
    RegisterBlueprint(manager->GetElementTypes(), "IngredientSelection",
                      &CreateBlueprint<UIElement, IngredientSelection>);
    // The selection grids.
    RegisterBlueprint(manager->GetElementTypes(), "UISelectionGrid", &CreateBlueprint<UIElement, UISelectionGrid>);
    // Registered as one element under a single name; the HUD's Pocket1 to Pocket10 are names of
    // elements on its page, not class names like this one.
    RegisterBlueprint(manager->GetElementTypes(), "Pockets", &CreateBlueprint<UIElement, Pockets>);
    RegisterBlueprint(manager->GetElementTypes(), "DropSlot", &CreateBlueprint<UIElement, DropSlot>);
    RegisterBlueprint(manager->GetElementTypes(), "UIAliasGrid", &CreateBlueprint<UIElement, UIAliasGrid>);
    // Passes the address of the shared static, so each manager registered here gets the same
    // player and none of them may delete it.
    manager->SetSoundPlayer(&SoundPlayer());
    // A page or picture that cannot be loaded is named to the player, with a way back.
    manager->SetPageFailureHandler(&MissingFileReporter::Instance());
    // Looked up once, at this moment: a texture manager created later is not given the listener by
    // this call. Without one the rest of the setup still goes on. The listener is the same
    // reporter instance that handles failed pages, so both kinds of failure arrive in one place.
    if (TextureManager* textures = TextureManager::Find())
        textures->SetFailureListener(&MissingFileReporter::Instance());
    // Pages of play without a class of their own close through it.
    if (UIAction* returnToGame = ENGINE_NEW ReturnToGameAction())
        manager->AddAction(ReturnToGameAction::Name, returnToGame);
}
