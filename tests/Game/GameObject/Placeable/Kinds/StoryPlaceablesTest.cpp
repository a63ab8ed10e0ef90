// The placeables that move the story and the scenery: the meat-ring monument (the player's
// reach and the ingot, its activation), the teleporter (the story's window, the delay, a
// second use, where it sends the player and what it refuses) and the display object's
// spinning, bobbing sprite.

#include "../../Ship/ShipWorldFixture.h"

#include "Box2D/Box2DManager.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/Matrix44.h"
#include "Core/WideFormat.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/GameObject/Placeable/Kinds/Barnacle.h"
#include "Game/GameObject/Placeable/Kinds/DreadnaughtTeleporter.h"
#include "Game/GameObject/Placeable/Kinds/MagnumOpusObject.h"
#include "Game/GameObject/Placeable/Kinds/MeatRingMonument.h"
#include "Game/GameObject/Placeable/Kinds/YourGearObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Quest/GameQuestWorld.h"
#include "Game/Quest/GetYourGearQuest.h"
#include "Game/Quest/QuestProgressEntry.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/AreaTransitionRequest.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/SpriteCollection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// Stands in for the game's message display and keeps each information text in the order shown, so
// a test can count refusals and read their wording. Hidden messages and friendly errors leave no
// trace here, so no test can learn of them from this class.
class RecordingMessages : public PlayerMessages
{
public:
    std::vector<std::wstring> shown;

protected:
    void DoShowInformation(const std::wstring& text, float seconds) override
    {
        shown.push_back(text);
        // Checked inside the callback, so a message shown for any time other than four seconds
        // fails whichever test is running, even one that never looks at durations.
        EXPECT_FLOAT_EQ(4.0f, seconds);
    }
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring&) override {}
};

const char* const Nothing = "Nothing seems to happen.";

// Adds to the ship world what story objects reach through global access: a message receiver, the
// quest manager and the script space, plus a strip of island 40 cells wide to place them on. All
// of it is built anew for each test, so sections started or quests added in one test don't reach
// the next.
class StoryPlaceablesTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the code below would go on to build on a world that may not exist.
        if (HasFatalFailure())
            return;
        PlayerMessages::Register(&messages);
        QuestManager::Create();
        GlobalScriptSpace::Create();
        island = MakeIsland({std::string(40, '.'), std::string(40, '.'), std::string(40, '#')}, Vector3(0.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, island);
        // Must come last: several tests expect an empty log or an exact number of reports, and
        // anything logged while the managers and the island were made would be counted with them.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The registry holds the address of a member of this fixture, so it is reset before the
        // fixture is destroyed. Otherwise it would point at a dead object.
        PlayerMessages::Register(nullptr);
        // GoogleTest runs TearDown even when SetUp stopped early, so both managers are looked up
        // before they are destroyed. They go in the reverse of the order they were made, and the
        // base world goes last.
        if (GlobalScriptSpace::Find())
            GlobalScriptSpace::Destroy();
        if (QuestManager::Find())
            QuestManager::Destroy();
        ShipWorldTest::TearDown();
    }

    // Returns the Lua keys shared by the interactive objects: two by two cells, with one
    // placementMap digit for each of the four. The text ends in a newline, so callers append their
    // own keys directly. Display objects and the barnacle don't use it and write their files in
    // full.
    static std::string Common(const char* kind, const std::string& name)
    {
        return std::string("objectType = '") + kind + "'\nname = '" + name +
               "'\nnumCellsX = 2\nnumCellsY = 2\nplacementMap = '3333'\nisRotatable = false\n"
               "isBuildingObject = false\ninteractive = true\nsprites = {}\n";
    }

    // Creates the object from a file in the test's folder and sets it on the island at column x,
    // row 1. Failure is reported with EXPECT, because ASSERT can't be used in a function that
    // returns a value. The result can therefore be null, and callers must check it before use.
    template <typename Kind>
    Kind* Place(const std::string& file, int x)
    {
        Kind* object = gameWorld->CreateObjectOfType<Kind>(WidePath(file), nullptr, 0.0f);
        EXPECT_NE(nullptr, object) << ReadErrorLog();
        if (object)
            object->PlaceOnGrid(IntVector2(x, 1), Vector2(0.0f, 1.0f), island, 0.0f, false);
        return object;
    }

    // The narrative timeline of the game, at the section.
    static void StartSection(const wchar_t* section)
    {
        QuestManager* quests = QuestManager::GetInstance();
        // The timeline is loaded on the first call only. The window test calls this once per case
        // on the same manager, and the later calls just move to another section.
        if (quests->GetNarrativeSections().empty())
            quests->LoadNarrativeTimeline();
        quests->StartNarrativeSection(section);
    }

    // The world's player, with or without an ingot, standing (not falling: the physics is
    // not stepped by the tests that use it) where asked.
    TestPilot* Player(const Vector3& at, int ingots)
    {
        TestPilot* pilot = SpawnPilot(at);
        if (!pilot)
            return nullptr;
        // The position is set again after spawning so that distances are measured from exactly
        // this point. The monument test depends on a difference of 0.01 units.
        pilot->SetPosition(at);
        // With a count of 0 no item is created at all, so the player's inventory gets no empty
        // stack. A failed creation is reported but the pilot is still returned, without the ingot.
        if (ingots > 0)
        {
            ItemFactory* factory = gameWorld->GetItemFactory();
            EXPECT_NE(nullptr, factory);
            InventoryItem* ingot = factory ? factory->CreateItem(L"FirestoneIngot", ingots) : nullptr;
            EXPECT_NE(nullptr, ingot) << ReadErrorLog();
            if (ingot)
                pilot->GetInventory()->AddItem(ingot);
        }
        return pilot;
    }

    // Registered by address in SetUp and kept across the cases of a test, so loops that count
    // messages clear the list for each case.
    RecordingMessages messages;
    BlockGridObject* island = nullptr;
};
} // namespace

// Each case stands a player at a set distance from the glow point, lets the monument update once,
// and then uses it. The update comes first because the readiness and the glow are read straight
// after it, and the use must agree with both.
TEST_F(StoryPlaceablesTest, TheMonumentGlowsAndWorksForAPlayerWithinFifteenUnitsCarryingAnIngot)
{
    WriteText("Monument.lua", Common("MeatRingMonument", "Monument") + "glowOffset = { 1, 2, 0 }\nparticles = {}\n");
    struct Case
    {
        const char* what;
        float distance;
        int ingots;
        bool works;
    };
    // The limit is inclusive: 15.0 units works and 15.01 doesn't. The third case is well within
    // reach at 3.0 units, so only the missing ingot can be what refuses it.
    const Case cases[] = {
        {"15.0 units with an ingot", 15.0f, 1, true},
        {"15.01 units with an ingot", 15.01f, 1, false},
        {"near without an ingot", 3.0f, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        MeatRingMonument* monument = Place<MeatRingMonument>("Monument.lua", 10);
        ASSERT_NE(nullptr, monument);
        // The distance runs along x from the glow point and not from the monument's cell. The
        // file's glowOffset of { 1, 2, 0 } therefore doesn't shift the 15 unit limit being tested.
        TestPilot* player = Player(monument->GetGlowPoint() + Vector3(c.distance, 0.0f, 0.0f), c.ingots);
        ASSERT_NE(nullptr, player);
        monument->Update(Dt);
        EXPECT_EQ(c.works, monument->CanActivate());
        EXPECT_EQ(c.works, monument->GetGlow().IsActive());
        // The use has two outcomes. When ready, the monument shows no message, leaves its grid,
        // creates the explosion and runs its event. When not ready, it shows one message and stays
        // where it is.
        monument->StartInteraction(player);
        if (c.works)
        {
            EXPECT_TRUE(messages.shown.empty());
            // Set off and dismantled; the ingot stays with the player.
            EXPECT_EQ(nullptr, monument->GetGrid());
            EXPECT_NE(nullptr, gameWorld->FindAnyObjectByName(L"MeatRingStartExplosion")) << ReadErrorLog();
            // The ingot is a condition and not a price: the count is 1 before the use and must
            // still be 1 after it.
            EXPECT_EQ(c.ingots, player->GetInventory()->GetItemCount(L"FirestoneIngot"));
            EXPECT_TRUE(monument->GetEvent().HasRun());
        }
        else
        {
            ASSERT_EQ(1u, messages.shown.size());
            EXPECT_EQ(NarrowToWide(Nothing), messages.shown[0]);
            EXPECT_EQ(island, monument->GetGrid());
            // A refused monument still occupies column 10, where the next case places its own, so
            // it is removed here. The one that worked has already left the grid.
            monument->Break(PlaceableObject::BreakRemove);
        }
        // The player must go before the next case. The first one stands at 15.0 units with an
        // ingot, and if it stayed, it could make the 15.01 case succeed.
        gameWorld->DestroyObject(player);
        gameWorld->Update(0.0f);
    }
}

// With no player in the world, updating must neither crash nor activate the monument. The
// teleporter goes further: it starts, runs its delay out, and only then finds that there is nobody
// to send.
TEST_F(StoryPlaceablesTest, TheMonumentAndTheTeleporterWaitQuietlyWhileTheWorldHasNoPlayer)
{
    WriteText("Monument.lua", Common("MeatRingMonument", "Monument") + "glowOffset = { 1, 2, 0 }\nparticles = {}\n");
    WriteText("Teleporter.lua", Common("DreadnaughtTeleporter", "Teleporter") +
                                    "glowOffset = { 1, 2, 0 }\nparticles = {}\nactivateTimelineStart = 'Chapter1'\n"
                                    "activateTimelineEnd = 'End'\nteleportAreaName = 'Harbour'\n"
                                    "teleportToSpecialArea = false\n");
    // Chapter6 lies inside the teleporter's window of Chapter1 to End, so the story doesn't hold
    // it back and the missing player is the only obstacle left.
    StartSection(L"Chapter6");
    MeatRingMonument* monument = Place<MeatRingMonument>("Monument.lua", 4);
    DreadnaughtTeleporter* teleporter = Place<DreadnaughtTeleporter>("Teleporter.lua", 20);
    ASSERT_TRUE(monument && teleporter);
    ASSERT_TRUE(gameWorld->GetPlayers().empty());
    for (int i = 0; i < 3; ++i)
        monument->Update(Dt);
    EXPECT_FALSE(monument->CanActivate());
    // The teleport comes due while no player is there: nothing to send, and it says so.
    teleporter->Update(Dt);
    // The use is accepted with a null user. The report about the missing player comes only when
    // the teleport falls due, so the traveller is looked for then.
    teleporter->StartInteraction(nullptr);
    // 70 frames are well past the delay, which another test places between 59 and 61 frames of the
    // same length.
    for (int i = 0; i < 70; ++i)
        teleporter->Update(Dt);
    // A teleport that finds no player still ends in Done. It is not tried again on later frames,
    // so the failure is reported once and no request is left pending.
    EXPECT_EQ(DreadnaughtTeleporter::Done, teleporter->GetTeleporterState());
    EXPECT_FALSE(gameWorld->GetTransitionRequest().IsPending());
    EXPECT_EQ(1, ErrorLogCount("Could not teleport to Harbour: there is no player character.")) << ReadErrorLog();
}

// Each case starts a section of the story, places a teleporter with its own window, and checks
// that readiness, glow, state and message all give the same answer.
TEST_F(StoryPlaceablesTest, TheTeleporterWorksOnlyInsideItsWindowOfTheStory)
{
    struct Case
    {
        const char* start;
        const char* end;
        const wchar_t* current;
        bool works;
    };
    // Both ends of the window are inclusive, so Chapter6 to End works in Chapter6 and also in End.
    // A window may be a single section: Chapter3 to Chapter3 works in Chapter3 but in neither
    // Chapter2 nor Chapter4. An unknown name at either end keeps the teleporter shut, even when
    // the other end would allow the current section.
    const Case cases[] = {
        {"Chapter6", "End", L"Chapter6", true},
        {"Chapter6", "End", L"End", true},
        {"Chapter6", "End", L"Chapter5", false},
        {"Chapter3", "Chapter3", L"Chapter3", true},
        {"Chapter3", "Chapter3", L"Chapter4", false},
        {"Chapter3", "Chapter3", L"Chapter2", false},
        {"Nowhere", "End", L"Chapter6", false},
        {"Chapter1", "Nowhere", L"Chapter6", false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        StartSection(c.current);
        // Each case needs its own file name because the world keeps the first object loaded from a
        // path. With one shared name, later cases would run with the first case's window.
        const std::string file = "Teleporter" + std::to_string(index++) + ".lua";
        WriteText(file, Common("DreadnaughtTeleporter", "Teleporter") + "glowOffset = { 1, 2, 0 }\nparticles = {}\n" +
                            "activateTimelineStart = '" + c.start + "'\nactivateTimelineEnd = '" + c.end +
                            "'\nteleportAreaName = 'Harbour'\nteleportToSpecialArea = true\n");
        DreadnaughtTeleporter* teleporter = Place<DreadnaughtTeleporter>(file, 10);
        ASSERT_NE(nullptr, teleporter);
        messages.shown.clear();
        teleporter->Update(Dt);
        EXPECT_EQ(c.works, teleporter->CanActivate());
        EXPECT_EQ(c.works, teleporter->GetGlow().IsActive());
        teleporter->StartInteraction(nullptr);
        // A refused use leaves the state at Idle and shows exactly one message. An accepted one
        // moves to Teleporting and shows none, so the message count is 1 or 0 and never both
        // outcomes at once.
        EXPECT_EQ(c.works ? DreadnaughtTeleporter::Teleporting : DreadnaughtTeleporter::Idle,
                  teleporter->GetTeleporterState());
        EXPECT_EQ(c.works ? 0u : 1u, messages.shown.size());
        teleporter->Break(PlaceableObject::BreakRemove);
        gameWorld->Update(0.0f);
    }
}

// Follows one teleport from its use, through the delay, to the request the world receives, then
// checks that a spent teleporter stays spent and that a state it doesn't know is reported.
TEST_F(StoryPlaceablesTest, TheTeleporterSendsThePlayerOneSecondAfterOneUse)
{
    StartSection(L"Chapter6");
    // Only Harbour is put on the map. Atlantis has no coordinates, which is what makes the first
    // case fail when its delay ends.
    gameWorld->GetWorldMap()->SetLandmark(L"Harbour", AreaCoords(3, 4));
    struct Case
    {
        const char* what;
        const char* area;
        bool special;
        bool sent;
    };
    // The world keeps the last request: each case is told from the one before.
    const Case cases[] = {
        {"to a landmark the map does not place", "Atlantis", false, false},
        {"to a landmark's area", "Harbour", false, true},
        {"to a special area", "Dreadnaught", true, true},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        const std::string file = "Teleporter" + std::to_string(index++) + ".lua";
        WriteText(file, Common("DreadnaughtTeleporter", "Teleporter") + "glowOffset = { 1, 2, 0 }\nparticles = {}\n" +
                            "activateTimelineStart = 'Chapter6'\nactivateTimelineEnd = 'End'\nteleportAreaName = '" +
                            c.area + "'\nteleportToSpecialArea = " + (c.special ? "true" : "false") + "\n");
        DreadnaughtTeleporter* teleporter = Place<DreadnaughtTeleporter>(file, 10);
        TestPilot* player = Player(Vector3(5.0f, 5.0f, 0.0f), 0);
        ASSERT_TRUE(teleporter && player);
        teleporter->Update(Dt);
        teleporter->StartInteraction(player);
        ASSERT_EQ(DreadnaughtTeleporter::Teleporting, teleporter->GetTeleporterState());
        // The explosion belongs to the start of the teleport: it is already in the world here,
        // before any of the delay has passed.
        EXPECT_NE(nullptr, gameWorld->FindAnyObjectByName(L"DreadnaughtTeleportExplosion")) << ReadErrorLog();
        // A second use during the delay starts nothing more.
        const GameObjectId next = gameWorld->GetNextId();
        teleporter->StartInteraction(player);
        // A new object would take the next id, so an unchanged id shows that the second use
        // created nothing, in particular no second explosion.
        EXPECT_EQ(next, gameWorld->GetNextId());
        // Compared with the state before the delay and not with false, because from the third case
        // on a request from the previous case is already pending, with target (3, 4).
        const bool pendingBefore = gameWorld->GetTransitionRequest().IsPending();
        const IntVector2 targetBefore = gameWorld->GetTransitionRequest().target;
        // 59 frames stay just short of the one second delay, so neither the state nor the request
        // may have changed yet.
        for (int i = 0; i < 59; ++i)
            teleporter->Update(Dt);
        EXPECT_EQ(DreadnaughtTeleporter::Teleporting, teleporter->GetTeleporterState());
        EXPECT_EQ(pendingBefore, gameWorld->GetTransitionRequest().IsPending());
        EXPECT_EQ(targetBefore, gameWorld->GetTransitionRequest().target);
        // A double step brings the total to 61 frames. Stopping at exactly 60 would let rounding
        // in the summed frame times decide whether the second was reached.
        teleporter->Update(2 * Dt);
        EXPECT_EQ(DreadnaughtTeleporter::Done, teleporter->GetTeleporterState());
        const AreaTransitionRequest& request = gameWorld->GetTransitionRequest();
        EXPECT_EQ(c.sent, request.IsPending());
        if (c.sent)
        {
            EXPECT_TRUE(request.HasTraveller(player->GetId()));
            EXPECT_EQ(AreaTransition_Teleport, request.kind);
            // A special area is asked for by name and a landmark by the coordinates the map gives
            // it, so each kind is checked in the field that it fills.
            if (c.special)
            {
                EXPECT_EQ(std::wstring(L"Dreadnaught"), request.destinationName);
            }
            else
            {
                EXPECT_EQ(IntVector2(3, 4), request.target);
            }
        }
        else
        {
            EXPECT_EQ(1, ErrorLogCount("Could not teleport to landmark Atlantis. Could not find a mapping to world map "
                                       "coordinates."))
                << ReadErrorLog();
        }
        // Spent: it works no more.
        teleporter->Update(Dt);
        // Done is final: the player, the story section and the window are the same as at the first
        // use, yet the state doesn't return to Teleporting.
        teleporter->StartInteraction(player);
        EXPECT_EQ(DreadnaughtTeleporter::Done, teleporter->GetTeleporterState());

        // A state outside the three is reported every frame.
        ClearErrorLog();
        teleporter->SetTeleporterState(7);
        teleporter->Update(Dt);
        teleporter->Update(Dt);
        // The spelling is part of the check, since the text has to match the log as written. Two
        // updates give two reports, so the message is not held back after the first.
        EXPECT_EQ(2, ErrorLogCount("Invalide dreadnaught teleporter state: 7"));
        teleporter->Break(PlaceableObject::BreakRemove);
        gameWorld->DestroyObject(player);
        gameWorld->Update(0.0f);
    }
}

// Starts a teleport and a turning display, pauses the world for longer than the delay, and checks
// that both continue from where they stood.
TEST_F(StoryPlaceablesTest, APausedWorldHoldsTheTeleportAndTheDisplayObjectStill)
{
    StartSection(L"Chapter6");
    gameWorld->GetWorldMap()->SetLandmark(L"Harbour", AreaCoords(3, 4));
    WriteText("Teleporter.lua", Common("DreadnaughtTeleporter", "Teleporter") +
                                    "glowOffset = { 1, 2, 0 }\nparticles = {}\nactivateTimelineStart = 'Chapter6'\n"
                                    "activateTimelineEnd = 'End'\nteleportAreaName = 'Harbour'\n"
                                    "teleportToSpecialArea = false\n");
    // This display has a single sprite. Its hoverSpriteId of 1 names the first one, because the
    // ids in the file count from one.
    WriteText("Display.lua", "objectType = 'MagnumOpusObject'\nname = 'Display'\nnumCellsX = 2\nnumCellsY = 2\n"
                             "placementMap = '3333'\nisRotatable = false\nisBuildingObject = false\n"
                             "sprites = { { name = 'Stand', material = '../Data/Materials/Placeable.lua', texture = { "
                             "fileName = '../Data/Materials/Textures/Placeables/Placeable_crate.tga', paramName = "
                             "'uColorMap', useMipmapping = false }, width = 2, height = 1, offset = { 0, 0, 0 } } }\n"
                             "hoverObjectSetup = { hoverSpriteId = 1, spinVelocity = 2, bounceVelocity = 3, "
                             "bounceRadius = 0.5 }\n");
    DreadnaughtTeleporter* teleporter = Place<DreadnaughtTeleporter>("Teleporter.lua", 10);
    MagnumOpusObject* display = Place<MagnumOpusObject>("Display.lua", 20);
    TestPilot* player = Player(Vector3(5.0f, 5.0f, 0.0f), 0);
    ASSERT_TRUE(teleporter && display && player);
    teleporter->Update(Dt);
    teleporter->StartInteraction(player);
    ASSERT_EQ(DreadnaughtTeleporter::Teleporting, teleporter->GetTeleporterState());
    // A quarter second of movement before the pause gives a spin of 2 * 0.25 = 0.5 and a bounce
    // phase of 3 * 0.25 = 0.75. With values other than zero, standing still can be told from being
    // reset.
    display->Update(0.25f);
    const float spin = display->GetSpinAngle();
    const float bounce = display->GetBouncePhase();

    // Far past the teleport's delay while the game stands paused: nobody is sent, nothing turns.
    gameWorld->SetPaused(true);
    // The test calls the objects' own Update and not the world's, so each object has to respect
    // the pause itself. 120 frames are twice the frames the delay needs.
    for (int i = 0; i < 120; ++i)
    {
        teleporter->Update(Dt);
        display->Update(Dt);
    }
    EXPECT_EQ(DreadnaughtTeleporter::Teleporting, teleporter->GetTeleporterState());
    EXPECT_FALSE(gameWorld->GetTransitionRequest().IsPending());
    EXPECT_FLOAT_EQ(spin, display->GetSpinAngle());
    EXPECT_FLOAT_EQ(bounce, display->GetBouncePhase());

    // Going on, the rest of the delay runs out as it would have.
    gameWorld->SetPaused(false);
    // No frame was counted between the use and the pause, so the whole second is still to run. As
    // in the timing test, 61 frames leave room for rounding.
    for (int i = 0; i < 61; ++i)
        teleporter->Update(Dt);
    display->Update(0.25f);
    EXPECT_EQ(DreadnaughtTeleporter::Done, teleporter->GetTeleporterState());
    EXPECT_TRUE(gameWorld->GetTransitionRequest().IsPending());
    // The angle grows by 2 * 0.25 = 0.5 from its value before the pause. Had the 120 paused frames
    // counted, it would be about 4 radians further on.
    EXPECT_NEAR(spin + 0.5f, display->GetSpinAngle(), 1e-5f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Runs the same display with good and bad sprite ids. A good id must move exactly that sprite,
// while a bad one must be reported and leave the sprites alone.
TEST_F(StoryPlaceablesTest, TheDisplayObjectSpinsAndBobsItsSpriteAndReportsABadIndex)
{
    const std::string sprites =
        "sprites = { { name = 'Stand', material = '../Data/Materials/Placeable.lua', texture = { fileName = "
        "'../Data/Materials/Textures/Placeables/Placeable_crate.tga', paramName = 'uColorMap', useMipmapping = false }, "
        "width = 2, height = 1, offset = { 0, 0, 0 } }, { name = 'Piece', material = '../Data/Materials/Placeable.lua', "
        "texture = { fileName = '../Data/Materials/Textures/Placeables/Placeable_crate.tga', paramName = 'uColorMap', "
        "useMipmapping = false }, width = 1, height = 1, offset = { 0.5, 1.5, 0 } } }\n";
    // Writes a display file from the shared keys, the two sprites and the case's hover setup. It
    // returns the file name and uses the bare name as the object's own name.
    auto file = [&](const std::string& name, const std::string& setup) {
        WriteText(name + ".lua", "objectType = 'MagnumOpusObject'\nname = '" + name +
                                     "'\nnumCellsX = 2\nnumCellsY = 2\nplacementMap = '3333'\nisRotatable = false\n" +
                                     "isBuildingObject = false\n" + sprites + setup);
        return name + ".lua";
    };
    struct Case
    {
        const char* what;
        std::string setup;
        int32_t index;
        // Reports at placement and over two frames.
        int placedReports, frameReports;
    };
    // The index is the id less one, and ids below 1 give 0: id 2 becomes 1 and id 0 becomes 0. An
    // id past the set is not clamped, so 5 becomes 4 and is reported. Without a setup table the
    // index stays at -1, which is reported in the same way.
    const Case cases[] = {
        {"the second sprite", "hoverObjectSetup = { hoverSpriteId = 2, spinVelocity = 2, bounceVelocity = 3, "
                              "bounceRadius = 0.5 }\n", 1, 0, 0},
        {"id 1 and below mean the first", "hoverObjectSetup = { hoverSpriteId = 0, spinVelocity = 2, "
                                          "bounceVelocity = 3, bounceRadius = 0.5 }\n", 0, 0, 0},
        {"an id past the set", "hoverObjectSetup = { hoverSpriteId = 5, spinVelocity = 2, bounceVelocity = 3, "
                               "bounceRadius = 0.5 }\n", 4, 1, 2},
        {"no setup table", "", -1, 1, 2},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        const std::string name = file("Display" + std::to_string(index), c.setup);
        // The displays are not removed between cases, so they stand at columns 4, 8, 12 and 16.
        // Each is two cells wide and the next always finds free cells.
        MagnumOpusObject* display = Place<MagnumOpusObject>(name, 4 + 4 * index++);
        ASSERT_NE(nullptr, display);
        EXPECT_EQ(c.index, display->GetHoverSpriteIndex());
        EXPECT_TRUE(display->IsHoverReady());
        // Placement reads the sprite and logs "Could not find", while each frame writes it and
        // logs "Could not set". The two texts keep the counts apart.
        EXPECT_EQ(c.placedReports, ErrorLogCount("Could not find sprite in SpriteCollection (Bad index)"));
        SpriteCollection* set = display->GetCurrentSprites();
        ASSERT_NE(nullptr, set);
        // A copy of the offset before any movement. For a bad index there is no such sprite to
        // read, so the second sprite is watched in its place.
        const Matrix44 before = set->GetSpriteOffset(c.index < 0 || c.index > 1 ? 1 : c.index);
        display->Update(0.25f);
        display->Update(0.25f);
        EXPECT_EQ(c.frameReports, ErrorLogCount("Could not set sprite in SpriteCollection (Bad index)"));
        if (c.frameReports == 0)
        {
            // Half a second: spun by one radian, bobbed by sin(1.5) of its radius.
            EXPECT_NEAR(1.0f, display->GetSpinAngle(), 1e-5f);
            EXPECT_NEAR(1.5f, display->GetBouncePhase(), 1e-5f);
            const Matrix44 moved = set->GetSpriteOffset(c.index);
            // The first two elements hold the rotation, and 12 and 13 the x and y offset. The bob
            // is added to the sprite's original height and not to that of the last frame: for the
            // second sprite y goes from 1.5 to 1.5 + 0.5 * sin(1.5), about 2.0, while x stays at
            // 0.5.
            EXPECT_NEAR(std::cos(1.0f), moved.m[0], 1e-5f);
            EXPECT_NEAR(std::sin(1.0f), moved.m[1], 1e-5f);
            EXPECT_NEAR(before.m[12], moved.m[12], 1e-5f);
            EXPECT_NEAR(before.m[13] + 0.5f * std::sin(1.5f), moved.m[13], 1e-5f);
        }
        else
        {
            // The sprites keep their own places.
            const Matrix44 after = set->GetSpriteOffset(1);
            EXPECT_FLOAT_EQ(before.m[13], after.m[13]);
        }
    }
}

// Follows the gear through its whole course: taken when the quest is added, saved and read back,
// refused when the bytes are damaged, and returned once through the pile.
TEST_F(StoryPlaceablesTest, TheGearPileHandsBackWhatTheGetYourGearQuestTook)
{
    // The quest is never handed a world or a player. It reaches them through the active world, so
    // this must be set before the quest is added and cleared before the world goes.
    ActiveWorld::SetMain(gameWorld);
    TestPilot* player = Player(Vector3(5.0f, 5.0f, 0.0f), 3);
    ASSERT_NE(nullptr, player);
    Inventory* inventory = player->GetInventory();
    InventoryItem* wood = gameWorld->GetItemFactory()->CreateItem(L"Wood", 7);
    ASSERT_NE(nullptr, wood);
    inventory->AddItem(wood);

    // Made from its quest file's table, the quest takes everything.
    QuestManager* quests = QuestManager::GetInstance();
    // The quest file names its class only as text in objectType, so the kinds must be registered
    // before the file is read.
    quests->RegisterQuestKinds();
    WriteText("GearQuest.lua", "GearQuest = { objectType = 'GetYourGearQuest', visibleName = 'Your gear', "
                               "description = 'Find it.', sideQuest = false }\n");
    quests->AddQuestFromFile(WidePath("GearQuest.lua"), L"GearQuest");
    GetYourGearQuest* quest = dynamic_cast<GetYourGearQuest*>(quests->FindQuest(L"GearQuest"));
    ASSERT_NE(nullptr, quest) << ReadErrorLog();
    EXPECT_EQ(0, inventory->GetItemCount(L"FirestoneIngot"));
    EXPECT_EQ(0, inventory->GetItemCount(L"Wood"));
    EXPECT_EQ(3, quest->GetStoredGear().at(L"FirestoneIngot"));
    EXPECT_EQ(7, quest->GetStoredGear().at(L"Wood"));
    EXPECT_FLOAT_EQ(0.0f, quest->GetPercentProgress());

    // Its save record comes back whole; a gear count the bytes cannot hold is refused.
    MemoryOutputArchive archive(1024);
    quest->Serialize(archive);
    // The record is copied out of the archive so that damaged versions can be made from it while
    // the original bytes stay intact.
    const std::vector<uint8_t> bytes(archive.GetBuffer(), archive.GetBuffer() + archive.Size());
    GetYourGearQuest copy;
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    ASSERT_TRUE(copy.Unserialize(in)) << ReadErrorLog();
    EXPECT_EQ(quest->GetStoredGear(), copy.GetStoredGear());
    std::vector<uint8_t> corrupt = bytes;
    // The entry count follows the returned flag, before the two entries (names in UTF-16
    // units after their length, then the counts): "FirestoneIngot" and "Wood".
    const size_t countAt = corrupt.size() - ((4 + 14 * 2 + 4) + (4 + 4 * 2 + 4)) - 4;
    // Confirms that the computed position really holds the count of 2. Otherwise the change below
    // could damage some other field and the refusal would prove nothing about the count.
    ASSERT_EQ(2, static_cast<int>(corrupt[countAt]));
    // The count is stored low byte first, so this changes its highest byte and turns 2 into
    // 0x10000002, over 268 million entries in a record of far fewer bytes.
    corrupt[countAt + 3] = 0x10;
    GetYourGearQuest refused;
    MemoryInputArchive badIn(corrupt.data(), static_cast<int32_t>(corrupt.size()));
    EXPECT_FALSE(refused.Unserialize(badIn));
    EXPECT_TRUE(refused.GetStoredGear().empty());
    // So is a stack of no items or fewer (the last count, the wood's, made -5).
    for (int32_t bad : {0, -5})
    {
        SCOPED_TRACE(bad);
        ClearErrorLog();
        std::vector<uint8_t> negative = bytes;
        // Replaces the last four bytes, low byte first: -5 is written as FB FF FF FF.
        for (int i = 0; i < 4; ++i)
            negative[negative.size() - 4 + static_cast<size_t>(i)] =
                static_cast<uint8_t>((static_cast<uint32_t>(bad) >> (8 * i)) & 0xFFu);
        GetYourGearQuest none;
        MemoryInputArchive negativeIn(negative.data(), static_cast<int32_t>(negative.size()));
        EXPECT_FALSE(none.Unserialize(negativeIn));
        // The ingot entry before the bad one is valid, yet it isn't kept either: a refused record
        // leaves no partial gear behind.
        EXPECT_TRUE(none.GetStoredGear().empty());
        EXPECT_EQ(1, ErrorLogCount(("Invalid gear count " + std::to_string(bad) + " in quest GearQuest").c_str()))
            << ReadErrorLog();
    }

    // The pile hands it back once, and goes.
    WriteText("Gear.lua", Common("YourGearObject", "Gear"));
    YourGearObject* pile = Place<YourGearObject>("Gear.lua", 10);
    ASSERT_NE(nullptr, pile);
    // The use returns the items, marks the quest's gear as returned, empties its store and takes
    // the pile off the grid, all before any world update.
    pile->StartInteraction(player);
    EXPECT_EQ(nullptr, pile->GetGrid());
    EXPECT_EQ(3, inventory->GetItemCount(L"FirestoneIngot"));
    EXPECT_EQ(7, inventory->GetItemCount(L"Wood"));
    EXPECT_TRUE(quest->IsGearReturned());
    EXPECT_TRUE(quest->GetStoredGear().empty());
    // The pile's use re-tests the quest at once: its goal is met.
    EXPECT_EQ(QuestState_ReadyToComplete, quest->GetState());
    quest->RefreshState();
    EXPECT_EQ(QuestState_ReadyToComplete, quest->GetState());
    // A second return has nothing left to give, so the ingots stay at 3 and don't become 6.
    quest->RestorePlayerGear();
    EXPECT_EQ(3, inventory->GetItemCount(L"FirestoneIngot"));
    ActiveWorld::ClearMain(gameWorld);
}

// The gear goes only when the quest manager takes the quest on: not when the quest is made,
// not for a second quest of the name (refused: the first keeps what it took, the player
// keeps what was found since) and not for a quest read from a save.
TEST_F(StoryPlaceablesTest, TheGearIsTakenOnlyWhenTheQuestIsTakenOn)
{
    ActiveWorld::SetMain(gameWorld);
    TestPilot* player = Player(Vector3(5.0f, 5.0f, 0.0f), 3);
    ASSERT_NE(nullptr, player);
    Inventory* inventory = player->GetInventory();
    QuestManager* quests = QuestManager::GetInstance();
    quests->RegisterQuestKinds();
    WriteText("GearQuest.lua", "GearQuest = { objectType = 'GetYourGearQuest', visibleName = 'Your gear', "
                               "description = 'Find it.', sideQuest = false }\n");
    // The ASSERT works here because the lambda returns nothing, but a failure leaves only the
    // lambda and the test goes on.
    const auto give = [&](const wchar_t* name, int count) {
        InventoryItem* item = gameWorld->GetItemFactory()->CreateItem(name, count);
        ASSERT_NE(nullptr, item);
        inventory->AddItem(item);
    };

    {
        ScriptSpace space;
        space.ExportEnum("SpawnType", &SpawnTypeToName, 1, 5);
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, WideToUtf8(WidePath("GearQuest.lua"))));
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("GearQuest", table));
        // The quest is made but never added to the manager, so it still belongs to the test, which
        // deletes it below.
        Quest* made = quests->CreateQuestFromTable(L"GearQuest", table);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(3, inventory->GetItemCount(L"FirestoneIngot")) << "made is not taken on";
        delete made;
    }

    quests->AddQuestFromFile(WidePath("GearQuest.lua"), L"GearQuest");
    GetYourGearQuest* quest = dynamic_cast<GetYourGearQuest*>(quests->FindQuest(L"GearQuest"));
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(0, inventory->GetItemCount(L"FirestoneIngot"));
    // Gives the player something after the first quest took the ingots. Without it the refused
    // duplicate would have nothing to take, and the check would pass whatever happened.
    give(L"Wood", 4);
    quests->AddQuestFromFile(WidePath("GearQuest.lua"), L"GearQuest");
    EXPECT_EQ(quest, quests->FindQuest(L"GearQuest"));
    EXPECT_EQ(4, inventory->GetItemCount(L"Wood")) << "a refused duplicate takes nothing";
    EXPECT_EQ(3, quest->GetStoredGear().at(L"FirestoneIngot"));
    EXPECT_EQ(0u, quest->GetStoredGear().count(L"Wood"));

    // Saved not yet started, and loaded: nothing is taken.
    quest->SetState(QuestState_NotStarted);
    MemoryOutputArchive out(1024);
    quests->Serialize(out);
    const std::vector<uint8_t> bytes(out.GetBuffer(), out.GetBuffer() + out.Size());
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    // The leading integer of the record is read here, because Unserialize expects to start behind
    // it.
    in.ReadInt32();
    ASSERT_TRUE(quests->Unserialize(in)) << ReadErrorLog();
    EXPECT_EQ(4, inventory->GetItemCount(L"Wood"));
    // The quest is looked up again after loading, and the earlier pointer is not used further,
    // since the manager has just rebuilt its state from the bytes.
    quest = dynamic_cast<GetYourGearQuest*>(quests->FindQuest(L"GearQuest"));
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(3, quest->GetStoredGear().at(L"FirestoneIngot"));
    // The loaded quest can still give the gear back: 3 ingots return, and the wood stays at 4
    // because it was never stored.
    quest->RestorePlayerGear();
    EXPECT_EQ(3, inventory->GetItemCount(L"FirestoneIngot"));
    EXPECT_EQ(4, inventory->GetItemCount(L"Wood"));
    ActiveWorld::ClearMain(gameWorld);
}

// The quests' view of the played game: the player's items and clothes, the catalogue's
// items and groups, and a named object that is no ship (reported).
TEST_F(StoryPlaceablesTest, TheQuestsSeeThePlayedWorld)
{
    ActiveWorld::SetMain(gameWorld);
    TestPilot* player = Player(Vector3(5.0f, 5.0f, 0.0f), 3);
    ASSERT_NE(nullptr, player);
    ClearErrorLog();
    // Takes no world or player of its own, so every answer below comes from the active world set
    // above.
    GameQuestWorld view;
    EXPECT_EQ(3, view.CountCarriedItem(L"FirestoneIngot"));
    EXPECT_EQ(0, view.CountCarriedItem(L"Wood"));
    EXPECT_FALSE(view.IsWearingAt(3));
    EXPECT_TRUE(view.IsItemKnown(L"ZeppelinHydrogenBalloon"));
    EXPECT_FALSE(view.IsItemKnown(L"Nothing"));
    const Vector<std::wstring>* parts = view.GetItemGroup(L"Ship Parts");
    ASSERT_NE(nullptr, parts);
    EXPECT_NE(parts->end(), std::find(parts->begin(), parts->end(), std::wstring(L"ZeppelinHydrogenBalloon")));
    // Wood is an item and not a group, and asking for it as a group gives null instead of an empty
    // list.
    EXPECT_EQ(nullptr, view.GetItemGroup(L"Wood"));
    QuestProgressEntry row;
    ASSERT_TRUE(view.DescribeItem(L"BronzeSteamEngine", row));
    EXPECT_EQ(L"../Data/Materials/Textures/Icons/Icon_engine.tga", row.icon);
    // If the call returned true without filling in the state, the -2 would remain and show up in
    // the comparison below.
    int32_t state = -2;
    EXPECT_TRUE(view.GetPlayerMovementState(state));
    EXPECT_EQ(player->GetMovementState(), state);
    EXPECT_FALSE(view.IsPlayerSteeringActiveShip());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // No ship of the name, and an object of the name that is no ship.
    QuestShipReport ship;
    // An unknown name is an ordinary answer and logs nothing, whereas a name that belongs to
    // something other than a ship returns false as well but is reported once.
    EXPECT_FALSE(view.GetNamedShip(L"Nowhere", ship));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Building a std::wstring from a null pointer is undefined, so the name is checked first.
    ASSERT_NE(nullptr, player->GetName());
    const std::wstring playerName = player->GetName();
    EXPECT_FALSE(view.GetNamedShip(playerName, ship));
    EXPECT_EQ(1, ErrorLogCount("Could not convert object '" + WideToUtf8(playerName) + "' to desired type"))
        << ReadErrorLog();
    ActiveWorld::ClearMain(gameWorld);
}

// Placeables count for a quest by the item they were made from, not by the name the
// catalogue shows the player ("Bronze Steam Engine").
TEST_F(StoryPlaceablesTest, TheQuestsCountPlaceablesByTheirItemName)
{
    ActiveWorld::SetMain(gameWorld);
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    WorldArea* area = gameWorld->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
    ASSERT_NE(nullptr, area);
    AreaDescriptor descriptor;
    descriptor.m_cellsPerTile = 1;
    descriptor.m_worldMaxTilesX = 16;
    descriptor.m_worldMaxTilesY = 16;
    area->InitFromDescriptor(descriptor);
    // The world's own area is remembered and put back at the end, before the test's area is
    // discarded, so the world never keeps a pointer to a dead area.
    WorldArea* previous = gameWorld->GetCurrentArea();
    gameWorld->SetCurrentArea(area);
    PlaceableObject* engine = gameWorld->CreateObjectOfType<PlaceableObject>(
        L"../Data/Objects/Placeable/BronzeSteamEngine.lua", &origin, 0.0f);
    ASSERT_NE(nullptr, engine);
    // The engine is entered in the area's list directly, without being placed on any cell, because
    // the count only needs it to be listed.
    area->GetPlaceableSlots().GetSlots().push_back(engine);
    ClearErrorLog();

    GameQuestWorld view;
    EXPECT_EQ(std::wstring(L"Bronze Steam Engine"), engine->GetName());
    EXPECT_EQ(1, view.CountAreaPlaceables(L"BronzeSteamEngine"));
    // Item names match without regard to case, but spaces count: the display name "Bronze Steam
    // Engine" finds nothing.
    EXPECT_EQ(1, view.CountAreaPlaceables(L"bronzesteamengine"));
    EXPECT_EQ(0, view.CountAreaPlaceables(L"Bronze Steam Engine"));

    // The list is emptied before the engine is discarded. Otherwise the area would still hold a
    // pointer to it when its own turn comes.
    area->GetPlaceableSlots().GetSlots().clear();
    GameWorld::DiscardObject(engine);
    gameWorld->SetCurrentArea(previous);
    GameWorld::DiscardObject(area);
    ActiveWorld::ClearMain(gameWorld);
}

// Saves a grid carrying both objects, loads it into a second grid, and updates the loaded objects
// to see that they work and don't merely exist.
TEST_F(StoryPlaceablesTest, ABarnacleAndADisplayObjectLoadedFromASaveGoOnWorking)
{
    WriteText("Barnacle.lua", "objectType = 'Barnacle'\nname = 'Barnacle'\nnumCellsX = 1\nnumCellsY = 2\n"
                              "placementMap = '21'\nisRotatable = false\nisBuildingObject = false\nsprites = {}\n"
                              "tentacles = { Left = { animationId = 2, attackFrame = 2, attackRange = 2, "
                              "localPosition = { -3.1, 1.5 }, direction = { -1, 0 } }, Top = { animationId = 3, "
                              "attackFrame = 2, attackRange = 2, localPosition = { -2.5, 2.1 }, direction = { 0, 1 } }, "
                              "Right = { animationId = 4, attackFrame = 2, attackRange = 2, localPosition = { -1.9, 1.5 }, "
                              "direction = { 1, 0 } } }\ntentacleDamageDesc = { physicalDamage = 5 }\nattackCooldown = 1\n");
    WriteText("Display.lua",
              "objectType = 'MagnumOpusObject'\nname = 'Display'\nnumCellsX = 2\nnumCellsY = 2\nplacementMap = '3333'\n"
              "isRotatable = false\nisBuildingObject = false\nsprites = { { name = 'Stand', material = "
              "'../Data/Materials/Placeable.lua', texture = { fileName = '../Data/Materials/Textures/Placeables/"
              "Placeable_crate.tga', paramName = 'uColorMap', useMipmapping = false }, width = 2, height = 1, offset = "
              "{ 0, 0, 0 } }, { name = 'Piece', material = '../Data/Materials/Placeable.lua', texture = { fileName = "
              "'../Data/Materials/Textures/Placeables/Placeable_crate.tga', paramName = 'uColorMap', useMipmapping = "
              "false }, width = 1, height = 1, offset = { 0.5, 1.5, 0 } } }\nhoverObjectSetup = { hoverSpriteId = 2, "
              "spinVelocity = 2, bounceVelocity = 3, bounceRadius = 0.5 }\n");
    BlockGridObject* grid = MakeBodyGrid(16, 12, false);
    ASSERT_NE(nullptr, grid);
    for (int x = 0; x < 16; ++x)
        grid->SetBlockType(IntVector2(x, 0), StoneBrickType, 0, true, false, false);
    Barnacle* barnacle = gameWorld->CreateObjectOfType<Barnacle>(WidePath("Barnacle.lua"), nullptr, 0.0f);
    MagnumOpusObject* display = gameWorld->CreateObjectOfType<MagnumOpusObject>(WidePath("Display.lua"), nullptr, 0.0f);
    ASSERT_TRUE(barnacle && display) << ReadErrorLog();
    barnacle->PlaceOnGrid(IntVector2(3, 0), Vector2(0.0f, 1.0f), grid, 0.0f, false);
    display->PlaceOnGrid(IntVector2(10, 1), Vector2(0.0f, 1.0f), grid, 0.0f, false);
    barnacle->SetHasItemSetup(false);
    display->SetHasItemSetup(false);

    MemoryOutputArchive out(4096);
    // Only the grid is saved. The placeables standing on it are written as part of it, which is
    // why they can be found in the copy afterwards.
    grid->Serialize(out, SaveKind_FullSave);
    const std::vector<uint8_t> saved(out.GetBuffer(), out.GetBuffer() + out.Size());
    BlockGridObject* copy = MakeBodyGrid(16, 12, false, grid->GetId());
    ASSERT_NE(nullptr, copy);
    MemoryInputArchive in(saved.data(), static_cast<int32_t>(saved.size()));
    // The reads must follow the order of writing: a leading integer, the object header, then the
    // grid's own data. The header's id is handed to the copy before the rest is read.
    ASSERT_EQ(0, in.ReadInt32());
    SerializedObjectHeader header;
    ReadSerializedObjectHeader(in, header);
    copy->SetSerializeId(header.serializeId);
    copy->Unserialize(in);
    // The objects are examined only after this second stage of loading, in the order that loading
    // needs: first the data, then PostLoad.
    copy->PostLoad();
    Barnacle* loadedBarnacle = nullptr;
    MagnumOpusObject* loadedDisplay = nullptr;
    // The search runs over the copy's list only. The original barnacle and display are still alive
    // on the first grid and would pass the checks without any loading.
    for (PlaceableObject* placeable : copy->GetPlaceableSlots().GetSlots())
    {
        if (Barnacle* b = dynamic_cast<Barnacle*>(placeable))
            loadedBarnacle = b;
        if (MagnumOpusObject* d = dynamic_cast<MagnumOpusObject*>(placeable))
            loadedDisplay = d;
    }
    ASSERT_TRUE(loadedBarnacle && loadedDisplay) << ReadErrorLog();
    // The barnacle looks along its three rays again.
    EXPECT_TRUE(loadedBarnacle->IsPlaced());
    Box2DManager* physics = Box2DManager::Find();
    ASSERT_NE(nullptr, physics);
    // The physics counts rays over its whole life, so only the difference across one update says
    // what the loaded barnacle did: three rays, one for each tentacle in its file.
    const uint64_t before = physics->GetRayCastCount();
    loadedBarnacle->Update(Dt);
    EXPECT_EQ(3u, physics->GetRayCastCount() - before);
    // The display object's piece moves again, from its own place.
    EXPECT_TRUE(loadedDisplay->IsHoverReady());
    // 1.5 is the height of the second sprite in the file, so the loaded display bobs around that
    // sprite's proper place and not around zero.
    EXPECT_NEAR(1.5f, Matrix44::GetTranslation(loadedDisplay->GetBaseTransform()).y, 1e-5f);
    loadedDisplay->Update(0.5f);
    // The display was never updated before saving, so half a second at a spin velocity of 2 gives
    // exactly one radian.
    EXPECT_NEAR(1.0f, loadedDisplay->GetSpinAngle(), 1e-5f);
}
