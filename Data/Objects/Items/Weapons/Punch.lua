-- The bare fist: what an empty hand holds. Nothing is drawn and the arms keep their own
-- animation; either hand may punch.
itemType = "Weapon"
equipInfo =
{
    weaponType = "MeleePunch",
    locations = {"PrimaryItem", "SecondaryItem"},
}
weaponSegment = "R_arm"
primaryColourParameter = "uPrimaryColor"
secondaryColourParameter = "uSecondaryColor"
aimingHeightOffset = 0
aimAlongWeaponSegment = false
