-- A vine hanging from an island's underside: its top centre is put at the position.
objectType = "SceneryObject"
name = "Vine"
origin = { 0, 1.75, 0 }

sprite =
{
    material = "../Data/Materials/Scenery.lua",
    texture = { fileName = "../Data/Materials/Textures/Scenery/Vine.tga", paramName = "uColorMap", useMipmapping = false },
    width = 1.0,
    height = 3.5,
    alphaRef = 0.5,
    color = { 1, 1, 1, 1 },
}
