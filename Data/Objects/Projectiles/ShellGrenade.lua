-- The ship cannon's shell: a heavy round body lobbed along an arc that bursts where it
-- lands; the cannon gives it its fuse, blast, damage and colours.
objectType = "Grenade"
name = "ShellGrenade"

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = -40,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.25, halfExtentY = 0.25, density = 2, friction = 0.6, restitution = 0.1, collisionCategory = "Grenade" },
    },
}

-- The picture is the hand grenades' icon, loaded as they load it (mipmapped): the texture
-- manager keeps one description per file and logs a second one.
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
    width = 0.6,
    height = 0.6,
}
