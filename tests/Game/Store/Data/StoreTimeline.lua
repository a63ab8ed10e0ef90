-- The narrative timeline of the store tests.
NarrativeTimeline =
{
    { name = "Begin", shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },
    { name = "Start", shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },
    { name = "Default", shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = true },
    { name = "Chapter1", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false },
    { name = "End", shouldRestartToTown = true, allowFallingOutOfArea = true, isInTutorial = false },
}
