-- The pilot takes the player out on his skiff to try the sky: a squall throws it down on
-- the proving ground, far west, tearing away its balloon and engine and throwing out all
-- the player carried. The story is stranded there ("Chapter2JustCrashed") until the wreck
-- flies again. The wreck's mending is the road; the gear comes beside it.
SetScreenFade({ fadeOutTime = 0.5, holdTime = 1.5, fadeInTime = 2.0, fadeColour = { 0.0, 0.0, 0.0, 1.0 } })
StartCameraShake(0.6, 1.5)
ShowInformationText("The pilot takes you out on his skiff to try the sky. A squall catches her and throws her down, far to the west.", 8)
StartNarrativeSection("Chapter2JustCrashed")
AddQuest("../Data/Quests/Chapter2Quests.lua", "Chapter2RepairSkiff")
AddQuest("../Data/Quests/Chapter2Quests.lua", "Chapter2GetYourGear")
TeleportToLandmark("ProvingGround")
