-- The sixth chapter: what lies beyond the clouds.
ConversationList =
{
    {
        name = "Chapter6Farewell",
        text = "Whatever waits above the clouds, [playerName], [townName] will remember you.",
    },
}
