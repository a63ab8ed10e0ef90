-- A red veil over the scene while the player is badly hurt: a unit quad that the page
-- stretches over the window, pulsing once a second while health is below 30 %.
objectType = "HurtEffectPage"
name = "HurtEffectPage"
drawOrder = 4

elements =
{
    { objectType = "UIImage", name = "FullScreenHurtEffect",
      imageType = { sprite = { material = "../Data/Materials/Sprite.lua", width = 1, height = 1,
                               texture = { fileName = "../Data/UI/Textures/HurtVignette.tga",
                                           paramName = "uColorMap", useMipmapping = false } },
                    color = { 1, 1, 1, 0 } } },
}
