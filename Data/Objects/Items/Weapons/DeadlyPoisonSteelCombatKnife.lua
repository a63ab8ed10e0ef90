-- A steel combat knife with a poisoned blade.
itemType = "Weapon"
equipInfo =
{
    weaponType = "MeleeWeapon",
    locations = {"PrimaryItem"},
}
-- Drawn on the arm that holds it, along the arm's x axis; the picture takes the weapon's
-- two colours.
sprites =
{
    {
        name = "CombatKnife",
        material = "../Data/Materials/WeaponSprite.lua",
        alphaRef = 0.5,
        texture =
        {
            fileName = "../Data/Materials/Textures/Icons/Icon_knife.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        width = 0.7,
        height = 0.7,
        offset = { 0.35, 0, 0 },
    },
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = true
