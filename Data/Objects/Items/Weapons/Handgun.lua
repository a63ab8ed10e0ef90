-- A handgun, held in the primary hand on one arm.
itemType = "Weapon"
equipInfo =
{
    weaponType = "Pistol",
    locations = {"PrimaryItem"},
}
-- Drawn on the arm that holds it, along the arm's x axis: the shotgun's picture drawn short,
-- its stock hidden in the hand; the picture takes the weapon's two colours.
sprites =
{
    {
        name = "Handgun",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Weapons/Weapon_shotgun.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        width = 0.6,
        height = 0.22,
        offset = { 0.45, 0, 0 },
    },
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
recoilTime = 0.12
projectileSpawnOffset = { 0.75, 0.02, 0 }
muzzleFlashOffset = { 0.8, 0.02, 0 }
canAimAtBackground = true
