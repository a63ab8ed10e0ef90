/*
 * Finds the setup record behind a catalogue name or an item and paints a sprite from it. The name
 * and item forms only look up the record; the record form binds the icon texture, resets the tint
 * and sets colourizing by the pickup type.
 */
#include "Game/UI/Inventory/SetColouredIconImage.h"

#include "Core/Assert.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Sprite.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"
#include "Render/Texture/TextureManager.h"
#include "UI/UIImage.h"

void SetColouredIconImage(const std::wstring& productName, UIImage* image)
{
    if (!image)
    {
        LogError(L"NULL image passed to SetColouredIconImage");
        return;
    }
    if (productName.empty())
    {
        LogError(L"Empty item product name received in SetColourIconImage");
        return;
    }
    ItemFactory* factory = ItemFactory::GetMain();
    if (!factory)
        return;
    ApplyItemIcon(factory->GetInventorySetupInfo(productName.c_str()), image->GetSprite());
}

void ApplyItemIcon(const InventoryItem* item, Sprite* sprite)
{
    ApplyItemIcon(item ? &item->GetSetupInfo() : nullptr, sprite);
}

void ApplyItemIcon(const InventorySetupInfo* setup, Sprite* sprite)
{
    if (!setup || !sprite)
        return;
    if (TextureManager* textures = TextureManager::Find())
    {
        Texture* texture = textures->FindTexture(setup->inventoryIconFile);
        if (!texture)
            texture = textures->GetTexture(TextureDescription(setup->inventoryIconFile));
        if (texture)
        {
            sprite->SetTextureParameter("uColorMap", texture);
            // Both the texture found and the one just obtained pass through here, and the
            // reference is given up only after the sprite has been handed the texture.
            texture->RemoveReference();
        }
    }
    if (Vec4Parameter* colour = sprite->GetParameter<Vec4Parameter>("uColor", true))
        colour->SetValue(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    BoolParameter* colorize = sprite->GetParameter<BoolParameter>("uColorize", true);
    if (setup->pickupType == FullColorPickupType)
    {
        if (colorize)
            colorize->SetValue(false);
        // Leaving before ApplyEquipColours keeps the white tint set above for a full-colour icon.
        return;
    }
    ApplyEquipColours(setup->iconPrimaryColor, sprite, setup->iconSecondaryColor);
    // Written on both paths, because a sprite that last showed a full-colour item still has the
    // switch off.
    if (colorize)
        colorize->SetValue(true);
}
