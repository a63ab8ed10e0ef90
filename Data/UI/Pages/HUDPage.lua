-- The heads-up display of play. So far it shows where the player is in words only.
objectType = "UIPage"
name = "HUDPage"
drawOrder = 5

elements =
{
    -- Near the top of any window down to 800 x 600 (whose top edge is at 300).
    { objectType = "UILabel", name = "HUDTitle", localPosition = { 0, 280 },
      font = { name = "DejaVuSans16", description = "../Data/Text/Font/DejaVuSans16.fnt",
               atlas = "../Data/Text/Font/DejaVuSans16.tga" },
      text = "Esc: pause    F5: quicksave", justifyHoriz = TextJustify.Center, color = { 1, 1, 1, 0.8 } },
}
