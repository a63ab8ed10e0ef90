-- Run when the ending's last still is over: the homecoming is done, the story reaches its
-- last chapter and its end, play resumes and the credits roll over it.
local _, home, done = GetScriptPercentProgress("Chapter6HomeAgain")
if home and not done then
    CompleteQuest("Chapter6HomeAgain", true)
end
StartNarrativeSection("Chapter7")
StartNarrativeSection("End")
ReturnToGame()
ShowCredits()
