-- The fifth chapter: the harbour under attack. The townsman raises the call.
ConversationList =
{
    {
        name = "Chapter5DefenceCall",
        text = "They are coming for [townName]! Every ship that can fly, to the harbour!",
    },
}
