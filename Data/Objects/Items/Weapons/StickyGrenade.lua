-- A sticky grenade, thrown by hand.
itemType = "Weapon"
equipInfo =
{
    weaponType = "Grenade",
    locations = {"PrimaryItem"},
}
-- Drawn on the arm that holds it, along the arm's x axis; the picture takes the weapon's
-- two colours.
sprites =
{
    {
        name = "StickyGrenade",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Icons/Icon_grenade.tga",
            paramName = "uColorMap",
            useMipmapping = true,
        },
        width = 0.5,
        height = 0.5,
        offset = { 0.3, 0, 0 },
    },
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
grenadeSpawnOffset = 1
grenadeFile = "../Data/Objects/Projectiles/StickyGrenade.lua"
