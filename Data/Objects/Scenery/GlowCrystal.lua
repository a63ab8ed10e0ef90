-- A cluster of crystals that glows brighter as the player comes near, standing on its
-- foot: the sprite's bottom centre is the point put at the object's position.
objectType = "SceneryObject"
name = "GlowCrystal"
origin = { 0, -1, 0 }

sprite =
{
    material = "../Data/Materials/NearPlayerGlow.lua",
    texture =
    {
        fileName = "../Data/Materials/Textures/Scenery/GlowCrystal.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 1,
    height = 2,
    alphaRef = 0.5,
}
