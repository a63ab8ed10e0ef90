-- A large bush behind the island's top, bluish in the haze.
objectType = "SceneryObject"
name = "BushBack"
origin = { 0, -1.3, 0 }

sprite =
{
    material = "../Data/Materials/Scenery.lua",
    texture = { fileName = "../Data/Materials/Textures/Scenery/Bush.tga", paramName = "uColorMap", useMipmapping = false },
    width = 4.0,
    height = 2.6,
    alphaRef = 0.5,
    color = { 0.6, 0.7, 0.72, 1 },
}
