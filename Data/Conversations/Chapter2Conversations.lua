-- The second chapter: the tug floats, and the pilot asks the newcomer up in his skiff. Once
-- he has had his word the skiff takes off, and a squall throws her down on the proving
-- ground. Until she takes off, he says it again to whoever comes up to the jetty's end.
ConversationList =
{
    {
        name = "Chapter2WreckRumour",
        text = "She floats! You have earned a look at the sky, [playerName]. My skiff is tied up beside her: come up with me, the wind looks kind.",
        -- The skiff takes off once play is back, so the crash's autosave is made on arrival.
        finishedConversationScript = "AddDelayedEvent('../Data/EventScripts/Chapter2/SkiffCrash.lua', 0.1)",
    },
}
