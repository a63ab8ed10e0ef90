-- The first chapter in the harbour: the welcome on the west shore (the townsman wonders at
-- the stranger, then the lamplighter and the rigger speak, while the newcomer stands and
-- listens), and the pilot who needs a hand with his tug ("Chapter1Quest1"), with what he
-- says while it is under way and once it is done; his chat follows the rigger's word when
-- the player is at the helm of his own ship again (the third chapter).
ConversationList =
{
    {
        name = "Chapter1HarbourRumour",
        text = "A stranger, in [townName]? Nobody has come from the west islands in a long while.",
        holdPlayer = true,
        nextConversation = "HarbourWelcome",
        nextConversationCharacter = "Lamplighter",
    },
    {
        name = "HarbourWelcome",
        text = "Welcome to [townName], [playerName]! Not many wash up on our west shore and walk in on their own feet. Take this book: it teaches you to build a workshop of your own.",
        holdPlayer = true,
        nextConversation = "HarbourWelcomeRigger",
        nextConversationCharacter = "Rigger",
    },
    {
        name = "HarbourWelcomeRigger",
        text = "If you mean to fly, [playerName], you need quick feet. Come to me when you have some money. And find the pilot down by the jetty: he always needs a hand.",
        holdPlayer = true,
        finishedConversationScript = "../Data/EventScripts/HarbourWelcomeFinished.lua",
    },
    {
        name = "PilotOffer",
        text = "The tug took a beating in the last storm and I can't mend her alone. Will you lend me a hand, [playerName]?",
        replies =
        {
            {
                replyText = "I'll help you mend her.",
                questFile = "../Data/Quests/Chapter1Quests.lua",
                questName = "Chapter1Quest1",
                replyConvo = "PilotThanks",
            },
            { replyText = "Not now." },
        },
    },
    {
        name = "PilotThanks",
        text = "Good! Meet me at the tug's control panel on the jetty, and I'll show you what needs mending.",
    },
    {
        name = "PilotQuestInProgress",
        text = "The tug won't mend herself. Come down to the jetty, I'm waiting at her panel.",
    },
    {
        name = "PilotQuestCompleted",
        text = "She floats again, thanks to you, [playerName]. Come and see me whenever you pass the jetty.",
    },
    {
        name = "PilotChat",
        text = "The sky is wider with a ship under your feet, [playerName]. Don't forget the way back to [townName].",
    },
}
