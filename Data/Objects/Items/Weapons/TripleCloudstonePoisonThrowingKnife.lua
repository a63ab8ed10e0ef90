-- Cloudstone throwing knives with poisoned blades, thrown three at a time.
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
        name = "ThrowingKnife",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Icons/Icon_throwingknives.tga",
            paramName = "uColorMap",
            useMipmapping = true,
        },
        width = 0.6,
        height = 0.6,
        offset = { 0.3, 0, 0 },
    },
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
grenadeSpawnOffset = 1
grenadeFile = "../Data/Objects/Projectiles/ThrowingKnife.lua"
