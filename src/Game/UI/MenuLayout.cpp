/*
 * Measures pictures and computes scales and positions from plain numbers, leaving it to the
 * calling page to apply the result.
 */
#include "Game/UI/MenuLayout.h"

#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Sprite.h"
#include "Render/Texture/Texture.h"
#include "UI/UIImage.h"

Vector2 ImageTextureSize(UIImage* image)
{
    if (!image)
        return Vector2(0.0f, 0.0f);
    if (Sprite* sprite = image->GetSprite())
    {
        TextureParameter* parameter = sprite->GetParameter<TextureParameter>("uColorMap", true);
        Texture* texture = parameter ? parameter->GetTexture() : nullptr;
        // A texture with either side 0 is passed over as well, so the quad's size is used.
        if (texture && texture->GetDescription().width > 0 && texture->GetDescription().height > 0)
            return Vector2(static_cast<float>(texture->GetDescription().width),
                           static_cast<float>(texture->GetDescription().height));
    }
    return Vector2(image->GetQuadWidth(), image->GetQuadHeight());
}

float CoverScale(float width, float height, float w, float h)
{
    if (w <= 0.0f || h <= 0.0f || height <= 0.0f)
        return 1.0f;
    // A window relatively wider than the picture is matched by width, any other by height: 1920 x
    // 1080 over 1000 x 1000 gives 1.92.
    return width / height > w / h ? width / w : height / h;
}

Vector2 BottomLeftCornerCentre(float width, float height, const Vector2& halfSize, float margin)
{
    // For a 1280 x 720 window, half size (50, 10) and margin 12 the centre is (-578, -338).
    return Vector2(-width * 0.5f + margin + halfSize.x, -height * 0.5f + margin + halfSize.y);
}
