/*
 * Lua bindings through which scripts give, take and count the player's items, change money, unlock
 * recipes and load a whole inventory. A binding first reads its arguments from the Lua stack, then
 * looks up the player, and returns without acting when an object it needs is missing. The returned
 * int is the number of results pushed for Lua. Items, recipes and inventory files go through
 * GetScriptPlayer, money through GetScriptIndexedPlayer, so the two groups can reach different
 * players.
 */
#include "Game/ScriptFunctions/ItemScriptFunctions.h"

#include "Core/Assert.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Items/Crafting/RecipeSet.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Lua/LuaApi.h"

#include <string>

namespace
{
// Shared by the give, remove and has functions, so the logged text does not tell which of the
// three was called.
const wchar_t* const MissingItemName = L"Could not get item name for scriptGiveItem";

// The seconds the announcement of a learned recipe stays on screen.
constexpr float RecipeAnnouncementSeconds = 4.0f;

// Null both without a player and for a player without an inventory, so callers need a single
// check.
Inventory* PlayerInventory()
{
    Character* player = GetScriptPlayer();
    return player ? player->GetInventory() : nullptr;
}

// Inventory::FindItem for a name whose length is known: a stack of another length is
// passed over without comparing its text.
const InventoryItem* FindCarried(const Inventory& inventory, const wchar_t* name, size_t length)
{
    for (const InventoryItem* item : inventory.GetItems())
    {
        const std::wstring& carried = item->GetName();
        if (carried.size() == length && carried.compare(0, length, name, length) == 0)
            return item;
    }
    return nullptr;
}

// Reads (name, count = 1) of the item functions; false, with the error logged, for a
// missing name or a count below 1 (countError formats the name and the count).
bool ReadItemArguments(lua_State* state, std::wstring& name, int& count, const wchar_t* countError)
{
    {
        ScriptSpace space(state);
        name = space.GetWString(1, std::wstring(), true);
        // A count the script leaves out becomes 1 here and so passes the range check below.
        count = space.GetInt(2, 1, false);
    }
    // The name is checked before the count: a call with both wrong logs only the missing name.
    if (name.empty())
    {
        LogError(MissingItemName);
        return false;
    }
    if (count < 1)
    {
        // countError has to take a string and then an int, in this order.
        LogError(countError, name, count);
        return false;
    }
    return true;
}

// The first argument, a whole number, of the money functions.
int ReadAmount(lua_State* state)
{
    // The amount is not range-checked here: -50 reaches AddMoney or SetMoney as -50.
    ScriptSpace space(state);
    return space.GetInt(1, 0, true);
}

Inventory* IndexedPlayerInventory()
{
    PlayerCharacter* player = GetScriptIndexedPlayer();
    return player ? player->GetInventory() : nullptr;
}
} // namespace

int ScriptGiveItem(lua_State* state)
{
    std::wstring name;
    int count = 1;
    if (!ReadItemArguments(state, name, count, L"Can't give a count below 1 of item: %s (%d)"))
        return 0;
    GameWorld* world = GetScriptWorld();
    Character* player = GetScriptPlayer();
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    // Checked before CreateItem, so no item is made that would have no inventory to go to.
    if (!factory || !inventory)
        return 0;
    InventoryItem* item = factory->CreateItem(name.c_str(), count);
    if (!item)
        return 0;
    // Everything the effect needs is read from the item before AddItem receives the pointer, so
    // the count shown is that of the new stack alone. The effect is optional: without a manager
    // the item is still added.
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowItemPickup(player->GetCenterSegmentPosition(), item->GetName(), item->GetDisplayName(),
                                item->GetCount());
    inventory->AddItem(item);
    return 0;
}

int ScriptRemoveItem(lua_State* state)
{
    std::wstring name;
    int count = 1;
    if (!ReadItemArguments(state, name, count, L"Can't remove a count below 1 of item: %s (%d)"))
        return 0;
    Inventory* inventory = PlayerInventory();
    if (!inventory)
        return 0;
    InventoryItem* item = inventory->FindItem(name);
    if (!item)
    {
        LogError(L"Item to remove not found: %s", name);
        return 0;
    }
    // A shortage is only logged. With 2 carried and 5 asked for, the call below still runs with 5.
    if (item->GetCount() < count)
        LogError(L"Item to remove: '%s' has %d, but needs %d to remove.", name, item->GetCount(), count);
    inventory->RemoveItemAmount(name.c_str(), count);
    return 0;
}

int ScriptHasItem(lua_State* state)
{
    // Scripts ask this every frame of a condition: a short name is read into a buffer on
    // the stack, not into a string of its own.
    wchar_t shortName[64];
    std::wstring longName;
    // Points into shortName or into longName's text. Both are declared outside the reading scope,
    // so the pointer stays valid up to FindCarried.
    const wchar_t* name = shortName;
    size_t nameLength = 0;
    int count = 1;
    {
        ScriptSpace space(state);
        size_t length = 0;
        // The type is tested first because lua_tolstring turns a number on the stack into a string
        // in place; a number takes the GetWString path instead.
        const char* text = lua_type(state, 1) == LUA_TSTRING ? lua_tolstring(state, 1, &length) : nullptr;
        // Strictly less leaves room for the terminator: the buffer has 64 characters, so 63 bytes
        // still fit and 64 go the long way.
        if (text && length < sizeof(shortName) / sizeof(shortName[0]))
        {
            // As GetWString: each byte the character of the same code, to a zero byte.
            size_t i = 0;
            // The cast through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes 233,
            // where a signed char would give -23.
            for (; i < length && text[i]; ++i)
                shortName[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
            shortName[i] = L'\0';
            // The number of characters copied, not length: "ab", a zero byte and "c" have length 4
            // but give 2.
            nameLength = i;
        }
        else
        {
            longName = space.GetWString(1, std::wstring(), true);
            name = longName.c_str();
            nameLength = longName.size();
        }
        count = space.GetInt(2, 1, false);
    }
    // No result is pushed here or without an inventory, so the script sees nil, not false.
    if (nameLength == 0)
    {
        LogError(MissingItemName);
        return 0;
    }
    Inventory* inventory = PlayerInventory();
    if (!inventory)
        return 0;
    const InventoryItem* item = FindCarried(*inventory, name, nameLength);
    // Only the first stack of that name counts: were there stacks of 3 and 4, a count of 5 would
    // give false. The count has no lower limit here, so 0 is true for a carried item and false for
    // one not carried.
    lua_pushboolean(state, item && item->GetCount() >= count);
    return 1;
}

int ScriptAddMoney(lua_State* state)
{
    const int amount = ReadAmount(state);
    if (Inventory* inventory = IndexedPlayerInventory())
        inventory->AddMoney(amount);
    return 0;
}

int ScriptSetMoney(lua_State* state)
{
    const int amount = ReadAmount(state);
    if (Inventory* inventory = IndexedPlayerInventory())
        inventory->SetMoney(amount);
    return 0;
}

int ScriptUnlockRecipe(lua_State* state)
{
    std::wstring name;
    {
        ScriptSpace space(state);
        name = space.GetWString(1, std::wstring(), true);
    }
    Character* character = GetScriptPlayer();
    // The recipe book is reached through PlayerCharacter, while GetScriptPlayer gives a Character.
    // A cast of null gives null, so the one check on book covers a missing player, another
    // character type and a missing book.
    PlayerCharacter* owner = dynamic_cast<PlayerCharacter*>(character);
    RecipeBook* book = owner ? owner->GetRecipeBook() : nullptr;
    if (!book)
        return 0;
    RecipeSet* set = book->FindRecipeSet(name);
    if (!set)
    {
        LogError(L"Error finding recipe set: '%s'", name);
        return 0;
    }
    // The old value is not looked at: unlocking a set that is already open announces it again.
    set->locked = false;
    PlayerMessages::ShowInformation(FormatWide(L"You learned a new Recipe:  %s", set->displayName),
                                    RecipeAnnouncementSeconds);
    // character cannot be null here, since book was reached through it.
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(character->GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1.0f,
                                     AUDIO_EVENT_SOUND_WEAPONSANDITEMS_BOOK_CONSUME);
    return 0;
}

int ScriptLoadInventoryFromLua(lua_State* state)
{
    std::wstring file;
    {
        ScriptSpace space(state);
        file = space.GetWString(1, std::wstring(), true);
    }
    // A file that is not accepted ends the call before the inventory is touched.
    if (!AcceptScriptFile(file, SavedFileKind::ObjectFile, "LoadInventoryFromLua"))
        return 0;
    if (Inventory* inventory = PlayerInventory())
        inventory->LoadFromLuaFile(file.c_str());
    return 0;
}
