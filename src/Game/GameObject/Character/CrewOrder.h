#pragma once
// What a crew member is told to do: guard, operate a placeable, move somewhere or attack an
// invader. A plain record, copied by value; the pointers are borrowed and never saved.
//
//   member->SetOrder(CrewOrder(turret, CrewOrderKind_OperatePlaceable, true));
//   member->SetOrder(CrewOrder(intruder));          // attack
//
// Kind Guard with an empty handle and no target is "no order".

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Placeable/PlaceableHandle.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class Character;
class InputArchive;
class OutputArchive;
class PlaceableObject;

enum CrewOrderKind : int32_t
{
    CrewOrderKind_Guard = 0,
    CrewOrderKind_OperatePlaceable = 1,
    CrewOrderKind_MoveTo = 2,
    CrewOrderKind_AttackInvader = 3,
};

struct CrewOrder
{
    int32_t kind = CrewOrderKind_Guard;
    bool playerIssued = false;
    PlaceableHandle placeable;
    GameObjectId targetId = InvalidGameObjectId;
    Character* target = nullptr;
    Vector3 position;

    // No order.
    CrewOrder() {}
    // About a placeable (none for null): the handle names it by its grid and index.
    CrewOrder(PlaceableObject* object, int32_t orderKind, bool byPlayer);
    // Attack the character (no target for null); not the player's order.
    explicit CrewOrder(Character* invader);

    bool IsEmpty() const
    {
        return kind == CrewOrderKind_Guard && placeable.IsEmpty() && targetId == InvalidGameObjectId &&
               target == nullptr;
    }

    // int32 kind; int8 playerIssued (1 or 0); int32 grid id; int16 placeable index; int32
    // target id; the position as three float32. 27 bytes.
    void Write(OutputArchive& archive) const;
    // The same layout; the pointers come back null (resolved after loading).
    void Read(InputArchive& archive);
};
