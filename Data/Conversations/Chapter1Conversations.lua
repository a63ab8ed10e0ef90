-- What is said in the harbour when a newcomer first arrives.
ConversationList =
{
    {
        name = "Chapter1HarbourRumour",
        text = "A stranger, in [townName]? Nobody has come from the west islands in a long while.",
    },
}
