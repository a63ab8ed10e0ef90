-- The list of items just picked up, over the player: one line per item, "Name" or
-- "Name (count)", sorted by the item's name. A line stays itemDisplayTime after its last
-- pick-up; the list rises maxFloatOffset and fades over maxFadeTime after the last one.
-- scale turns font pixels into world units.
objectType = "ItemDisplayEffect"
name = "ItemDisplayEffect"

scale = 0.02
maxFloatOffset = 1.0
maxFadeTime = 2.5
itemDisplayTime = 2.0
normalColor = { 1, 1, 1, 1 }

font = { name = "ChaparralProBoldLarge", description = "../Data/Text/Font/ChaparralPro/ChaparralProBold26.fnt",
         atlas = "../Data/Text/Font/ChaparralPro/ChaparralProBold26.tga" }
