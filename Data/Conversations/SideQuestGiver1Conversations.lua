-- The net mender of the harbour: she has errands for a capable flyer, one after another. Her
-- offer hands out the first (turned down, she answers with her greeting); each errand's
-- "completed" line offers the next (an errand the player has, or has done, is not handed
-- out again).
local questFile = "../Data/Quests/SideQuestGiver1.lua"

-- The talk while errand n is under way, and once it is done (offering errand n + 1 with
-- nextOffer, the last one without).
local function Errand(list, n, inProgress, completed, nextOffer)
    local done = { name = "SideQuestGiver1Quest" .. n .. "Completed", text = completed }
    if nextOffer then
        done.replies =
        {
            {
                replyText = nextOffer,
                questFile = questFile,
                questName = "SideQuestGiver1Quest" .. (n + 1),
                replyConvo = "SideQuestGiver1Accept",
            },
            { replyText = "That's enough for now." },
        }
    end
    list[#list + 1] = { name = "SideQuestGiver1Quest" .. n .. "InProgress", text = inProgress }
    list[#list + 1] = done
end

ConversationList =
{
    {
        name = "SideQuestGiver1Greeting",
        text = "Mind the nets, then, [playerName]. If you are looking for work after all, come back: the jetty will still be dark.",
    },
    {
        name = "SideQuestGiver1Offer",
        text = "Mind the nets, [playerName]. Looking for work? The jetty is dark at night and my eyes are not what they were.",
        replies =
        {
            {
                replyText = "I'll bring you light.",
                questFile = questFile,
                questName = "SideQuestGiver1Quest1",
                replyConvo = "SideQuestGiver1Accept",
            },
            { replyText = "Not now.", replyConvo = "SideQuestGiver1Greeting" },
        },
    },
    {
        name = "SideQuestGiver1Accept",
        text = "Good. You know where to find me: by the nets, as always.",
    },
}

Errand(ConversationList, 1, "Three lanterns, [playerName]. The jetty is still dark.",
       "Light at last! Here, for your trouble. Now the bats have found the rigging again...",
       "I'll deal with the bats.")
Errand(ConversationList, 2, "Those bats are still in the rigging. Five of them, at least.",
       "Quiet rigging, finally. The jetty itself needs mending next, if you have the arms for it.",
       "I'll find you wood.")
Errand(ConversationList, 3, "Twenty lengths of wood, [playerName]. The planks won't wait.",
       "Fine wood. Take this lantern. One more thing: the mantis of the cliffs took my brother's nets. End it.",
       "I'll hunt the mantis.")
Errand(ConversationList, 4, "The mantis still hunts the cliffs below the harbour.",
       "The cliffs are safe again. Every fisher in [townName] owes you, [playerName].")

-- An errand turned down when it was offered is offered again on the next talk, with these
-- lines ("<quest>Offer"; the same replies as the line that offered it first).
for _, conversation in ipairs(ConversationList) do
    local n = string.match(conversation.name, "^SideQuestGiver1Quest(%d+)Completed$")
    if n and conversation.replies then
        ConversationList[#ConversationList + 1] =
        {
            name = "SideQuestGiver1Quest" .. (n + 1) .. "Offer",
            text = "Back again, [playerName]? The work I spoke of still wants doing.",
            replies = conversation.replies,
        }
    end
end
