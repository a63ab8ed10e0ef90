-- The secret temple's tablets: each quest asks for one tablet of the ruins. Every tablet
-- quest done here, with the third chapter's two, counts towards the temple's achievement.
-- The harbour's lamplighter keeps the temple's old word: his talk of the tablets offers the
-- jade steel one, and that one handed in offers the cloudstone one.

local function Tablet(item, name, description, conversation)
    return
    {
        objectType = "FetchQuest",
        visibleName = name,
        description = description,
        sideQuest = true,
        autoMakeActive = false,
        readyToCompleteMapLandmark = "Harbour",
        itemsToFetch = { { itemName = item, numItems = 1 } },
        conversations = { inProgress = conversation .. "InProgress", completed = conversation .. "Completed" },
    }
end

SecretTempleJadeSteelTablet = Tablet("JadeSteelTablet", "The Temple's Jade Steel", "The temple wants a second tablet of jade steel.", "SecretTempleJadeSteelTablet")
SecretTempleCloudstoneTablet = Tablet("CloudstoneTablet", "The Temple's Cloudstone", "The temple wants a second tablet of cloudstone.", "SecretTempleCloudstoneTablet")
