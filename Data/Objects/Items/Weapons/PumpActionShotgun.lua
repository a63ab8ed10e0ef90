-- A pump-action shotgun, held in the primary hand with both arms.
itemType = "Weapon"
equipInfo =
{
    weaponType = "Rifle",
    locations = {"PrimaryItem"},
}
-- Drawn on the arm that holds it, along the arm's x axis; the picture takes the weapon's
-- two colours.
sprites =
{
    {
        name = "Shotgun",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Weapons/Weapon_shotgun.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        width = 1.2,
        height = 0.3,
        offset = { 0.5, 0, 0 },
    },
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
recoilTime = 0.2
projectileSpawnOffset = { 1.1, 0.03, 0 }
muzzleFlashOffset = { 1.15, 0.03, 0 }
canAimAtBackground = true
