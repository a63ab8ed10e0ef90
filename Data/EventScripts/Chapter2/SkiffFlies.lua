-- The wreck flies again: the way back to town is open, out of the proving ground first.
StartNarrativeSection("Chapter2CanFlyBackToTown")
ShowInformationText("The skiff is airworthy again. Fly her out of the proving ground and back to the harbour.", 6)
AddQuest("../Data/Quests/Chapter2Quests.lua", "Chapter2EscapeProvingGround")
