-- A far island in the background, hazed with the sky's colours.
objectType = "SceneryObject"
name = "FarIsland"
origin = { 0, 0, 0 }

sprite =
{
    material = "../Data/Materials/BackgroundScenery.lua",
    texture = { fileName = "../Data/Materials/Textures/Scenery/FarIsland.tga", paramName = "uColorMap", useMipmapping = false },
    width = 96,
    height = 48,
    alphaRef = 0.02,
    blendMode = "BlendAlpha",
    color = { 1, 1, 1, 1 },
}
