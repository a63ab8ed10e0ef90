#pragma once
// What happened in play, told by the object it happened to. An event names its kind, the
// object it happened to, the other party when there is one (the killer, the user, the buyer),
// the world it happened in and a name, a detail and two numbers whose meaning the kind gives.
// The event owns its name and detail (copies of the raiser's texts); the objects are
// borrowed: they must outlive the delivery, which ends before the outermost raise returns.

#include "Game/Events/GameplayEventText.h"

#include <cstdint>

class GameObject;
class GameWorld;

enum class GameplayEventType : uint8_t
{
    // A creature joined a world (subject, world; amount: its spawn time).
    CreatureSpawned,
    // A creature died (subject; name: its name, as people call it; detail: the name of its
    // kind, its object file's "name", which kill quests count).
    CreatureDied,
    // A hit landed on a dead creature: every such hit counts as a kill (subject; other: the
    // killer or null; name: the creature's name; detail: the attack type; amount: seconds it lived).
    CreatureKilled,
    // The player character died (subject; other: the killer or null; detail: the attack type).
    PlayerKilled,
    // A ship joined a world (subject, world).
    ShipSpawned,
    // A ship came along with the player into its world's new area (over an edge or through
    // a teleport), the same object as before (subject, world; amount: the world's time).
    ShipArrived,
    // An object the director must keep away from the player joined a world (subject, world;
    // amount: its spawn time).
    DangerousObjectSpawned,
    // An item was crafted (name: the item; count: how many).
    ItemCrafted,
    // An item was picked up (subject: the pickup; other: who took it; name: the item; count: how many).
    ItemPickedUp,
    // An item was used by the player (other: the user; name: the item; amount: what it healed).
    ItemUsed,
    // A block was mined by the player (other: the player; name: the block type).
    BlockMined,
    // An object was used (subject; other: the user).
    ObjectUsed,
    // A character was talked to (subject: the character; other: who talked).
    CharacterTalkedTo,
    // A quest changed state (name: the quest; detail: its file; count: the new state).
    QuestStateChanged,
    // The narrative moved to a section (name: the section).
    NarrativeSectionStarted,
    // A milestone of play was reached (subject: who reached it; name: the milestone).
    Milestone,
    Count
};

struct GameplayEvent
{
    GameplayEventType type = GameplayEventType::Count;
    GameObject* subject = nullptr;
    const GameObject* other = nullptr;
    const GameWorld* world = nullptr;
    GameplayEventText name;
    GameplayEventText detail;
    int32_t count = 0;
    float amount = 0.0f;

    GameplayEvent() {}
    GameplayEvent(GameplayEventType eventType, GameObject* eventSubject = nullptr, const wchar_t* eventName = nullptr)
        : type(eventType), subject(eventSubject), name(eventName)
    {
    }
};

// The names objects give their ObjectUsed events where a listener must know the object.
namespace UsedObjects
{
// The pile of the player's gear, taken by the gear quest: using it gives the gear back.
constexpr const wchar_t* PlayerGear = L"PlayerGear";
} // namespace UsedObjects

// The milestones objects report; the achievement table of the game names them.
namespace Milestones
{
constexpr const wchar_t* AllLandmarksVisited = L"AllLandmarksVisited";
constexpr const wchar_t* RoundTheWorld = L"RoundTheWorld";
// Into the upper atmosphere without a ship, then on to another area of it.
constexpr const wchar_t* ShiplessTravel = L"ShiplessTravel";
// Flew up an area, then came back down through the edge (or the reverse).
constexpr const wchar_t* FlewUpAndBack = L"FlewUpAndBack";
constexpr const wchar_t* CrushedAgainstWhaleShip = L"CrushedAgainstWhaleShip";
// A tamed whale swam under the player.
constexpr const wchar_t* WhaleTamed = L"WhaleTamed";
// A giant squid began to die.
constexpr const wchar_t* GiantSquidKilled = L"GiantSquidKilled";
constexpr const wchar_t* MillionDollars = L"MillionDollars";
// The detail names the stat: "Strength", "Vitality", "Agility" or "Wisdom".
constexpr const wchar_t* StatMastered = L"StatMastered";
// A creature killed by a melee hit of the player; the detail names the item held.
constexpr const wchar_t* MeleeKill = L"MeleeKill";
// The harbour held against the two raiders of its defence quest.
constexpr const wchar_t* HarbourDefended = L"HarbourDefended";
// The wrecked ship's balloon mended while the story is at the crash.
constexpr const wchar_t* ShipRepairedAfterCrash = L"ShipRepairedAfterCrash";
} // namespace Milestones
