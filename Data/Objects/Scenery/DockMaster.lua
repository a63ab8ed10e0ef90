-- The dock master's sign: a round board with an anchor, standing on its bottom edge (the
-- sprite's bottom centre is the point put at the object's position). The HUD's dock
-- master arrow finds it by its name.
objectType = "SceneryObject"
name = "DockMaster"
origin = { 0, -1.25, 0 }

sprite =
{
    material = "../Data/Materials/Scenery.lua",
    width = 2.5,
    height = 2.5,
    alphaRef = 0.5,
    texture = { fileName = "../Data/UI/Textures/LandmarkDockMaster.tga", paramName = "uColorMap", useMipmapping = false },
}
