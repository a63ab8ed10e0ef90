-- The secret temple's tablets: each quest asks for one tablet of the ruins. Every tablet
-- quest done here, with the third chapter's two, counts towards the temple's achievement.

local function Tablet(item, name, description)
    return
    {
        objectType = "FetchQuest",
        visibleName = name,
        description = description,
        sideQuest = true,
        autoMakeActive = false,
        itemsToFetch = { { itemName = item, numItems = 1 } },
    }
end

SecretTempleJadeSteelTablet = Tablet("JadeSteelTablet", "The Temple's Jade Steel", "The temple wants a second tablet of jade steel.")
SecretTempleCloudstoneTablet = Tablet("CloudstoneTablet", "The Temple's Cloudstone", "The temple wants a second tablet of cloudstone.")
