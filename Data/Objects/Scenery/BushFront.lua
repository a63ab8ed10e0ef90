-- A low bush in front of the island's top blocks: its foot (the bottom centre) is put at the position.
objectType = "SceneryObject"
name = "BushFront"
origin = { 0, -0.7, 0 }

sprite =
{
    material = "../Data/Materials/Scenery.lua",
    texture = { fileName = "../Data/Materials/Textures/Scenery/Bush.tga", paramName = "uColorMap", useMipmapping = false },
    width = 2.4,
    height = 1.4,
    alphaRef = 0.5,
    color = { 0.85, 0.95, 0.8, 1 },
}
