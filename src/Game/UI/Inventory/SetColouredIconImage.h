#pragma once
// Painting an item's icon on an image: the picture named by the item's "inventoryIconFile"
// as the sprite's "uColorMap", in the item's two icon colours, or in its own colours for a
// full-colour item ("FullColorPickupType"). Icon elements, rows and panels that show an
// item by its product name all paint through here.
//
//   SetColouredIconImage(L"Wood", image);        // by catalogue name
//   ApplyItemIcon(item, icon->GetSprite());      // an item at hand

#include <cstdint>
#include <string>

class InventoryItem;
class InventorySetupInfo;
class Sprite;
class UIImage;

// The "pickupType" value of items whose icons keep their own colours.
constexpr int32_t FullColorPickupType = 1;

// Paints image with the icon of the main world's catalogue entry of that name. A null
// image ("NULL image passed to SetColouredIconImage") or an empty name ("Empty item product
// name received in SetColourIconImage") is reported and nothing is painted.
void SetColouredIconImage(const std::wstring& productName, UIImage* image);

// Paints sprite with the icon of the setup record; nothing when either is null.
void ApplyItemIcon(const InventorySetupInfo* setup, Sprite* sprite);
void ApplyItemIcon(const InventoryItem* item, Sprite* sprite);
