-- The second chapter: the wreck on the far side of the harbour.
ConversationList =
{
    {
        name = "Chapter2WreckRumour",
        text = "A skiff went down past the east island last night. If you can mend her, she would carry you anywhere, [playerName].",
    },
}
