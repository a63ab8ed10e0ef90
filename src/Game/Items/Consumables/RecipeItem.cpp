/*
 * Turns reading a recipe book into an unlocked recipe set. QuickUse first asks IsRecipeSetLocked,
 * which looks in the first player's book, then lets ApplyTo clear the locked flag in the user's
 * own book. Only after that are the count lowered, the message shown and the sound played.
 */
#include "Game/Items/Consumables/RecipeItem.h"

#include "Core/Assert.h"
#include "Core/Math/Vector3.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Crafting/RecipeSet.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"

namespace
{
// The recipe book of the played world's first player; null without one.
RecipeBook* FirstPlayerRecipeBook(bool& hasPlayer)
{
    // The flag lets the caller tell a missing player from a player without a recipe book, as both
    // give null.
    hasPlayer = false;
    const PlayerCharacter* player = PlayerCharacter::From(ActiveWorld::GetFirstPlayer());
    if (!player)
        return nullptr;
    hasPlayer = true;
    return player->GetRecipeBook();
}
} // namespace

RecipeItem::RecipeItem(const std::wstring& name, const InventorySetupInfo& setupInfo, const std::wstring& recipeName)
    : InventoryItem(name, setupInfo, ItemType_Consumable), m_recipeName(recipeName)
{
}

InventoryItem* RecipeItem::Clone() const
{
    return ENGINE_NEW RecipeItem(*this);
}

bool RecipeItem::QuickUse(Character* user)
{
    // A set that cannot be found counts as locked, so it passes this test and is turned down by
    // ApplyTo; the book stays in either case.
    if (!IsRecipeSetLocked())
    {
        PlayerMessages::ShowInformation(L"You already know this recipe.", MessageSeconds);
        return false;
    }
    if (!ApplyTo(user))
        return false;
    SetCount(GetCount() - 1);
    PlayerCharacter* player = dynamic_cast<PlayerCharacter*>(user);
    RecipeBook* book = player ? player->GetRecipeBook() : nullptr;
    // The set is looked up again only for its display name. The unit has already been taken by
    // now.
    if (const RecipeSet* set = book ? book->FindRecipeSet(m_recipeName) : nullptr)
    {
        PlayerMessages::ShowInformation(FormatWide(L"You learned a new Recipe:  %s", set->displayName),
                                        MessageSeconds);
        if (AudioManager* audio = AudioManager::Find())
            audio->PlayOneShotAtPosition(user->GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1.0f,
                                         AUDIO_EVENT_SOUND_WEAPONSANDITEMS_BOOK_CONSUME);
    }
    return GetCount() < 1;
}

bool RecipeItem::ApplyTo(Character* character)
{
    PlayerCharacter* player = dynamic_cast<PlayerCharacter*>(character);
    RecipeBook* book = player ? player->GetRecipeBook() : nullptr;
    if (!book)
        return false;
    RecipeSet* set = book->FindRecipeSet(m_recipeName);
    if (!set)
    {
        LogError(L"Error finding recipe set: '%s'", m_recipeName);
        return false;
    }
    // Changes the set inside the player's book directly. A set that was already unlocked also
    // gives true, so the check for a known recipe has to come from QuickUse.
    set->locked = false;
    return true;
}

bool RecipeItem::IsRecipeSetLocked() const
{
    bool hasPlayer = false;
    RecipeBook* book = FirstPlayerRecipeBook(hasPlayer);
    // No player is a normal state and returns without a log entry, unlike a missing book or set
    // below.
    if (!hasPlayer)
        return true;
    const RecipeSet* set = book ? book->FindRecipeSet(m_recipeName) : nullptr;
    if (!set)
    {
        LogError(L"Error finding recipe set: '%s'", m_recipeName);
        return true;
    }
    return set->locked;
}
