-- The monument has taken the firestone's heat: the ground around it wakes and grows into
-- the ring of flesh. The screen flashes red and the player is told what stirs.
SetScreenFade({ fadeOutTime = 0.3, holdTime = 0.4, fadeInTime = 1.5, fadeColour = { 0.8, 0.1, 0.1, 1.0 } })
ShowInformationText("The ground shudders. Something vast stirs beneath the monument.", 6)
