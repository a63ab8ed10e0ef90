-- The ruin's lever: a hidden drawer slides out of the wall with a firestone ingot in it,
-- the heat the monument on the hill waits for. The lever runs this once.
GiveItem("FirestoneIngot")
ShowInformationText("A hidden drawer slides out of the wall. Inside lies a firestone ingot, still warm.", 6)
