#pragma once
// A quest file of one quest of every kind, each with the keys of its own kind, and the
// quests' table names (each says its kind). The quest save tests and the quest chunk's fuzz
// seeds are built from the same text, so the tests can check that the seeds are sound.

namespace QuestKindsText
{
inline const char* const File =
    "local function Q(t) t.visibleName = 'V'; t.description = 'D'; t.sideQuest = false; return t end\n"
    "Defend = Q{ objectType = 'DefendAreaQuest', gameDirectionOverride = 'Harbour.lua',\n"
    "  spawnInfo = { spawnType = SpawnType.Ship, spawnFile = 'Raider.lua', minPlaceSize = { 4, 4, 0 } } }\n"
    "Escape = Q{ objectType = 'EscapeFromAreaQuest', landmarkToEscapeFrom = 'EastIsland' }\n"
    "Fetch = Q{ objectType = 'FetchQuest', includeShipItems = true,\n"
    "  itemsToFetch = { { itemName = 'Rope', numItems = 2 }, { itemName = 'Lantern', numItems = 1 } } }\n"
    "Gear = Q{ objectType = 'GetYourGearQuest' }\n"
    "Kill = Q{ objectType = 'KillQuest', creaturesToKill = { { creatureName = 'Bandit', numCreatures = 2 } } }\n"
    "Repair = Q{ objectType = 'RepairShipQuest', shipName = 'Skiff' }\n"
    "Scripted = Q{ objectType = 'ScriptedQuest', rewards = { { objectType = 'MoneyReward', amount = 5 } } }\n"
    "ShipBack = Q{ objectType = 'GetShipBackQuest' }\n"
    "ShipBuild = Q{ objectType = 'ShipBuildQuest', shipName = 'Hull' }\n"
    "Wear = Q{ objectType = 'WearQuest' }\n"
    "Working = Q{ objectType = 'WorkingShipQuest', shipName = 'Skiff' }\n";

inline const char* const Names[] = {"Defend", "Escape", "Fetch",     "Gear", "Kill",   "Repair",
                                    "Scripted", "ShipBack", "ShipBuild", "Wear", "Working"};
} // namespace QuestKindsText
