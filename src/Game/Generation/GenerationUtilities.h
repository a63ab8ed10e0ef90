#pragma once
// Helpers world generation and other subsystems share: placing placeables on a block grid
// by item name (the world reaches them through its WorldItems).

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class GameWorld;
class PlaceableObject;

// The placeable of the item of that name, put onto the grid at the cell under the position
// (which carries the grid's collision offset) with the normal, at the position's depth.
// A placeable facing down is first moved down by its height less one cell, one facing left
// moved left by its width less one. Fails (null) when the item is unknown, is not a
// place-object item ("Object '%s' cannot be placed through a PlaceObjectItem."), makes no
// placeable ("Cannot create the object: %s"), does not fit there or finds no free slot on
// the grid; nothing is left behind then: the item and any placeable made are deleted. On
// success the grid holds the placeable, which records the generated flag; it is not
// added to the world's object lists.
PlaceableObject* PlaceObjectThroughItem(GameWorld* world, const Vector3& position, const Vector2& normal,
                                        const std::wstring& itemName, bool generated, BlockGridObject* grid);
// PlaceObjectThroughItem at the cell's centre plus the grid's collision offset, marked as
// generated. The placeable's index in the grid's placeable list, or -1 when it failed.
int32_t PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                          const IntVector2& cell, const Vector2& normal);
