-- A grappling gun: fires a hook on a line that latches onto blocks and reels its holder
-- in. Either hand may hold it; in the secondary hand it rides on the left arm.
itemType = "Weapon"
equipInfo =
{
    weaponType = "Pistol",
    locations = {"PrimaryItem", "SecondaryItem"},
}
-- Drawn on the arm that holds it, along the arm's x axis; the picture takes the weapon's
-- two colours.
sprites =
{
    {
        name = "GrapplingGun",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Icons/Icon_hook.tga",
            paramName = "uColorMap",
            useMipmapping = true,
        },
        width = 0.8,
        height = 0.8,
        offset = { 0.35, 0, 0 },
    },
}
weaponSegment = "L_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
characterAnchorOffset = { 0.5, 0, 0 }
showHook = true
