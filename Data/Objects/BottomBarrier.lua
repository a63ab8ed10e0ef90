-- The barrier of light along the bottom of a stormy area: a still wall that walkers and
-- thrown things cannot pass, so nothing falls out below the storm. It is wide enough for
-- the widest area with its border, centred on the area.
objectType = "VisiblePhysicalObject"
name = "BottomBarrier"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 400, halfExtentY = 1, friction = 0.6, collisionCategory = "Barrier" },
    },
}

sprite =
{
    material = "../Data/Materials/Sprite.lua",
    alphaRef = 0.02,
    texture =
    {
        fileName = "../Data/Materials/Textures/Storm/BottomBarrier.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 800,
    height = 6,
}
positionZ = 0.5
