-- A pale mushroom of the cave floors, standing on its stem's foot.
objectType = "SceneryObject"
name = "CaveMushroom"
origin = { 0, -0.8, 0 }

sprite =
{
    material = "../Data/Materials/Scenery.lua",
    texture = { fileName = "../Data/Materials/Textures/Scenery/Mushroom.tga", paramName = "uColorMap", useMipmapping = false },
    width = 1.2,
    height = 1.6,
    alphaRef = 0.5,
    color = { 1, 1, 1, 1 },
}
