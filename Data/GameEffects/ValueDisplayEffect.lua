-- A floating number over what was hit or healed, and the money changes over the player.
-- Sizes are world units of text height: a value of 0 shows at minVerticalSize, maxDamage
-- (maxMoney for money) and above at maxVerticalSize. The number starts maxFloatOffset below
-- where it was hit, rises and fades over maxFadeTime; values within timeToAddDamage of the
-- first add up into it.
objectType = "ValueDisplayEffect"
name = "ValueDisplayEffect"

minVerticalSize = 0.45
maxVerticalSize = 0.9
maxFloatOffset = 1.0
maxDamage = 100
maxFadeTime = 1.2
timeToAddDamage = 0.4
maxMoney = 500

normalDamageColor = { 1, 0.9, 0.75, 1 }
fireDamageColor = { 1, 0.55, 0.15, 1 }
chemicalDamageColor = { 0.6, 1, 0.25, 1 }
healingColor = { 0.35, 1, 0.45, 1 }
moneyColor = { 1, 0.85, 0.2, 1 }

font = { name = "ChaparralProBoldLarge", description = "../Data/Text/Font/ChaparralPro/ChaparralProBold26.fnt",
         atlas = "../Data/Text/Font/ChaparralPro/ChaparralProBold26.tga" }
