// The airship's Lua text: the ship's lines in front of the grid's section, read back into
// a fresh ship and written again to the same bytes (plain, with a faction and a danger
// value, with a placeable, drawn from a stamp); the crew lines a ship writes and the
// objects a reader makes of the crew entries; names and entries a reader cannot use.

#include "ShipWorldFixture.h"

#include "../Island/AreaGLTestSupport.h"

#include "Core/IO/TextFile.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Placeable/PlaceablePlacement.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const wchar_t* const AirshipFile = L"../Data/Objects/Airship.lua";

// A ship of three cells: two wooden blocks and a revealed empty cell above them.
const char* const SmallHull = "gridWidth = 2\n"
                              "gridHeight = 2\n"
                              "localGridCenter = {1.000000, 1.000000, 0.000000}\n"
                              "\n"
                              "Blocks2 =\n"
                              "{\n"
                              "  { foreground = \"WoodType\", background = \"BackgroundEmptyType\", isIsland = false, "
                              "isRevealed = true, hitPoints = 40, coords = { 0, 0, 1, 0 } },\n"
                              "}\n"
                              "\n";

// An object's name as plain text, for messages.
std::string NameOf(const GameObject& object)
{
    const std::wstring name = object.GetNameString();
    return std::string(name.begin(), name.end());
}

std::string FileText(const std::string& path)
{
    return TestSupport::ReadFileBytes(path);
}

class AirshipLuaTextTest : public ShipWorldTest
{
protected:
    // A ship of the game's ship file, added to the world.
    Airship* NewShip(const Vector3& position = Vector3(4.0f, 6.0f, 0.0f))
    {
        Airship* ship = gameWorld->CreateObjectOfType<Airship>(AirshipFile, &position, 0.0f);
        EXPECT_NE(nullptr, ship) << ReadErrorLog();
        if (ship && !gameWorld->AddObject(ship))
        {
            ADD_FAILURE() << "the world refused the ship";
            GameWorld::DiscardObject(ship);
            return nullptr;
        }
        return ship;
    }
    // A new ship that read the text.
    Airship* ShipFromText(const std::string& text, const std::string& name = "ship.lua")
    {
        WriteText(name, text);
        Airship* ship = NewShip();
        if (!ship)
            return nullptr;
        EXPECT_TRUE(ship->GetLuaText().LoadFromLuaFile(WidePath(name))) << ReadErrorLog();
        return ship;
    }
    std::string TextOf(Airship& ship, const std::string& name = "written.lua")
    {
        {
            TextFile file(WidePath(name).c_str());
            EXPECT_TRUE(file.Open(L"w"));
            ship.WriteLua(file);
        }
        return FileText(Path(name));
    }
};

// What the ship puts in front of the grid, and that a second ship reading the text writes
// the same bytes. A faction of Invalid writes no line; reading text without one leaves the
// faction the ship was built with.
TEST_F(AirshipLuaTextTest, WrittenTextReadsBackIntoTheSameText)
{
    const std::string thing = WritePlaceableFile("Thing.lua", 1, 1);
    const std::string placeables = "Placeables =\n"
                                   "{\n"
                                   "  { file = \"" + thing + "\", rightFacing = true, isPartOfRuin = false, "
                                   "coord = { 1, 1 }, normal = { 0.000000, 1.000000 }, depth = 0.250000 },\n"
                                   "}\n"
                                   "\n";
    struct Case
    {
        const char* name;
        float danger;
        FactionType faction;
        bool withPlaceable;
        std::string shipLines;
    };
    const Case cases[] = {
        {"built as it is", 0.0f, FactionType::Neutral, false, "maxDangerLevel = 0.000000\n\nFaction = \"Neutral\"\n\n"},
        {"a hostile ship", 2.5f, FactionType::Cultist, true, "maxDangerLevel = 2.500000\n\nFaction = \"Cultist\"\n\n"},
        {"no faction", 7.125f, FactionType::Invalid, true, "maxDangerLevel = 7.125000\n\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Airship* first = ShipFromText(std::string(SmallHull) + (c.withPlaceable ? placeables : std::string()));
        ASSERT_NE(nullptr, first);
        first->GetCrew().SetMaxDangerLevel(c.danger);
        first->SetFaction(c.faction);
        const std::string written = TextOf(*first);
        const std::string expected = c.shipLines + SmallHull +
                                     (c.withPlaceable ? placeables : std::string("Placeables =\n{\n}\n\n")) +
                                     "RoomOccluders =\n{\n}\n\n";
        EXPECT_EQ(expected, written);

        Airship* second = ShipFromText(written, "again.lua");
        ASSERT_NE(nullptr, second);
        // Text without a faction leaves the one the ship was built with, which it writes.
        std::string again = written;
        if (c.faction == FactionType::Invalid)
            again.insert(c.shipLines.size(), "Faction = \"Neutral\"\n\n");
        EXPECT_EQ(again, TextOf(*second, "again_written.lua"));
        EXPECT_FLOAT_EQ(c.danger, second->GetCrew().GetMaxDangerLevel());
        const FactionType read = c.faction == FactionType::Invalid ? FactionType::Neutral : c.faction;
        EXPECT_EQ(read, second->GetFaction().GetFactionId());
        EXPECT_EQ(c.withPlaceable, second->GetPlaceableSlots().GetAt(IntVector2(1, 1)) != nullptr);
        EXPECT_EQ(WoodType, second->GetBlockInstance(IntVector2(0, 0)).GetForegroundType());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A missing danger keeps the ship's value; an unknown faction is reported and the ship
// takes the reader's answer (Neutral).
TEST_F(AirshipLuaTextTest, MissingKeysKeepTheShipsValuesAndAnUnknownFactionIsReported)
{
    Airship* ship = NewShip();
    ASSERT_NE(nullptr, ship);
    ship->GetCrew().SetMaxDangerLevel(3.0f);
    ship->SetFaction(FactionType::Whalers);
    WriteText("plain.lua", SmallHull);
    ASSERT_TRUE(ship->GetLuaText().LoadFromLuaFile(WidePath("plain.lua")));
    EXPECT_FLOAT_EQ(3.0f, ship->GetCrew().GetMaxDangerLevel());
    EXPECT_EQ(FactionType::Whalers, ship->GetFaction().GetFactionId());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    WriteText("pirates.lua", std::string("Faction = \"Pirates\"\n") + SmallHull);
    ASSERT_TRUE(ship->GetLuaText().LoadFromLuaFile(WidePath("pirates.lua")));
    EXPECT_TRUE(ErrorLogHas("Type not found for: Pirates")) << ReadErrorLog();
    EXPECT_EQ(FactionType::Neutral, ship->GetFaction().GetFactionId());
    EXPECT_EQ(WoodType, ship->GetBlockInstance(IntVector2(1, 0)).GetForegroundType());
}

// The crew is written from the ship's list: each member still in the world with its file,
// its place relative to the ship and its rotation; a member that is gone is left out, and
// a ship without crew writes no list at all.
TEST_F(AirshipLuaTextTest, CrewLinesComeFromTheMembersStillInTheWorld)
{
    Airship* ship = ShipFromText(SmallHull);
    ASSERT_NE(nullptr, ship);
    EXPECT_EQ(std::string::npos, TextOf(*ship).find("Crew"));

    const Vector3 at = ship->GetPosition();
    Character* deckhand = SpawnCharacter(at + Vector3(1.5f, 2.0f, 0.0f));
    Character* lookout = SpawnCharacter(at + Vector3(-3.0f, 4.0f, 0.0f));
    Character* lost = SpawnCharacter(at + Vector3(0.0f, 9.0f, 0.0f));
    ASSERT_TRUE(deckhand && lookout && lost);
    lookout->SetRotation(0.5f);
    ship->GetCrew().AddMember(deckhand->GetId());
    ship->GetCrew().AddMember(lost->GetId());
    ship->GetCrew().AddMember(lookout->GetId());
    gameWorld->DestroyObject(lost);
    Frames(1);
    ASSERT_EQ(nullptr, gameWorld->FindObjectById(ship->GetCrew().GetIds()[1]));

    const std::string file = Path("Character.lua");
    const auto line = [&](const Character* member) {
        const Vector3 offset = member->GetPosition() - ship->GetPosition();
        return WideToUtf8(FormatWide(L"  { file = \"%S\", shipRelativePosition = { %f, %f, %f }, rotation = %f },\n",
                                       file, offset.x, offset.y, offset.z, member->GetRotation()));
    };
    const std::string text = TextOf(*ship);
    const std::string crew = "Crew =\n{\n" + line(deckhand) + line(lookout) + "}\n\n";
    EXPECT_EQ("maxDangerLevel = 0.000000\n\nFaction = \"Neutral\"\n\n" + crew + SmallHull, text.substr(0, text.find("Placeables")));
    EXPECT_NE(std::string::npos, line(lookout).find("rotation = 0.500000"));

    // A file name with backslashes and quotes is written as a literal that reads back.
    lookout->SetObjectFile(L"..\\Data\\Odd \"Crew\".lua");
    const std::string odd = TextOf(*ship, "odd_again.lua");
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile(WidePath("odd_again.lua"))) << odd;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor crewTable;
    ASSERT_TRUE(globals.GetTable("Crew", crewTable));
    std::vector<std::wstring> files;
    ScriptTableIterator entry(crewTable);
    while (entry.Next())
    {
        ScriptTableAccessor member;
        if (entry.GetTable(member))
            files.push_back(member.GetWString("file", std::wstring(), true));
    }
    EXPECT_EQ((std::vector<std::wstring>{NarrowToWide(file), L"..\\Data\\Odd \"Crew\".lua"}), files);
}

// Every crew entry that is a table makes its object at the ship's place plus its offset; a
// broken entry is reported by the table reader, one whose file builds nothing is passed
// over, and entries that are no tables are passed over quietly. Objects that are no crew
// characters are made all the same but join no crew.
TEST_F(AirshipLuaTextTest, CrewEntriesMakeTheirObjects)
{
    const std::string character = Path("Character.lua");
    const std::string crew = "Crew =\n{\n"
                             "  { file = \"" + character + "\", shipRelativePosition = { 1, 2, 0 }, rotation = 0 },\n"
                             "  \"a note\",\n"
                             "  { file = \"" + character + "\", shipRelativePosition = { -1, 2, 0 }, rotation = 0.5 },\n"
                             "  { shipRelativePosition = { 0, 0, 0 }, rotation = 0 },\n"
                             "  { file = \"Nobody.lua\" },\n"
                             "}\n\n";
    const size_t objectsBefore = gameWorld->GetObjects().size();
    Airship* ship = ShipFromText(crew + SmallHull);
    ASSERT_NE(nullptr, ship);

    EXPECT_EQ(objectsBefore + 3, gameWorld->GetObjects().size()) << "the ship and two characters";
    EXPECT_TRUE(ship->GetCrew().IsEmpty());
    EXPECT_EQ(0, ship->GetCrew().GetComplement());
    EXPECT_EQ(1, ErrorLogCount("Error getting string"));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error getting Vector3 at:"));
    EXPECT_EQ(1, ErrorLogCount("Error getting float"));
    // The grid's part after the crew is read all the same.
    EXPECT_EQ(WoodType, ship->GetBlockInstance(IntVector2(1, 0)).GetForegroundType());
}

// The data set's ships as their files place them: every part rests on the ship's blocks,
// each support cell of its map on a block a part may stand on and, where the map has
// attachment points, one of them on such a block (as the placing of a part by hand asks).
// A part a row too high floats over the deck, with whoever works it.
TEST_F(AirshipLuaTextTest, EveryPartOfTheDataSetsShipsRestsOnTheShip)
{
    const wchar_t* const files[] = {L"../Data/Objects/AirShips/StarterShip.lua", L"../Data/Objects/AirShips/RaiderShip.lua",
                                    L"../Data/Objects/AirShips/RaiderSloop.lua", L"../Data/Objects/AirShips/HarbourTug.lua",
                                    L"../Data/Objects/AirShips/WreckedSkiff.lua"};
    int parts = 0;
    for (const wchar_t* file : files)
    {
        SCOPED_TRACE(std::string(file, file + std::wcslen(file)));
        Airship* ship = NewShip();
        ASSERT_NE(nullptr, ship);
        ASSERT_TRUE(ship->GetLuaText().LoadFromLuaFile(file)) << ReadErrorLog();
        for (const PlaceableObject* part : ship->GetPlaceableSlots().GetSlots())
        {
            if (!part)
                continue;
            ++parts;
            const StaticArray2D<int32_t> map = part->GetRotatedPlacementMap(part->GetNormal());
            const IntVector2 corner = part->GetBottomLeftCoords();
            bool hasAttachmentPoints = false;
            bool attached = false;
            for (int32_t x = 0; x < map.GetWidth(); ++x)
                for (int32_t y = 0; y < map.GetHeight(); ++y)
                {
                    const IntVector2 cell = corner + IntVector2(x, y);
                    const bool attachable = PlaceablePlacement::IsAttachableCell(
                        ship->GetBlockInstanceOrEmpty(cell), part->IsLadder());
                    if (map(x, y) == PlaceableObject::CellSupport)
                    {
                        EXPECT_TRUE(attachable) << NameOf(*part) << " at (" << corner.x << ", "
                                                << corner.y << "): nothing under its support cell (" << cell.x
                                                << ", " << cell.y << ")";
                    }
                    if (map(x, y) == PlaceableObject::CellAttachment)
                    {
                        hasAttachmentPoints = true;
                        attached = attached || attachable;
                    }
                }
            EXPECT_TRUE(!hasAttachmentPoints || attached)
                << NameOf(*part) << " at (" << corner.x << ", " << corner.y
                << "): no attachment point on a block";
        }
    }
    // (The raider's hull carries no parts; the others all do.)
    EXPECT_GT(parts, 20);
}

// Ships drawn from one stamp, on a GL context (their scenes hold vertex buffers).
class AirshipStampLuaTextTest : public AreaWorldGLTest
{
protected:
    void SetUp() override
    {
        const std::string copy = "cp -r '" + TestSupport::RepoRoot() + "/Data/Objects' '" + TestSupport::RepoRoot() +
                                 "/Data/Physics' ../Data/";
        SetUpManagers(true, 320, 200);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(0, std::system(copy.c_str()));
        StartAreaWorld();
        if (HasFatalFailure())
            return;
        ClearErrorLog();
    }
    void TearDown() override
    {
        EndAreaWorld();
        RenderManagersTest::TearDown();
    }
    Airship* MakeShip(const wchar_t* file, const Vector3& position)
    {
        Airship* ship = world->CreateObjectOfType<Airship>(file, &position, 0.0f);
        EXPECT_NE(nullptr, ship) << ReadErrorLog();
        if (ship && !world->AddObject(ship))
        {
            GameWorld::DiscardObject(ship);
            return nullptr;
        }
        return ship;
    }
    std::string TextOf(Airship& ship, const std::string& name)
    {
        const std::string path = TempRoot() + "/" + name;
        {
            TextFile file(NarrowToWide(path).c_str());
            EXPECT_TRUE(file.Open(L"w"));
            ship.WriteLua(file);
        }
        return FileText(path);
    }
    static int CountForeground(const Airship& ship, uint8_t type)
    {
        int count = 0;
        for (int32_t y = 0; y < ship.GetHeight(); ++y)
            for (int32_t x = 0; x < ship.GetWidth(); ++x)
                count += ship.GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType() == type ? 1 : 0;
        return count;
    }
};

// The stamp's record goes between the ship's lines and the grid's. A block ship that reads
// it is drawn from the stamp from then on, keeps the cells of the text (a mined cell stays
// mined: the stamp is not painted into the cells again) and writes the same text.
TEST_F(AirshipStampLuaTextTest, AStampShipsTextMakesAStampShipOfAnyShip)
{
    Airship* squid = MakeShip(L"../Data/Objects/AirShips/CorpseShips/SquidShip.lua", Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, squid);
    ASSERT_NE(nullptr, squid->GetStampRenderObject());
    const int meat = CountForeground(*squid, IslandMeatType);
    ASSERT_GT(meat, 0);
    IntVector2 mined(-1, -1);
    for (int32_t y = 0; y < squid->GetHeight() && mined.x < 0; ++y)
        for (int32_t x = 0; x < squid->GetWidth() && mined.x < 0; ++x)
            if (squid->GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType() == IslandMeatType)
                mined = IntVector2(x, y);
    squid->SetBlockType(mined, ForegroundEmptyType, 0, true, false, false);
    squid->GetCrew().SetMaxDangerLevel(1.5f);

    const std::string text = TextOf(*squid, "squid.lua");
    const std::string record = "maxDangerLevel = 1.500000\n\nFaction = \"Neutral\"\n\n"
                               "SingleStampBlockGridRenderObject =\n{\n"
                               "    path = \"../Data/Objects/IslandStamps/SquidShip.lua\",\n"
                               "    flipHorizontally = false,\n}\n\ngridWidth = ";
    EXPECT_EQ(record, text.substr(0, record.size()));

    Airship* ship = MakeShip(L"../Data/Objects/Airship.lua", Vector3(20.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, ship->GetForegroundBatches());
    // Cells of another size before: their lattice lies half a cell off the text's.
    ship->Resize(3, 2);
    ASSERT_TRUE(ship->GetLuaText().LoadFromLuaFile(NarrowToWide(TempRoot() + "/squid.lua"))) << ReadErrorLog();
    SingleStampBlockGridRenderObject* stamp = ship->GetStampRenderObject();
    ASSERT_NE(nullptr, stamp);
    ASSERT_NE(nullptr, stamp->GetStamp()) << "the stamp is loaded at the ship";
    // The art lies on the cells of the text (snapping it again moves nothing), not on the
    // ones the ship had before.
    const Vector3 art = stamp->GetStamp()->GetPosition();
    IslandStamp::SnapToGrid(*ship, *stamp->GetStamp());
    EXPECT_NEAR(art.x, stamp->GetStamp()->GetPosition().x, 0.001f);
    EXPECT_NEAR(art.y, stamp->GetStamp()->GetPosition().y, 0.001f);
    EXPECT_EQ(nullptr, ship->GetForegroundBatches());
    EXPECT_EQ(nullptr, ship->GetBackgroundBatches());
    EXPECT_TRUE(ship->UsesRevealing());
    EXPECT_EQ(meat - 1, CountForeground(*ship, IslandMeatType));
    EXPECT_EQ(ForegroundEmptyType, ship->GetBlockInstanceOrEmpty(mined).GetForegroundType());
    EXPECT_EQ(text, TextOf(*ship, "again.lua"));

    // Read again, the stamp render object is replaced, not added to.
    ASSERT_TRUE(ship->GetLuaText().LoadFromLuaFile(NarrowToWide(TempRoot() + "/squid.lua")));
    EXPECT_NE(nullptr, ship->GetStampRenderObject());
    EXPECT_EQ(text, TextOf(*ship, "third.lua"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
