-- A boulder behind the island's top, bluish in the haze.
objectType = "SceneryObject"
name = "RockBack"
origin = { 0, -1.0, 0 }

sprite =
{
    material = "../Data/Materials/Scenery.lua",
    texture = { fileName = "../Data/Materials/Textures/Scenery/Rock.tga", paramName = "uColorMap", useMipmapping = false },
    width = 3.4,
    height = 2.0,
    alphaRef = 0.5,
    color = { 0.65, 0.7, 0.78, 1 },
}
