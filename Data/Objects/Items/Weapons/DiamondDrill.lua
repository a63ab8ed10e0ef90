-- A diamond-tipped drill that bores through blocks and hurts what it touches.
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
        name = "DiamondDrill",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Icons/Icon_drill.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        width = 1.1,
        height = 1.1,
        offset = { 0.45, 0, 0 },
    },
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
