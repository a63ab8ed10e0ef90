-- A bullet of the hand-held guns: a small fast body that flies straight; the gun that fires
-- it gives it its damage.
objectType = "Projectile"
name = "Bullet"

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = 0,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.08, halfExtentY = 0.08, density = 1, friction = 0, restitution = 0 },
    },
}

sprite =
{
    material = "../Data/Materials/Pickup.lua",
    alphaRef = 0.5,
    texture =
    {
        fileName = "../Data/Materials/Textures/Pickups/Pickup_orb.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 0.2,
    height = 0.2,
}

damage =
{
    attackType = "Projectile",
    physicalDamage = 10,
}
