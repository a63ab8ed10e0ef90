-- A thrown knife: a thin body that flies along its path and sticks where it hits; the
-- throwing weapon gives it its damage and colours.
objectType = "Grenade"
name = "ThrowingKnife"

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = -40,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.25, halfExtentY = 0.06, density = 1, friction = 0.6, restitution = 0, collisionCategory = "Grenade" },
    },
}

sprite =
{
    material = "../Data/Materials/Pickup.lua",
    alphaRef = 0.5,
    texture =
    {
        fileName = "../Data/Materials/Textures/Icons/Icon_knife.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 0.5,
    height = 0.5,
}
