-- A red edge over the scene while the player is hurt. So far it stays clear.
objectType = "UIPage"
name = "HurtEffectPage"
drawOrder = 4

elements =
{
    { objectType = "UIImage", name = "HurtEffectImage",
      imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 1, height = 1 },
                    color = { 0.8, 0, 0, 0 } } },
}
