// Doors and door switches: using a door by its flags and health, the door cells following
// the state, switches finding their door by name, the saved DoorProps bytes, and doors
// coming back from a save in their state (a corrupt state comes back closed).

#include "../PlaceableTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/GameObject/Placeable/Kinds/DoorSwitch.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/PlayerMessages.h"

#include <memory>
#include <vector>

namespace
{
// Takes the place of the game's message display, so a test can read what the player would have
// been told. Hiding and friendly errors do nothing here, so an empty list shows only that no
// information text came through.
class RecordingMessages : public PlayerMessages
{
public:
    std::vector<std::wstring> shown;
    // Overwritten by each message and not reset between cases, so read it only after checking that
    // the case did show one.
    float lastSeconds = 0.0f;

protected:
    void DoShowInformation(const std::wstring& text, float seconds) override
    {
        shown.push_back(text);
        lastSeconds = seconds;
    }
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring&) override {}
};

// Copies the written bytes out, so the result stays valid after the archive is gone and can be
// compared or patched.
std::vector<uint8_t> BytesOf(MemoryOutputArchive& archive)
{
    return std::vector<uint8_t>(archive.GetBuffer(), archive.GetBuffer() + archive.Size());
}

class DoorTest : public PlaceableTest
{
protected:
    void SetUp() override
    {
        PlaceableTest::SetUp();
        // The registered pointer is to a member of this fixture, so it must be taken back before
        // the fixture is destroyed.
        PlayerMessages::Register(&messages);
    }
    void TearDown() override
    {
        // Unregistered before the base class tears down and before the recorder dies, so the next
        // test doesn't start with a dangling pointer.
        PlayerMessages::Register(nullptr);
        PlaceableTest::TearDown();
    }

    // A door one cell wide with three door cells on one support cell, without pictures. Each
    // file is new: the world keeps the prototype of a file it has read.
    std::string WriteDoor(const std::string& name, const std::string& extra = std::string())
    {
        // The counter goes up before use and is shared with WriteSwitch: the first door named Door
        // goes to Door1.lua and the next to Door2.lua. The name inside the file stays Door, which
        // is what switches and log messages go by.
        const std::string file = name + std::to_string(++files) + ".lua";
        // The placement map has one character for each of the 1 x 4 cells: the 2 is the support
        // cell at the bottom and the three 6s are the door cells above it. The extra lines come
        // last, so they can also replace a value set above them, and each needs its own line end.
        WriteText(file, "objectType = \"DoorObject\"\nname = \"" + name +
                                     "\"\nnumCellsX = 1\nnumCellsY = 4\nplacementMap = \"2666\"\n"
                                     "isRotatable = false\nisBuildingObject = true\ninteractive = true\n"
                                     "openSound = \"\"\ncloseSound = \"\"\n" +
                                     extra);
        return Path(file);
    }
    // The door is given by the name in its file, not by the file's name, so a door written as
    // VaultDoor is found whatever number its file got.
    std::string WriteSwitch(const std::string& name, const std::string& door, bool oneShot)
    {
        const std::string file = name + std::to_string(++files) + ".lua";
        WriteText(file, "objectType = \"DoorSwitch\"\nname = \"" + name + "\"\ndoorToControl = \"" + door +
                                     "\"\noneShotUse = " + (oneShot ? "true" : "false") +
                                     "\nnumCellsX = 1\nnumCellsY = 2\nplacementMap = \"23\"\n"
                                     "isRotatable = false\nisBuildingObject = true\ninteractive = true\n");
        return Path(file);
    }

    // Null both when nothing was placed and when the placed object is not a T, so callers must
    // check the result before use. The tests don't delete what it returns, unlike objects from
    // Make, which they own themselves.
    template <typename T>
    T* Place(BlockGridObject& grid, const std::string& file, const IntVector2& cell)
    {
        return dynamic_cast<T*>(MakePlaced(grid, file, cell));
    }

    // The foreground of the three door cells above the support cell at the corner.
    static std::vector<int> DoorCells(BlockGridObject& grid, const IntVector2& corner)
    {
        // Starts at 1 to skip the support cell. For a corner of (2, 1) it reads (2, 2), (2, 3) and
        // (2, 4), from the bottom up.
        std::vector<int> types;
        for (int y = 1; y <= 3; ++y)
            types.push_back(grid.GetBlockInstance(corner + IntVector2(0, y)).GetForegroundType());
        return types;
    }
    // The expected result of DoorCells when the three cells share one type.
    static std::vector<int> Cells(int type) { return std::vector<int>(3, type); }

    RecordingMessages messages;
    int files = 0;
};
} // namespace

// Each case gets its own grid and door, so no state carries over. The broken locked door is the
// case that joins both conditions: broken health silences the message that the lock alone would
// give.
TEST_F(DoorTest, UsingADoorDependsOnItsFlagsAndHealthInThatOrder)
{
    struct Case
    {
        const char* what;
        const char* extra;
        int32_t health;
        int32_t stateAfterUse;
        size_t messages;
    };
    const Case cases[] = {
        {"a plain door opens", "", PlaceableObject::Intact, DoorObject::Open, 0},
        {"a locked door says so", "locked = true\n", PlaceableObject::Intact, DoorObject::Closed, 1},
        {"a switch-worked door says so", "controlledBySwitch = true\n", PlaceableObject::Intact, DoorObject::Closed,
         1},
        {"a broken locked door says nothing", "locked = true\n", PlaceableObject::Broken, DoorObject::Closed, 0},
        {"a broken plain door does not move", "", PlaceableObject::Broken, DoorObject::Closed, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The recorder lives as long as the fixture, so without this the count would include
        // messages from earlier cases.
        messages.shown.clear();
        BlockGridObject* grid = MakeBareGrid(8, 8, false);
        ASSERT_NE(nullptr, grid);
        DoorObject* door = Place<DoorObject>(*grid, WriteDoor("Door", c.extra), IntVector2(2, 1));
        ASSERT_NE(nullptr, door);
        door->SetHealthState(c.health);
        // With no user given, a locked door shows its message. The next test passes an object as
        // the user and expects silence.
        door->StartInteraction(nullptr);
        EXPECT_EQ(c.stateAfterUse, door->GetCurrentState());
        // Must stop the test on a mismatch, since the check below reads the first message and
        // would run past an empty list.
        ASSERT_EQ(c.messages, messages.shown.size());
        if (c.messages)
        {
            // Both flags lead to the same text, so this can't tell a locked door from one worked
            // by a switch.
            EXPECT_EQ(L"This door appears to be locked.", messages.shown[0]);
            EXPECT_FLOAT_EQ(4.0f, messages.lastSeconds);
        }
    }
}

TEST_F(DoorTest, ADoorLockedToACharacterOfTheWorldTellsThePlayerNothing)
{
    // Bumped into every frame by people of the world, it would cover the screen in messages.
    for (const char* extra : {"locked = true\n", "controlledBySwitch = true\n"})
    {
        SCOPED_TRACE(extra);
        messages.shown.clear();
        BlockGridObject* grid = MakeBareGrid(8, 8, false);
        ASSERT_NE(nullptr, grid);
        DoorObject* door = Place<DoorObject>(*grid, WriteDoor("Door", extra), IntVector2(2, 1));
        ASSERT_NE(nullptr, door);
        // The grid is merely a handy game object to pass as the user. A user that is not null is
        // enough to keep the door quiet, and the door still stays closed.
        door->StartInteraction(grid);
        EXPECT_EQ(DoorObject::Closed, door->GetCurrentState());
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(DoorTest, TheDoorCellsFollowTheState)
{
    BlockGridObject* grid = MakeBareGrid(8, 8, false);
    ASSERT_NE(nullptr, grid);
    const IntVector2 corner(2, 1);
    DoorObject* door = Place<DoorObject>(*grid, WriteDoor("Door"), corner);
    ASSERT_NE(nullptr, door);
    // Placed closed: the placement's solid cells stay.
    EXPECT_EQ(DoorObject::Closed, door->GetCurrentState());
    EXPECT_EQ(Cells(SolidPlaceableType), DoorCells(*grid, corner));

    // Opening changes only the type of the three cells, from solid to furniture layer, and the
    // second toggle must put the solid type back.
    door->Toggle();
    EXPECT_EQ(DoorObject::Open, door->GetCurrentState());
    EXPECT_EQ(Cells(FurnitureLayerPlaceableType), DoorCells(*grid, corner));
    door->Toggle();
    EXPECT_EQ(Cells(SolidPlaceableType), DoorCells(*grid, corner));

    // Another value is logged, opens the cells and is kept: the next toggle closes.
    ClearErrorLog();
    door->SetDoorState(5);
    EXPECT_EQ(1, ErrorLogCount("Invalide door state: 5")) << ReadErrorLog();
    EXPECT_EQ(5, door->GetCurrentState());
    EXPECT_EQ(Cells(FurnitureLayerPlaceableType), DoorCells(*grid, corner));
    // From 5 a toggle lands on Closed, so a single use brings such a door back to a valid state
    // with solid cells.
    door->Toggle();
    EXPECT_EQ(DoorObject::Closed, door->GetCurrentState());
    EXPECT_EQ(Cells(SolidPlaceableType), DoorCells(*grid, corner));
}

TEST_F(DoorTest, TheInitialStateIsTakenWhenPlaced)
{
    struct Case
    {
        const char* text;
        int32_t placedState;
        // How many times an unknown state text is expected in the log.
        int asserts;
    };
    // A text that is neither Open nor Closed is logged once and falls back to Closed, so Ajar
    // gives a solid door.
    const Case cases[] = {{"Open", DoorObject::Open, 0}, {"Closed", DoorObject::Closed, 0}, {"Ajar", DoorObject::Closed, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ClearErrorLog();
        BlockGridObject* grid = MakeBareGrid(8, 8, false);
        ASSERT_NE(nullptr, grid);
        const IntVector2 corner(3, 2);
        DoorObject* door =
            Place<DoorObject>(*grid, WriteDoor("Door", std::string("initialState = \"") + c.text + "\"\n"), corner);
        ASSERT_NE(nullptr, door);
        EXPECT_EQ(c.asserts, ErrorLogCount("Unknown door state")) << ReadErrorLog();
        EXPECT_EQ(c.placedState, door->GetInitialState());
        EXPECT_EQ(c.placedState, door->GetCurrentState());
        // The cells must match the state straight after placing, with no toggle in between: a door
        // that starts open may not leave its solid placement cells behind.
        EXPECT_EQ(Cells(c.placedState == DoorObject::Open ? FurnitureLayerPlaceableType : SolidPlaceableType),
                  DoorCells(*grid, corner));
        // A copy keeps every field.
        std::unique_ptr<GameObject> copy(door->Clone());
        DoorObject* clone = dynamic_cast<DoorObject*>(copy.get());
        ASSERT_NE(nullptr, clone);
        EXPECT_EQ(door->GetInitialState(), clone->GetInitialState());
        EXPECT_EQ(door->GetCurrentState(), clone->GetCurrentState());
        // The copy was never placed and belongs to the unique_ptr, so it is uninitialized here,
        // before the pointer deletes it at the end of the loop body.
        clone->Uninitialize();
    }
}

TEST_F(DoorTest, SwitchesWorkTheirNamedDoor)
{
    BlockGridObject* grid = MakeBareGrid(16, 8, false);
    ASSERT_NE(nullptr, grid);
    // Both flags are set, so a direct use would be refused. A change of state below can therefore
    // come only from a switch.
    DoorObject* vault =
        Place<DoorObject>(*grid, WriteDoor("VaultDoor", "controlledBySwitch = true\nlocked = true\n"), IntVector2(6, 1));
    DoorSwitch* first = Place<DoorSwitch>(*grid, WriteSwitch("LeverA", "VaultDoor", false), IntVector2(2, 1));
    DoorSwitch* second = Place<DoorSwitch>(*grid, WriteSwitch("LeverB", "VaultDoor", false), IntVector2(9, 1));
    ASSERT_TRUE(vault && first && second);
    // Cleared after placing, so the empty log checked below speaks for the switches' work alone.
    ClearErrorLog();

    // The door's own flags do not stop a switch; two switches take turns.
    first->StartInteraction(nullptr);
    EXPECT_EQ(DoorObject::Open, vault->GetCurrentState());
    second->StartInteraction(nullptr);
    EXPECT_EQ(DoorObject::Closed, vault->GetCurrentState());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A one-shot switch works once; its copy made from a fresh object works once more, as
    // after a load (nothing of the switch is saved).
    DoorSwitch* once = Place<DoorSwitch>(*grid, WriteSwitch("LeverC", "VaultDoor", true), IntVector2(12, 1));
    ASSERT_NE(nullptr, once);
    // Two uses on a closed vault: if both worked, it would be closed again. Finding it open shows
    // that the second did nothing.
    once->StartInteraction(nullptr);
    once->StartInteraction(nullptr);
    EXPECT_EQ(DoorObject::Open, vault->GetCurrentState());
    EXPECT_TRUE(once->IsUsed());
    DoorSwitch* reloaded = Place<DoorSwitch>(*grid, WriteSwitch("LeverC", "VaultDoor", true), IntVector2(14, 1));
    ASSERT_NE(nullptr, reloaded);
    // The vault is open at this point, so one working use of the fresh switch closes it.
    reloaded->StartInteraction(nullptr);
    EXPECT_EQ(DoorObject::Closed, vault->GetCurrentState());

    // A broken switch does nothing.
    first->SetHealthState(PlaceableObject::Broken);
    // The vault is closed, so a switch that still worked would open it and fail the check.
    first->StartInteraction(nullptr);
    EXPECT_EQ(DoorObject::Closed, vault->GetCurrentState());
}

TEST_F(DoorTest, ASwitchWithoutItsDoorDoesNothing)
{
    BlockGridObject* grid = MakeBareGrid(12, 8, false);
    ASSERT_NE(nullptr, grid);
    // An object that can be found by name but is not a door, for the switch whose target has the
    // wrong type.
    WriteText("Crate.lua", "objectType = \"PlaceableObject\"\nname = \"Crate\"\nnumCellsX = 1\nnumCellsY = 1\n"
                           "placementMap = \"1\"\nisRotatable = false\nisBuildingObject = true\nsprites = {}\n");
    ASSERT_NE(nullptr, MakePlaced(*grid, Path("Crate.lua"), IntVector2(8, 1)));
    DoorSwitch* nothing = Place<DoorSwitch>(*grid, WriteSwitch("LeverA", "NoSuchDoor", false), IntVector2(2, 1));
    DoorSwitch* crate = Place<DoorSwitch>(*grid, WriteSwitch("LeverB", "Crate", false), IntVector2(4, 1));
    ASSERT_TRUE(nothing && crate);
    ClearErrorLog();
    // A name that matches nothing is silent, while a name that matches an object of another type
    // is logged once.
    nothing->ActivateDoor();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    crate->ActivateDoor();
    EXPECT_EQ(1, ErrorLogCount("Could not convert object 'Crate' to desired type")) << ReadErrorLog();

    // Off a grid a switch has nothing to look in.
    PlaceableObject* loose = Make(WriteSwitch("LeverC", "Crate", false));
    ASSERT_NE(nullptr, loose);
    std::unique_ptr<GameObject> owner(loose);
    ClearErrorLog();
    // This switch names Crate, which on the grid gave an error just before. An empty log here
    // shows that the search never reached the crate.
    dynamic_cast<DoorSwitch*>(loose)->ActivateDoor();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    loose->Uninitialize();
}

TEST_F(DoorTest, DoorPropsHaveTheirExactBytesAndACorruptStateReadsClosed)
{
    PlaceableObject* made = Make(WriteDoor("Door", "controlledBySwitch = true\ninitialState = \"Open\"\n"));
    DoorObject* door = dynamic_cast<DoorObject*>(made);
    ASSERT_NE(nullptr, door);
    std::unique_ptr<GameObject> owner(made);
    // The initial state from the file is taken over when a door is placed, and this one never is,
    // so the current state has to be set by hand.
    door->SetDoorState(DoorObject::Open); // off a grid: only the state changes

    MemoryOutputArchive archive(16);
    door->SerializeProperty(SaveKind_FullSave, archive, SerialProperty::DoorProps);
    // Nine bytes: two 32-bit numbers with the low byte first, then one byte for the flag. Saves
    // depend on this order and these widths. The locked flag is not among them.
    const std::vector<uint8_t> expected = {
        0x02, 0x00, 0x00, 0x00, // current state: open
        0x02, 0x00, 0x00, 0x00, // initial state: open
        0x01,                   // worked by a switch
    };
    EXPECT_EQ(expected, BytesOf(archive));
    // The property comes first, then the placeable's ten.
    door->RegisterProperties();
    ASSERT_FALSE(door->GetProperties().empty());
    EXPECT_EQ(SerialProperty::DoorProps, door->GetProperties()[0]);
    EXPECT_EQ(11u, door->GetProperties().size());

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t current;
        int32_t initial;
        bool switchFlag;
        int logged;
    };
    // The valid states are 1 and 2, so 0 and 3 test just past each end and four 0xFF bytes test a
    // negative number. The current and initial states are checked separately: a bad one becomes
    // Closed and is logged, while the other keeps its value. For the flag, only a byte of 1 counts
    // as true.
    const Case cases[] = {
        {"closed, open, flag byte 1", {1, 0, 0, 0, 2, 0, 0, 0, 1}, DoorObject::Closed, DoorObject::Open, true, 0},
        {"a flag byte of 2 is not true", {2, 0, 0, 0, 1, 0, 0, 0, 2}, DoorObject::Open, DoorObject::Closed, false, 0},
        {"current state 0", {0, 0, 0, 0, 2, 0, 0, 0, 0}, DoorObject::Closed, DoorObject::Open, false, 1},
        {"current state 3", {3, 0, 0, 0, 1, 0, 0, 0, 0}, DoorObject::Closed, DoorObject::Closed, false, 1},
        {"current state -1", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0}, DoorObject::Closed, DoorObject::Closed, false, 1},
        {"initial state 9", {2, 0, 0, 0, 9, 0, 0, 0, 0}, DoorObject::Open, DoorObject::Closed, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        // Read into a fresh door off a grid, so the fields are tested without any cells.
        PlaceableObject* readMade = Make(WriteDoor("Door"));
        DoorObject* read = dynamic_cast<DoorObject*>(readMade);
        ASSERT_NE(nullptr, read);
        std::unique_ptr<GameObject> readOwner(readMade);
        MemoryInputArchive in(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        read->UnserializeProperty(in, SerialProperty::DoorProps);
        EXPECT_EQ(c.current, read->GetCurrentState());
        EXPECT_EQ(c.initial, read->GetInitialState());
        EXPECT_EQ(c.switchFlag, read->IsControlledBySwitch());
        // In the expected text the first Door is part of the message and the second is the
        // object's name. The bad value follows, so matching the start covers every bad value with
        // one text.
        EXPECT_EQ(c.logged, ErrorLogCountStartingWith("Door Door has an invalid saved state: ")) << ReadErrorLog();
        read->Uninitialize();
    }
    door->Uninitialize();
}

TEST_F(DoorTest, DoorsComeBackFromASaveInTheirStateWithTheirCells)
{
    BlockGridObject* grid = MakeBodyGrid(12, 8, false);
    ASSERT_NE(nullptr, grid);
    const IntVector2 openCorner(2, 1), closedCorner(6, 1);
    DoorObject* open = Place<DoorObject>(*grid, WriteDoor("Door"), openCorner);
    DoorObject* closed = Place<DoorObject>(*grid, WriteDoor("Door"), closedCorner);
    ASSERT_TRUE(open && closed);
    open->SetHasItemSetup(false);
    closed->SetHasItemSetup(false);
    // Toggled before saving, so this door's current state (2) differs from its initial state (1).
    // That difference is what sets its record apart from the closed door's below.
    open->Toggle();
    MemoryOutputArchive out(4096);
    grid->Serialize(out, SaveKind_FullSave);
    std::vector<uint8_t> saved = BytesOf(out);

    // The same save with the open door's state made 7: it comes back closed, and solid.
    std::vector<uint8_t> corrupt = saved;
    // The last eight bytes are the current state 2 and the initial state 1. The closed door saves
    // 1 and 1 there, so it can't match.
    const uint8_t pattern[] = {47, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
    bool patched = false;
    // Adding the pattern's size to i, instead of taking it from the buffer's size, keeps the
    // unsigned arithmetic from wrapping on a short buffer. The loop ends at the first match.
    for (size_t i = 0; i + sizeof(pattern) <= corrupt.size() && !patched; ++i)
    {
        if (std::equal(pattern, pattern + sizeof(pattern), corrupt.begin() + static_cast<std::ptrdiff_t>(i)))
        {
            // Offset 4 is the low byte of the current state, so 2 becomes 7 while the record keeps
            // its length and everything after it stays in place.
            corrupt[i + 4] = 7;
            patched = true;
        }
    }
    // Without a match the second case would load the unchanged save and say nothing about corrupt
    // data.
    ASSERT_TRUE(patched);

    struct Case
    {
        const char* what;
        // Points at the vectors above, which must outlive the cases.
        const std::vector<uint8_t>* record;
        int32_t state;
        int cellType;
        int logged;
    };
    const Case cases[] = {
        {"as saved", &saved, DoorObject::Open, FurnitureLayerPlaceableType, 0},
        {"a corrupt state", &corrupt, DoorObject::Closed, SolidPlaceableType, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        // Built with the saved grid's id, as a new grid for the record to be loaded into.
        BlockGridObject* copy = MakeBodyGrid(12, 8, false, grid->GetId());
        ASSERT_NE(nullptr, copy);
        MemoryInputArchive in(c.record->data(), static_cast<int32_t>(c.record->size()));
        // The record opens with a number that must be 0 and an object header. Both have to be read
        // off first, because Unserialize carries on from where the archive stands.
        ASSERT_EQ(0, in.ReadInt32());
        SerializedObjectHeader header;
        ReadSerializedObjectHeader(in, header);
        copy->SetSerializeId(header.serializeId);
        copy->Unserialize(in);
        // Comes after the whole record is read. The doors and their cells are checked only once
        // this step is done.
        copy->PostLoad();
        // Looks one cell above the corner, at the lowest door cell, since the corner itself is the
        // support cell.
        DoorObject* loaded = dynamic_cast<DoorObject*>(copy->GetPlaceableSlots().GetAt(openCorner + IntVector2(0, 1)));
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(c.state, loaded->GetCurrentState());
        EXPECT_EQ(Cells(c.cellType), DoorCells(*copy, openCorner));
        // The closed door is the control: damage to its neighbour's record must leave its own
        // state and cells alone in both cases.
        DoorObject* other = dynamic_cast<DoorObject*>(copy->GetPlaceableSlots().GetAt(closedCorner + IntVector2(0, 1)));
        ASSERT_NE(nullptr, other);
        EXPECT_EQ(DoorObject::Closed, other->GetCurrentState());
        EXPECT_EQ(Cells(SolidPlaceableType), DoorCells(*copy, closedCorner));
        EXPECT_EQ(c.logged, ErrorLogCount("Door Door has an invalid saved state: 7")) << ReadErrorLog();
        if (!c.logged)
        {
            // An undamaged save must load without any error at all, not just without the one about
            // door states.
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
        }
    }
}
