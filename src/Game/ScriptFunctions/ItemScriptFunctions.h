#pragma once
// Lua game functions of the player's items, money and recipes. They act on the first
// player of the world (money on the player at the main game state's player index) and do
// nothing without one.

#include "Lua/ScriptSpace.h"

// GiveItem(name, count = 1): a new stack of the item, shown as picked up and added to the
// player's inventory. An empty name is reported ("Could not get item name for
// scriptGiveItem"), so is a count below 1; neither gives anything.
int ScriptGiveItem(lua_State* state);
// RemoveItem(name, count = 1): takes that many of the item (the whole stack when it has
// fewer, which is reported). A count below 1 is reported and takes nothing.
int ScriptRemoveItem(lua_State* state);
// HasItem(name, count = 1): whether the player carries at least count of the item; no
// result for an empty name.
int ScriptHasItem(lua_State* state);
// AddMoney(amount): Inventory::AddMoney.
int ScriptAddMoney(lua_State* state);
// SetMoney(amount): the player's money becomes exactly the amount.
int ScriptSetMoney(lua_State* state);
// UnlockRecipe(set): unlocks the recipe set in the player's book and announces it with a
// message and a sound.
int ScriptUnlockRecipe(lua_State* state);
// LoadInventoryFromLua(file): replaces the player's inventory from a Lua inventory file.
int ScriptLoadInventoryFromLua(lua_State* state);
