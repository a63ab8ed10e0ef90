-- A bush among the island's top blocks, a little paler with the distance.
objectType = "SceneryObject"
name = "BushMid"
origin = { 0, -1.0, 0 }

sprite =
{
    material = "../Data/Materials/Scenery.lua",
    texture = { fileName = "../Data/Materials/Textures/Scenery/Bush.tga", paramName = "uColorMap", useMipmapping = false },
    width = 3.2,
    height = 2.0,
    alphaRef = 0.5,
    color = { 0.75, 0.85, 0.75, 1 },
}
