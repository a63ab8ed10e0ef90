-- A cloud in the background, hazed with the sky's colours.
objectType = "SceneryObject"
name = "Cloud"
origin = { 0, 0, 0 }

sprite =
{
    material = "../Data/Materials/BackgroundScenery.lua",
    texture = { fileName = "../Data/Materials/Textures/Scenery/Cloud.tga", paramName = "uColorMap", useMipmapping = false },
    width = 64,
    height = 21,
    alphaRef = 0.02,
    blendMode = "BlendAlpha",
    color = { 1, 1, 1, 0.9 },
}
