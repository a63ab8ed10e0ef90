-- A shoulder mortar: a short, wide tube with a base plate at the back and a grip under it.
itemType = "Weapon"
equipInfo =
{
    weaponType = "Heavy",
    locations = {"PrimaryItem"},
}
-- Drawn on the arm that holds it, along the arm's x axis; the picture takes the weapon's
-- two colours.
sprites =
{
    {
        name = "HandMortar",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Weapons/Weapon_mortar.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        width = 1.4,
        height = 0.35,
        offset = { 0.5, 0, 0 },
    },
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
recoilTime = 0.3
projectileSpawnOffset = { 1.25, 0.03, 0 }
muzzleFlashOffset = { 1.25, 0.03, 0 }
canAimAtBackground = true
