-- Calls the game's script functions in a game in play on the start island, as event scripts
-- do, and checks what they did. The test that runs it registers:
--   Check(condition, what)       records a failure (with what) when condition is not true
--   Logged(text)                 how many error-log messages are exactly text
--   ClearLog()                   empties the error log
--   Probe(name[, a, b])          reads the game's state (see the test)
--   Poke(name[, a, b, c])        sets up the game's state (see the test)
-- The test runs Immediate() first, then AfterFrames() once the game has run a few frames.

local function Near(a, b)
    return type(a) == "number" and type(b) == "number" and math.abs(a - b) < 0.001
end

-- How many of the item the player carries (HasItem answers "at least").
local function CountOf(item)
    local low, high = 0, 1
    while HasItem(item, high) and high < 2 ^ 30 do
        low, high = high, high * 2
    end
    -- low is carried, high is not.
    while high - low > 1 do
        local middle = math.floor((low + high) / 2)
        if HasItem(item, middle) then
            low = middle
        else
            high = middle
        end
    end
    return low
end

-- Runs body with an empty error log, then checks that exactly the expected messages were
-- logged, each as many times as given.
local function ExpectLogged(what, expected, body)
    ClearLog()
    body()
    for text, times in pairs(expected) do
        Check(Logged(text) == times, what .. ": '" .. text .. "' logged " .. Logged(text) .. " times, not " .. times)
    end
end

local function Items()
    ExpectLogged("GiveItem without a name", { ["Could not get item name for scriptGiveItem"] = 1 }, function()
        GiveItem("")
    end)

    local wood = CountOf("Wood")
    GiveItem("Wood", 20)
    Check(CountOf("Wood") == wood + 20, "GiveItem adds the count")
    GiveItem("Wood")
    Check(CountOf("Wood") == wood + 21, "GiveItem adds one by default")

    -- Counts below 1 give and take nothing (a negative removal would add items).
    local cases = {
        { GiveItem, 0, "Can't give a count below 1 of item: Wood (0)" },
        { GiveItem, -3, "Can't give a count below 1 of item: Wood (-3)" },
        { RemoveItem, 0, "Can't remove a count below 1 of item: Wood (0)" },
        { RemoveItem, -5, "Can't remove a count below 1 of item: Wood (-5)" },
    }
    for _, case in ipairs(cases) do
        ExpectLogged("count " .. case[2], { [case[3]] = 1 }, function()
            case[1]("Wood", case[2])
        end)
        Check(CountOf("Wood") == wood + 21, "a count of " .. case[2] .. " changes nothing")
    end

    ExpectLogged("an item the catalogue lacks", { ["Create info for item doesn't exist:  NoSuchItem"] = 1 }, function()
        GiveItem("NoSuchItem", 2)
    end)
    Check(HasItem("NoSuchItem") == false, "an unknown item is not given")

    RemoveItem("Wood", 1)
    Check(CountOf("Wood") == wood + 20, "RemoveItem takes the count")
    -- Asking for more than carried: reported, and the whole stack goes.
    local carried = CountOf("Wood")
    local shortage = "Item to remove: 'Wood' has " .. carried .. ", but needs " .. (carried + 30) .. " to remove."
    ExpectLogged("a shortage", { [shortage] = 1 }, function()
        RemoveItem("Wood", carried + 30)
    end)
    Check(HasItem("Wood") == false, "the short stack is removed")
    ExpectLogged("removing what is not carried", { ["Item to remove not found: Wood"] = 1 }, function()
        RemoveItem("Wood")
    end)
    ExpectLogged("RemoveItem without a name", { ["Could not get item name for scriptGiveItem"] = 1 }, function()
        RemoveItem("")
    end)

    ExpectLogged("HasItem without a name", { ["Could not get item name for scriptGiveItem"] = 1 }, function()
        Check(select("#", HasItem("")) == 0, "HasItem without a name gives no result")
    end)

    -- Money: any value is stored; AddMoney floors the total at 0.
    SetMoney(-5)
    Check(Probe("money") == -5, "SetMoney stores -5")
    AddMoney(3)
    Check(Probe("money") == 0, "AddMoney floors at 0")
    AddMoney(250)
    Check(Probe("money") == 250, "AddMoney adds")

    ExpectLogged("an unknown recipe set", { ["Error finding recipe set: 'NoSuchSet'"] = 1 }, function()
        UnlockRecipe("NoSuchSet")
    end)
    Check(Probe("recipeLocked", "Ammunition") == true, "the ammunition set starts locked")
    UnlockRecipe("Ammunition")
    Check(Probe("recipeLocked", "Ammunition") == false, "UnlockRecipe unlocks the set")
    Check(Probe("information") == "You learned a new Recipe:  Ammunition", "the set is announced")
end

local function Player()
    ExpectLogged("a number for a boolean", { ["Error getting bool"] = 1 }, function()
        SetPlayerInvunerable(true)
        SetPlayerInvunerable(1)
    end)
    Check(Probe("invulnerable") == false, "a non-boolean clears the flag")
    SetPlayerInvunerable(true)
    Check(Probe("invulnerable") == true, "SetPlayerInvunerable(true) sets the flag")
    SetPlayerInvunerable(false)

    ExpectLogged("nil for the HUD", { ["Error getting bool"] = 1 }, function()
        SetEnableHud(false)
        SetEnableHud(nil)
    end)
    Check(Probe("hudEnabled") == true, "SetEnableHud(nil) enables the HUD")

    local position = GetPlayerPos()
    Check(type(position) == "table" and Near(position[1], Probe("playerCentre")), "GetPlayerPos is the body's centre")

    Check(type(IsPlayerWearingPants()) == "boolean", "IsPlayerWearingPants answers")
    Check(type(IsPlayerWearingShoes()) == "boolean", "IsPlayerWearingShoes answers")

    ExpectLogged("an unknown effect", { ["Type not found for: Sunburn"] = 1 }, function()
        AddEffectToPlayer("Sunburn")
    end)
    AddEffectToPlayer("PotionEffect")
    Check(Probe("hasEffect", 4) == true, "AddEffectToPlayer adds the effect")

    Poke("health", 1)
    RestorePlayerHealth()
    Check(Probe("health") == Probe("maxHealth"), "RestorePlayerHealth fills the health")

    SetPlayerBaseTraits({ strength = 40, health = 10 })
    Check(Probe("baseStrength") == 40, "SetPlayerBaseTraits replaces the base stats")
    SetPlayerBaseTraits(7)
    Check(Probe("baseStrength") == 40, "a non-table changes nothing")

    ExpectLogged("an unknown landmark",
        { ["Could not teleport to landmark Atlantis. Could not find a mapping to world map coordinates."] = 1 },
        function()
            TeleportToLandmark("Atlantis")
        end)
end

local function Flow()
    -- Positions counted from the top past the arguments read as missing, and never the
    -- caller's values (here the local just below the call).
    ClearLog()
    local leaked = "leaked"
    ShowInformationText()
    Check(Logged("Error getting string") == 1 and Logged("Error getting float") == 1,
        "ShowInformationText() reports both missing arguments")
    Check(Probe("information") ~= leaked, "no value of the caller is read")
    ShowInformationText("a text", 2, 3)
    Check(Probe("information") == "2", "ShowInformationText reads from the top")
    HideInformationText()
    for _, name in ipairs({ "PlayCutscene", "DisplayPage", "HidePage", "SetActiveQuest" }) do
        ClearLog()
        _G[name]()
        Check(Logged("Error getting string") >= 1, name .. "() reports its missing argument")
    end

    PlayCutscene("../Data/Cutscenes/Intro.lua")
    Check(Probe("cutscene") == "../Data/Cutscenes/Intro.lua" and Probe("requestedSubState") == 12, "PlayCutscene")
    StartPlayerStash()
    Check(Probe("requestedSubState") == 5, "StartPlayerStash")
    StartDockRegisterShip()
    Check(Probe("requestedSubState") == 21, "StartDockRegisterShip")
    StartDockManageShips()
    Check(Probe("requestedSubState") == 22, "StartDockManageShips")
    ReturnToGame()
    Check(Probe("requestedSubState") == 1, "ReturnToGame")

    ExpectLogged("no fade table", { ["Could not get fade settings table"] = 1 }, function()
        SetScreenFade(3)
    end)

    ExpectLogged("a page that does not exist", { ["Can't display page: ../Data/UI/Pages/NoPage.lua"] = 1,
        ["Can't hide page: ../Data/UI/Pages/NoPage.lua"] = 1 }, function()
        DisplayPage("../Data/UI/Pages/NoPage.lua")
        HidePage("../Data/UI/Pages/NoPage.lua")
    end)

    ExpectLogged("a missing NPC", { ["The desired NPC for conversation was not found: Nobody"] = 1 }, function()
        StartConversation("Nobody", "Greeting")
    end)
    Check(Probe("requestedSubState") == 1, "no conversation without the NPC")
    ExpectLogged("an unknown conversation", { ["Couldn't find conversation Greeting"] = 1 }, function()
        StartConversation("PlayerSpawnPoint", "Greeting")
    end)
    Check(Probe("requestedSubState") == 1, "no conversation screen without a conversation")

    local events = Probe("delayedEvents")
    AddDelayedEvent("DelayedEventRan = true", 0.01)
    Check(Probe("delayedEvents") == events + 1, "AddDelayedEvent queues the event")
    StartCameraShake(0.5, 0.25)

    SetMasterVolume(0.5)
    Check(Near(Probe("masterVolume"), 0.5), "SetMasterVolume")
    SetMasterVolume()
    SetMusicVolume(0.25)
    Check(Near(Probe("musicVolume"), 0.25), "SetMusicVolume")
    SetMusicVolume(1)
    SetSoundEffectsVolume(0.75)
    Check(Near(Probe("effectsVolume"), 0.75), "SetSoundEffectsVolume")
    SetSoundEffectsVolume(1)
    SetEnableMusic(false)
    Check(Probe("musicEnabled") == false, "SetEnableMusic(false)")
    SetEnableMusic(true)
    Check(Probe("musicEnabled") == true, "SetEnableMusic(true)")

    -- Only the scriptable achievement may be unlocked; any other name does nothing.
    UnlockAchievement("ACHIEVEMENT_VISITWHOLEWORLD")

    Autosave()
    Check(Probe("autosaveExists") == true, "Autosave writes the autosave")
end

local function Story()
    -- Making the new character moved the story on from "Default".
    Check(GetCurrentNarrativeSection() == "Chapter1", "a new game's story is in its first chapter")
    Check(IsCurrentNarrativeSectionInRange("Chapter1", "Chapter1") == true, "a range of the current section alone")
    Check(IsCurrentNarrativeSectionInRange("Default", "Default") == false, "a range of another section alone")
    local percent, found, completed = GetScriptPercentProgress("StartIslandQuest")
    Check(type(percent) == "number" and found == true and completed == false, "the first quest is in progress")
    ExpectLogged("an unknown quest", { ["Could not find quest with name Nope"] = 1 }, function()
        Check(CompleteQuest("Nope", true) == false, "CompleteQuest of an unknown quest")
    end)
    AddQuest("../Data/Quests/NoSuchFile.lua", "Nope")
    Check(select(2, GetScriptPercentProgress("Nope")) == false, "no quest from a file that does not exist")
    SetPlayerInAir()
end

local function WorldMapAndDocks()
    local depth = Probe("gasDepth")
    AdvanceMaxGasDepth()
    Check(Probe("gasDepth") == depth + 1, "AdvanceMaxGasDepth")

    ExpectLogged("an unknown landmark", { ["Could not find landmark: 'Atlantis'"] = 1 }, function()
        SetLandmarkIsVisited("Atlantis")
    end)
    SetLandmarkIsQuestDestination("EastIsland")
    Check(Probe("questDestination", "EastIsland") == true, "SetLandmarkIsQuestDestination")
    Check(Probe("visited", "EastIsland") == false, "the east island is not visited yet")
    SetLandmarkIsVisited("EastIsland")
    Check(Probe("visited", "EastIsland") == true, "SetLandmarkIsVisited")

    Check(GetNumShipsAtDock() == 0 and GetNumUnregisteredShipsAtDock() == 0, "no ship at the start island's dock")
    Check(GetNumShipsInStorage() == 1 and CanAcceptMoreShips() == true, "the docks keep the new game's ship")
    LoadActiveShipFromDock()
    ExpectLogged("crash mode of a ship not there", { ["Can't find specified ship:  Nothing"] = 1 }, function()
        SetCrashMode("Nothing", true)
        SetAnchorShip("Nothing", true)
        KillCharacter("Nothing")
    end)
    ExpectLogged("objects of other kinds", { ["Could not convert object 'PlayerSpawnPoint' to desired type"] = 2 },
        function()
            KillCharacter("PlayerSpawnPoint")
            SetAnchorShip("PlayerSpawnPoint", true)
        end)
end

local function Objects()
    local spawn, found = GetObjectPos("PlayerSpawnPoint")
    Check(found == true, "the spawn point is found")

    local objects = Probe("objectCount")
    CreateObjectAtSpawnPoint("../Data/Objects/Triggers/WelcomeRegion.lua", "NoSuchSpawnPoint")
    Check(Probe("objectCount") == objects, "no object at a spawn point that does not exist")
    CreateObjectAtSpawnPoint("../Data/Objects/Triggers/WelcomeRegion.lua", "PlayerSpawnPoint")
    Check(Probe("objectCount") == objects + 1, "CreateObjectAtSpawnPoint adds the object")
    local at, made = GetObjectPos("WelcomeRegion")
    Check(made == true and Near(at[1], spawn[1]) and Near(at[2], spawn[2]), "the object stands at the spawn point")

    CreateObjectAtPosition("../Data/Objects/Triggers/EastIslandArrival.lua", { 3, 4, 0 })
    at, made = GetObjectPos("EastIslandArrival")
    Check(made == true and Near(at[1], 3) and Near(at[2], 4), "CreateObjectAtPosition")

    -- An object the world refuses (its id is taken) leaves nothing behind, not even its body.
    local bodies = Probe("bodyCount")
    objects = Probe("objectCount")
    ExpectLogged("a refused object", { ["Duplicate game object id detected."] = 2 }, function()
        Poke("nextId", Probe("playerId"))
        CreateObjectAtPosition("../Data/Objects/Triggers/IslandEastShore.lua", { 0, 0, 0 })
        Poke("nextId", Probe("playerId"))
        CreateObjectAtSpawnPoint("../Data/Objects/Triggers/IslandEastShore.lua", "PlayerSpawnPoint")
    end)
    Poke("nextId", -1)
    Check(Probe("objectCount") == objects and Probe("bodyCount") == bodies, "a refused object is discarded")

    objects = Probe("objectCount")
    CreatePickupAtPosition("NoSuchItem", { 0, 0, 0 })
    Check(Probe("objectCount") == objects, "no pickup of an unknown item")
    CreatePickupAtPosition("Wood", { 1, 2, 0 })
    Check(Probe("objectCount") == objects + 1, "CreatePickupAtPosition")

    DeleteObjectByName("WelcomeRegion")
    Check(select(2, GetObjectPos("WelcomeRegion")) == false, "DeleteObjectByName destroys the object")

    -- Placeables of the current area.
    local placed, cell = GetPlaceableCoords("Table")
    Check(placed == true and cell[1] == 13 and cell[2] == 13, "GetPlaceableCoords gives the cell")
    local missing, none = GetPlaceableCoords("Throne")
    Check(missing == false and none[1] == -1 and none[2] == -1, "GetPlaceableCoords of nothing")
    local centre, seen = GetObjectPos("Table")
    local x, y = Probe("placeableCentre", "Table")
    Check(seen == true and Near(centre[1], x) and Near(centre[2], y), "GetObjectPos of a placeable is its box's centre")
    local nothing, absent = GetObjectPos("Throne")
    Check(absent == false and nothing[1] == 0 and nothing[2] == 0 and nothing[3] == 0, "GetObjectPos of nothing")

    local area = Probe("areaName")
    local hitPoints = Probe("placeableHitPoints", "Table")
    DamagePlaceables(area, "table", 1)
    Check(Probe("placeableHitPoints", "Table") == hitPoints, "placeable names match with case")
    DamagePlaceables(area, "Table", 1)
    Check(Probe("placeableHitPoints", "Table") < hitPoints, "DamagePlaceables")
    SetPlaceableInvulnerable(area, "TABLE", true)
    Check(Probe("placeableInvulnerable", "Table") == false, "invulnerability matches with case")
    SetPlaceableInvulnerable(area, "Table", true)
    Check(Probe("placeableInvulnerable", "Table") == true, "SetPlaceableInvulnerable")
    ExpectLogged("a grid that is no grid", { ["Could not convert object 'PlayerSpawnPoint' to desired type"] = 1 },
        function()
            DamagePlaceables("PlayerSpawnPoint", "Table", 1)
        end)

    DeleteObjectByName("StorageCrate")
    Check(GetPlaceableCoords("StorageCrate") == false, "DeleteObjectByName removes a placeable")
    PlacePlaceableObject("StorageCrate", { 16, 12 })
    Check(GetPlaceableCoords("StorageCrate") == true, "PlacePlaceableObject")

    -- Moving and pushing.
    MoveObjectToSpawnPoint("EastIslandArrival", "PlayerSpawnPoint")
    at = GetObjectPos("EastIslandArrival")
    Check(Near(at[1], spawn[1]) and Near(at[2], spawn[2]), "MoveObjectToSpawnPoint")
    ExpectLogged("an impulse on a non-physical object",
        { ["Could not convert object 'PlayerSpawnPoint' to desired type"] = 1 }, function()
            ApplyImpulseToObject("PlayerSpawnPoint", { 0, 10, 0 })
        end)
end

local function Blocks()
    -- A block the player built goes; the island's own blocks stay.
    Poke("build", 20, 20, "WoodType")
    Check(Probe("playerBuilt", 20, 20) == true, "the player built a block")
    local ground = Probe("foreground", 20, 5)
    ClearPlayerBlocksInRegion({ -100, -100 }, { 1000, 1000 })
    Check(Probe("foreground", 20, 20) == 1, "ClearPlayerBlocksInRegion empties the built cell")
    Check(Probe("foreground", 20, 5) == ground, "the island's blocks stay")

    SetWorldAreaBlock("StoneBrickType", "NoSuchBackground", { 21, 20 })
    Check(Probe("foreground", 21, 20) ~= 1, "SetWorldAreaBlock writes the cell")
    Poke("damage", 21, 20, 5)
    local damaged = Probe("hitPoints", 21, 20)
    RepairBlocksInRegion({ 21, 20 }, { 21, 20 })
    Check(Probe("hitPoints", 21, 20) == damaged, "an empty rectangle repairs nothing")
    RepairBlocksInRegion({ 21, 20 }, { 22, 21 })
    Check(Probe("hitPoints", 21, 20) > damaged, "RepairBlocksInRegion")

    -- Each starter installs its processor in place of the one before; the flower needs its
    -- description table.
    local starters = {
        { function() StartRuinToBlockProcessing("DirtType", "SandType", 0.0005, 0.02) end, 8 },
        { function() StartRuinToFloorSpikesBlockProcessing("GravelType", "DirtType", 0.0005, 0.02, 0.01) end, 9 },
        { function()
            StartGrowBlocksBlockProcessing("MeatBlockType", "BlubberBlockType",
                "../Data/Objects/Projectiles/CrumblingBlubber.lua", 0.01, 0.002)
        end, 5 },
        { function() StartMeatRingBlockProcessing({ 30, 20 }) end, 4 },
        { function() StartMeatToDirtBlockProcessing() end, 6 },
        { function() StartExplodingBlockProcessing() end, 3 },
        { function() StartDeformAroundPlayerBlockProcessor() end, 2 },
        { function() StartRandomBlockMoveBlockProcessor() end, 7 },
        { function() StartTeleportFlowerBlockProcessor({ 0, 0, 0 }, { ringRadius = 10 }) end, 10 },
        { function() StartTeleportFlowerBlockProcessor({ 0, 0, 0 }) end, 10 },
    }
    for index, starter in ipairs(starters) do
        starter[1]()
        Check(Probe("blockProcessor") == starter[2], "block processor starter " .. index)
    end
    StartBlockHealBlockProcessor(0.1)
    StartBlockHealBlockProcessor()
    Check(Probe("blockProcessor") == 1, "one heal processor is installed")
    ActivateGas(0, 5, 1)
    Check(Probe("gasEnabled") == true, "ActivateGas")
    SetSkyTint({ 1, 0, 0, 0.5 }, true)

    Check(Probe("town") == false and Probe("landmarkType") == 0, "the start island is no town and no landmark")
    RemoveWorldAreaTownStatus()
    Check(Probe("town") == false and Probe("landmarkType") == 3, "RemoveWorldAreaTownStatus")
end

function Immediate()
    Items()
    Player()
    Flow()
    Story()
    WorldMapAndDocks()
    Objects()
    Blocks()
end

function AfterFrames()
    Check(DelayedEventRan == true, "the delayed event ran")
    Check(select(2, GetObjectPos("EastIslandArrival")) == true, "the moved object is still there")
    -- The file names boots, worn, and wood (InventoryFile is set by the test: a file of a
    -- folder laid out as the data folder).
    LoadInventoryFromLua(InventoryFile)
    Check(CountOf("Wood") == 7 and HasItem("HandGunAmmo") == false, "LoadInventoryFromLua replaces the inventory")
    Check(IsPlayerWearingShoes() == true, "the loaded boots are worn")
    ShowCredits()
    -- The test reads the page once it has been drawn.
    FriendlyError("Plain %s text")
end
