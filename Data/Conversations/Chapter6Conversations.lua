-- The sixth chapter: home through the ruin's gate. The lamplighter's farewell, after which
-- the ending plays.
ConversationList =
{
    {
        name = "Chapter6Farewell",
        text = "Whatever waits above the clouds, [playerName], [townName] will remember you.",
        finishedConversationScript = "../Data/EventScripts/Chapter6/PlayEnding.lua",
    },
}
