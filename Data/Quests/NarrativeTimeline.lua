-- The story's sections in order. The position of a section here is the story's progress:
-- loading-screen tips, loot and spawning compare it with the current section's. Loot and
-- spawner entries without a section of their own start at "Begin", items in stores and loot
-- at "Start"; a game starts in "Default".
NarrativeTimeline =
{
    { name = "Begin", shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },
    { name = "Start", shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },
    { name = "Default", shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },
    { name = "Chapter1", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false },
    { name = "Chapter2", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false },
    { name = "Chapter2JustCrashed", shouldRestartToTown = true, allowFallingOutOfArea = true,
      isInTutorial = false, radioAction = 0 },
    { name = "Chapter2CanFlyBackToTown", shouldRestartToTown = true, allowFallingOutOfArea = true,
      isInTutorial = false, radioAction = 2 },
    { name = "Chapter3", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false,
      radioAction = 2 },
    { name = "Chapter4", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false,
      radioAction = 2 },
    { name = "Chapter5", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false,
      radioAction = 2 },
    { name = "Chapter6", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false,
      radioAction = 2 },
    { name = "Chapter7", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false,
      radioAction = 2 },
    { name = "OpenSandbox", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false,
      radioAction = 2 },
    { name = "End", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false,
      radioAction = 2 },
}
