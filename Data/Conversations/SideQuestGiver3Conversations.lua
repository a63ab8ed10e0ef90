-- The old lamplighter of the harbour: he only talks.
ConversationList =
{
    {
        name = "SideQuestGiver3Stories",
        text = "When I was young the sky was full of ships. Now I light the lamps of [townName] and watch the clouds.",
    },
    {
        name = "SideQuestGiver3Advice",
        text = "Keep a lantern with you, [playerName]. The islands are dark at night, and the things that live there are not.",
    },
}
