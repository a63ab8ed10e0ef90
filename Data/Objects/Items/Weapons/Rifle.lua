-- A rifle, held in the primary hand with both arms.
itemType = "Weapon"
equipInfo =
{
    weaponType = "Rifle",
    locations = {"PrimaryItem"},
}
-- Drawn on the arm that holds it, along the arm's x axis: the shotgun's picture drawn long
-- and slim; the picture takes the weapon's two colours.
sprites =
{
    {
        name = "Rifle",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Weapons/Weapon_shotgun.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        width = 1.45,
        height = 0.24,
        offset = { 0.6, 0, 0 },
    },
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
recoilTime = 0.25
projectileSpawnOffset = { 1.35, 0.03, 0 }
muzzleFlashOffset = { 1.4, 0.03, 0 }
canAimAtBackground = true
