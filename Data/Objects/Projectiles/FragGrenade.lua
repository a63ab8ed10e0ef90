-- A thrown fragmentation grenade: a small round body that bounces and rolls until its fuse
-- runs out; the throwing weapon gives it its fuse, blast and colours.
objectType = "Grenade"
name = "FragGrenade"

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = -70,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.2, halfExtentY = 0.2, density = 1, friction = 0.6, restitution = 0.4, collisionCategory = "Grenade" },
    },
}

sprite =
{
    material = "../Data/Materials/Pickup.lua",
    alphaRef = 0.5,
    texture =
    {
        fileName = "../Data/Materials/Textures/Icons/Icon_grenade.tga",
        paramName = "uColorMap",
        useMipmapping = true,
    },
    width = 0.5,
    height = 0.5,
}
