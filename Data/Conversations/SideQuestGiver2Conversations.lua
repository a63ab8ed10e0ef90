-- The harbour's salvager: he pays for what others leave behind, one job after another. His
-- offer hands out the first (turned down, he answers with his greeting); each job's
-- "completed" line offers the next (a job the player has, or has done, is not handed out
-- again).
local questFile = "../Data/Quests/SideQuestGiver2.lua"

-- The talk while job n is under way, and once it is done (offering job n + 1 with nextOffer,
-- the last one without).
local function Job(list, n, inProgress, completed, nextOffer)
    local done = { name = "SideQuestGiver2Quest" .. n .. "Completed", text = completed }
    if nextOffer then
        done.replies =
        {
            {
                replyText = nextOffer,
                questFile = questFile,
                questName = "SideQuestGiver2Quest" .. (n + 1),
                replyConvo = "SideQuestGiver2Accept",
            },
            { replyText = "Another time." },
        }
    end
    list[#list + 1] = { name = "SideQuestGiver2Quest" .. n .. "InProgress", text = inProgress }
    list[#list + 1] = done
end

ConversationList =
{
    {
        name = "SideQuestGiver2Greeting",
        text = "Salvage is honest work, whatever they say in [townName]. Come back when you change your mind, I may still have a job for you.",
    },
    {
        name = "SideQuestGiver2Offer",
        text = "Salvage is honest work, whatever they say in [townName]. The smith pays me for copper, and I pay whoever brings it. Interested?",
        replies =
        {
            {
                replyText = "I'll bring copper.",
                questFile = questFile,
                questName = "SideQuestGiver2Quest1",
                replyConvo = "SideQuestGiver2Accept",
            },
            { replyText = "Not now.", replyConvo = "SideQuestGiver2Greeting" },
        },
    },
    {
        name = "SideQuestGiver2Accept",
        text = "A deal, then. Bring it here and the coin is yours.",
    },
}

Job(ConversationList, 1, "The smith is still waiting for that copper.",
    "Good copper. Now he wants iron, of course.", "I'll bring iron.")
Job(ConversationList, 2, "No iron yet? The smith grows impatient.",
    "Iron for the smith, coin for you. There is a man who pays well for gliders, too.", "I'll find gliders.")
Job(ConversationList, 3, "Gliders, [playerName]. He pays well, I said.",
    "He was pleased. And I know a buyer for a diamond, if you ever find one.", "I'll look for a diamond.")
Job(ConversationList, 4, "A diamond, [playerName]. They don't fall from the sky. Usually.",
    "A beauty! Last job, and the best paid: basilisk hides.", "I'll hunt basilisks.")
Job(ConversationList, 5, "The basilisk hides, [playerName]. Mind their eyes.",
    "Every job done. You are the best salvager [townName] never had.")

-- A job turned down when it was offered is offered again on the next talk, with these lines
-- ("<quest>Offer"; the same replies as the line that offered it first).
for _, conversation in ipairs(ConversationList) do
    local n = string.match(conversation.name, "^SideQuestGiver2Quest(%d+)Completed$")
    if n and conversation.replies then
        ConversationList[#ConversationList + 1] =
        {
            name = "SideQuestGiver2Quest" .. (n + 1) .. "Offer",
            text = "Changed your mind about that job, [playerName]? It still pays.",
            replies = conversation.replies,
        }
    end
end
