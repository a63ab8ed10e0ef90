-- A rock lying in front of the island's top blocks, standing on its bottom centre.
objectType = "SceneryObject"
name = "RockFront"
origin = { 0, -0.55, 0 }

sprite =
{
    material = "../Data/Materials/Scenery.lua",
    texture = { fileName = "../Data/Materials/Textures/Scenery/Rock.tga", paramName = "uColorMap", useMipmapping = false },
    width = 1.8,
    height = 1.1,
    alphaRef = 0.5,
    color = { 0.95, 0.92, 0.9, 1 },
}
