-- A heavy machine gun with a drum magazine.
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
        name = "MachineGun",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Weapons/Weapon_machinegun.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        width = 1.3,
        height = 0.325,
        offset = { 0.5, 0, 0 },
    },
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
recoilTime = 0.1
projectileSpawnOffset = { 1.15, 0.02, 0 }
muzzleFlashOffset = { 1.2, 0.02, 0 }
canAimAtBackground = true
