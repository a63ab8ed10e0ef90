-- The configuration of the test catalogue's weapons: held in either hand.
itemType = "Weapon"
equipInfo = { locations = { "PrimaryItem", "SecondaryItem" } }
weaponSegment = "RightHand"
primaryColourParameter = "uPrimary"
secondaryColourParameter = "uSecondary"
aimAlongWeaponSegment = true
