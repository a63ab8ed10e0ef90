// Crew characters and their ships: the order record, joining and leaving ships (by
// assignment and by boarding), copies, the members a ship's text makes, the danger a
// hostile crew gives its ship, and crew and ships through a full save.

#include "../Ship/ShipWorldFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/TextFile.h"
#include "Platform/AudioDevice.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/InformationIndicator.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Generation/ContentWorldSetup.h"

#include <memory>
#include <string>

namespace
{
const wchar_t* const AirshipFile = L"../Data/Objects/Airship.lua";

// Two wooden cells and a revealed empty row above them.
const char* const SmallHull = "gridWidth = 4\n"
                              "gridHeight = 3\n"
                              "localGridCenter = {0.000000, 0.000000, 0.000000}\n"
                              "\n"
                              "Blocks2 =\n"
                              "{\n"
                              "  { foreground = \"WoodType\", background = \"BackgroundEmptyType\", isIsland = false, "
                              "isRevealed = true, hitPoints = 40, coords = { 0, 0, 1, 0, 2, 0, 3, 0 } },\n"
                              "}\n"
                              "\n";

class CrewCharacterTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Indicator.lua", "sprite = { width = 0.5, height = 0.5 }\n");
        WriteText("Crew.lua", CharacterWorld::CharacterFile("informationIndicator = \"" + Path("Indicator.lua") +
                                                                "\"\nshipOwnerName = \"Captain Harrow\"\n",
                                                            "CrewCharacter"));
        ClearErrorLog();
    }
    // Hostility comes from the sides' presets.
    GameBringUp::Set BringUpSet() const override
    {
        return ShipWorldTest::BringUpSet().With(GameBringUp::Entry::FactionManager);
    }

    CrewCharacter* SpawnCrew(const Vector3& feet = Vector3(0.0f, 20.0f, 0.0f))
    {
        return dynamic_cast<CrewCharacter*>(SpawnCharacter(feet, "Crew.lua"));
    }
    Airship* NewShip(const Vector3& position = Vector3(4.0f, 6.0f, 0.0f))
    {
        Airship* ship = gameWorld->CreateObjectOfType<Airship>(AirshipFile, &position, 0.0f);
        EXPECT_NE(nullptr, ship) << ReadErrorLog();
        if (ship && !gameWorld->AddObject(ship))
        {
            GameWorld::DiscardObject(ship);
            return nullptr;
        }
        return ship;
    }
    Airship* ShipFromText(const std::string& text, const std::string& name = "ship.lua")
    {
        WriteText(name, text);
        Airship* ship = NewShip();
        if (ship)
        {
            EXPECT_TRUE(ship->GetLuaText().LoadFromLuaFile(WidePath(name))) << ReadErrorLog();
        }
        return ship;
    }
    std::string TextOf(Airship& ship, const std::string& name)
    {
        {
            TextFile file(WidePath(name).c_str());
            EXPECT_TRUE(file.Open(L"w"));
            ship.WriteLua(file);
        }
        return TestSupport::ReadFileBytes(Path(name));
    }
    // The crew lines of a ship's text: members of the crew file at the offsets.
    std::string CrewLines(const std::vector<Vector3>& offsets)
    {
        std::string text = "Crew =\n{\n";
        for (const Vector3& at : offsets)
            text += "  { file = \"" + Path("Crew.lua") + "\", shipRelativePosition = { " + std::to_string(at.x) +
                    ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + " }, rotation = 0.000000 },\n";
        return text + "}\n\n";
    }
};

// The proving ground's creatures name their sounds: the range is loaded with the audio
// manager up (with no sound output) to turn the names into identifiers.
class ProvingGroundCrewTest : public CrewCharacterTest
{
protected:
    void SetUp() override
    {
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::None);
        CrewCharacterTest::SetUp();
        if (HasFatalFailure())
            return;
        ParseAudioGUIDs();
        ASSERT_NE(nullptr, AudioManager::Find());
        AudioManager::GetInstance()->SetGuidConversionFunction(&GetAudioGUID);
        ClearErrorLog();
    }
    void TearDown() override
    {
        CrewCharacterTest::TearDown();
        Platform::Test::SetAudioOutput(Platform::Test::AudioOutput::Default);
    }
    GameBringUp::Set BringUpSet() const override
    {
        return CrewCharacterTest::BringUpSet().With(GameBringUp::Entry::AudioManager);
    }
};

std::string Bytes(MemoryOutputArchive& archive)
{
    return std::string(reinterpret_cast<const char*>(archive.GetBuffer()), archive.Size());
}
} // namespace

// An order goes through its archive record unchanged (pointers aside); a cut record leaves
// the order as it was.
TEST_F(CrewCharacterTest, OrderRecordsReadBackUnchanged)
{
    CrewOrder moveTo;
    moveTo.kind = CrewOrderKind_MoveTo;
    moveTo.playerIssued = true;
    moveTo.position = Vector3(12.5f, -3.0f, 0.0f);
    CrewOrder operate;
    operate.kind = CrewOrderKind_OperatePlaceable;
    operate.placeable.gridId = 7;
    operate.placeable.index = 3;
    CrewOrder attack;
    attack.kind = CrewOrderKind_AttackInvader;
    attack.targetId = 42;
    const CrewOrder orders[] = {CrewOrder(), moveTo, operate, attack};
    for (const CrewOrder& order : orders)
    {
        SCOPED_TRACE(order.kind);
        MemoryOutputArchive out(64);
        order.Write(out);
        ASSERT_EQ(27u, out.Size());
        CrewOrder read;
        read.targetId = 99;
        MemoryInputArchive in(out.GetBuffer(), out.Size());
        read.Read(in);
        EXPECT_EQ(order.kind, read.kind);
        EXPECT_EQ(order.playerIssued, read.playerIssued);
        EXPECT_EQ(order.placeable.gridId, read.placeable.gridId);
        EXPECT_EQ(order.placeable.index, read.placeable.index);
        EXPECT_EQ(order.targetId, read.targetId);
        EXPECT_EQ(order.position.x, read.position.x);
        EXPECT_EQ(order.position.y, read.position.y);
        EXPECT_EQ(order.position.z, read.position.z);
        EXPECT_EQ(nullptr, read.placeable.grid);
        EXPECT_EQ(nullptr, read.target);

        MemoryInputArchive cut(out.GetBuffer(), out.Size() - 1);
        CrewOrder kept(static_cast<Character*>(nullptr));
        kept.Read(cut);
        EXPECT_EQ(CrewOrderKind_AttackInvader, kept.kind);
        EXPECT_EQ(InvalidGameObjectId, kept.targetId);
    }
    EXPECT_TRUE(CrewOrder().IsEmpty());
    EXPECT_FALSE(moveTo.IsEmpty() && operate.IsEmpty());
}

// Built from its file: the indicator (over this member) and the owner's name. A copy has
// neither ship nor order, and an indicator of its own.
TEST_F(CrewCharacterTest, ACopyHasNoShipAndNoOrder)
{
    CrewCharacter* member = SpawnCrew();
    Airship* ship = ShipFromText(SmallHull);
    ASSERT_TRUE(member && ship);
    ASSERT_NE(nullptr, member->GetIndicator());
    EXPECT_EQ(member, member->GetIndicator()->GetOwner());
    EXPECT_EQ(L"Captain Harrow", member->GetShipOwnerName());
    member->AssignToShip(ship);
    member->SetOrder(CrewOrder(static_cast<Character*>(member)));
    member->SetSelected(true);
    member->SetOrderStarted(true);

    std::unique_ptr<CrewCharacter> copy(dynamic_cast<CrewCharacter*>(member->Clone()));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(nullptr, copy->GetShip());
    EXPECT_EQ(InvalidGameObjectId, copy->GetShipId());
    EXPECT_TRUE(copy->GetOrder().IsEmpty());
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_FALSE(copy->IsOrderStarted());
    EXPECT_EQ(L"Captain Harrow", copy->GetShipOwnerName());
    ASSERT_NE(nullptr, copy->GetIndicator());
    EXPECT_NE(member->GetIndicator(), copy->GetIndicator());
    EXPECT_EQ(copy.get(), copy->GetIndicator()->GetOwner());
    // The copy never joined: the ship still has one member.
    EXPECT_EQ(1u, ship->GetCrew().GetIds().size());
    copy.reset();
    EXPECT_EQ(1u, ship->GetCrew().GetIds().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Joining, moving and leaving: the lists of both ships and the member's reference follow;
// a member takes the side of the ship it joins. Boarding a ship of another side changes
// nothing; boarding one of its own side moves it there; being left behind leaves the ship.
TEST_F(CrewCharacterTest, MembersMoveBetweenShipsOfTheirSide)
{
    CrewCharacter* member = SpawnCrew();
    Airship* first = ShipFromText(SmallHull, "first.lua");
    Airship* second = ShipFromText(SmallHull, "second.lua");
    Airship* foreign = ShipFromText(SmallHull, "foreign.lua");
    ASSERT_TRUE(member && first && second && foreign);
    first->SetFaction(FactionType::Whalers);
    second->SetFaction(FactionType::Whalers);
    foreign->SetFaction(FactionType::Cultist);
    const auto crewOf = [](const Airship* ship) { return ship->GetCrew().GetIds().size(); };

    member->AssignToShip(first);
    EXPECT_EQ(first, member->GetShip());
    EXPECT_EQ(first->GetId(), member->GetShipId());
    EXPECT_EQ(1u, crewOf(first));
    EXPECT_EQ(FactionType::Whalers, member->GetFaction().GetFactionId());

    member->SetRidingShip(foreign);
    EXPECT_EQ(first, member->GetShip()) << "another side's ship is only ridden";
    EXPECT_EQ(0u, crewOf(foreign));
    EXPECT_EQ(foreign->GetId(), member->GetRidingShipId());

    member->SetRidingShip(second);
    EXPECT_EQ(second, member->GetShip());
    EXPECT_EQ(0u, crewOf(first));
    EXPECT_EQ(1u, crewOf(second));

    // A ship's side passes to its crew.
    second->SetFaction(FactionType::Shaug);
    EXPECT_EQ(FactionType::Shaug, member->GetFaction().GetFactionId());

    member->SetRidingShip(nullptr);
    EXPECT_EQ(nullptr, member->GetShip());
    EXPECT_EQ(0u, crewOf(second));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A member whose ship was destroyed: the ship let it go, so releasing it only resets the
// order and it joins another ship without a report. A member that dies leaves its ship's
// list.
TEST_F(CrewCharacterTest, AMemberOfADestroyedShip)
{
    CrewCharacter* member = SpawnCrew();
    CrewCharacter* other = SpawnCrew(Vector3(5.0f, 20.0f, 0.0f));
    Airship* lost = ShipFromText(SmallHull, "lost.lua");
    Airship* next = ShipFromText(SmallHull, "next.lua");
    ASSERT_TRUE(member && other && lost && next);
    member->AssignToShip(lost);
    CrewOrder order;
    order.kind = CrewOrderKind_MoveTo;
    order.position = Vector3(1.0f, 2.0f, 0.0f);
    member->SetOrder(order);
    member->SetOrderStarted(true);
    gameWorld->DestroyObject(lost);
    Frames(1);
    EXPECT_EQ(nullptr, member->GetShipPointer());
    EXPECT_EQ(InvalidGameObjectId, member->GetShipId());

    member->ClearShipAssignment(true);
    EXPECT_TRUE(member->GetOrder().IsEmpty());
    EXPECT_FALSE(member->IsOrderStarted());

    member->AssignToShip(next);
    EXPECT_EQ(next, member->GetShip());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A reference the ship did not clear (its member list lost the entry) is reported when
    // the member joins elsewhere, and the member joins all the same.
    other->SetShipReference(12345, next);
    Airship* third = ShipFromText(SmallHull, "third.lua");
    ASSERT_NE(nullptr, third);
    other->AssignToShip(third);
    EXPECT_EQ(1, ErrorLogCount("Crew Member is already assigned to a ship"));
    EXPECT_EQ(third, other->GetShip());
    ClearErrorLog();

    other->AssignToShip(next);
    ASSERT_EQ(2u, next->GetCrew().GetIds().size());
    gameWorld->DestroyObject(other);
    Frames(1);
    ASSERT_EQ(1u, next->GetCrew().GetIds().size());
    EXPECT_EQ(member->GetId(), next->GetCrew().GetIds()[0]);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The crew a ship's text lists is made on the ship and joins it; the text the ship writes
// reads back into the same text, with the same complement.
TEST_F(CrewCharacterTest, CrewTextWritesReadsAndWritesTheSame)
{
    const std::string text = "maxDangerLevel = 2.000000\n\nFaction = \"Cultist\"\n\n" +
                             CrewLines({Vector3(1.5f, 2.0f, 0.0f), Vector3(-1.0f, 2.0f, 0.0f)}) + SmallHull;
    Airship* ship = ShipFromText(text);
    ASSERT_NE(nullptr, ship);
    EXPECT_EQ(2, ship->GetCrew().GetComplement());
    const Vector<CrewCharacter*> members = ship->GetCrew().GetMembers();
    ASSERT_EQ(2u, members.size());
    for (CrewCharacter* member : members)
    {
        EXPECT_EQ(ship, member->GetShip());
        EXPECT_EQ(FactionType::Cultist, member->GetFaction().GetFactionId());
    }
    EXPECT_NEAR(ship->GetPosition().x + 1.5f, members[0]->GetPosition().x, 1e-5f);

    const std::string written = TextOf(*ship, "written.lua");
    Airship* again = ShipFromText(written, "again.lua");
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(2, again->GetCrew().GetComplement());
    EXPECT_EQ(written, TextOf(*again, "again_written.lua"));
    EXPECT_NE(std::string::npos, written.find("Crew =\n{\n"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A hostile ship's danger is its share of the complement still aboard; a friendly ship, or
// one whose text made no crew, has none.
TEST_F(CrewCharacterTest, AHostileShipsDangerFallsAsItsCrewDies)
{
    TestPilot* pilot = SpawnPilot(Vector3(-20.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, pilot);
    pilot->GetFaction().SetFactionId(FactionType::Player);
    const std::string crew = CrewLines({Vector3(1.0f, 2.0f, 0.0f), Vector3(-1.0f, 2.0f, 0.0f)});
    Airship* raider = ShipFromText("maxDangerLevel = 4.000000\n\nFaction = \"Cultist\"\n\n" + crew + SmallHull, "raider.lua");
    Airship* trader = ShipFromText("maxDangerLevel = 4.000000\n\nFaction = \"Neutral\"\n\n" + crew + SmallHull, "trader.lua");
    Airship* empty = ShipFromText("maxDangerLevel = 4.000000\n\nFaction = \"Cultist\"\n\n" + std::string(SmallHull), "empty.lua");
    ASSERT_TRUE(raider && trader && empty);
    EXPECT_EQ(2, raider->GetCrew().GetComplement());
    EXPECT_EQ(2u, raider->GetCrew().GetIds().size());
    EXPECT_FLOAT_EQ(4.0f, raider->GetCrew().GetMaxDangerLevel());
    EXPECT_FLOAT_EQ(4.0f, raider->GetDangerLevel());
    EXPECT_EQ(0.0f, trader->GetDangerLevel());
    EXPECT_FALSE(raider->GetCrew().IsThreatToPlayer()) << "the captain is never in combat yet";
    ASSERT_NE(nullptr, raider->GetCaptain());

    // Joining later does not make a ship without a complement dangerous.
    CrewCharacter* late = SpawnCrew();
    ASSERT_NE(nullptr, late);
    late->AssignToShip(empty);
    EXPECT_EQ(0.0f, empty->GetDangerLevel());

    const Vector<CrewCharacter*> members = raider->GetCrew().GetMembers();
    ASSERT_EQ(2u, members.size());
    gameWorld->DestroyObject(members[0]);
    Frames(1);
    EXPECT_FLOAT_EQ(2.0f, raider->GetDangerLevel());
    gameWorld->DestroyObject(members[1]);
    Frames(1);
    EXPECT_EQ(0.0f, raider->GetDangerLevel());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A full save brings back the ship, its crew (in the ship's list again, without any report)
// and the order on the ship's placeable, and writes the same bytes again; a save of the area
// alone leaves crew members out.
TEST_F(CrewCharacterTest, CrewAndShipsComeBackFromAFullSave)
{
    const std::string thing = WritePlaceableFile("Thing.lua", 1, 1);
    const std::string placeables = "Placeables =\n{\n  { file = \"" + thing +
                                   "\", rightFacing = true, isPartOfRuin = false, coord = { 2, 1 }, normal = { "
                                   "0.000000, 1.000000 }, depth = 0.250000 },\n}\n\n";
    Airship* ship = ShipFromText("Faction = \"Whalers\"\n\n" + CrewLines({Vector3(0.0f, 2.0f, 0.0f)}) + SmallHull +
                                 placeables);
    ASSERT_NE(nullptr, ship);
    PlaceableObject* station = ship->GetPlaceableSlots().GetAt(IntVector2(2, 1));
    ASSERT_NE(nullptr, station);
    CrewCharacter* member = ship->GetCrew().GetMembers().empty() ? nullptr : ship->GetCrew().GetMembers()[0];
    ASSERT_NE(nullptr, member);
    member->SetOrder(CrewOrder(station, CrewOrderKind_OperatePlaceable, true));
    member->SetOrderStarted(true);
    const GameObjectId memberId = member->GetId();
    const GameObjectId shipId = ship->GetId();
    const int16_t stationIndex = member->GetOrder().placeable.index;

    MemoryOutputArchive areaSave(4096);
    gameWorld->WriteArchive(areaSave, false);
    MemoryOutputArchive fullSave(4096);
    gameWorld->WriteArchive(fullSave, true);
    ASSERT_GT(fullSave.Size(), areaSave.Size());

    const auto load = [&](MemoryOutputArchive& save) {
        GameWorld* loaded = ENGINE_NEW GameWorld();
        loaded->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*loaded);
        RegisterBlueprint(loaded->GetFactory().GetObjectTypes(), "TestPilot", &CreateBlueprint<GameObject, TestPilot>);
        MemoryInputArchive in(save.GetBuffer(), save.Size());
        EXPECT_TRUE(loaded->LoadFromArchive(in, L"crew")) << ReadErrorLog();
        return std::unique_ptr<GameWorld>(loaded);
    };
    {
        std::unique_ptr<GameWorld> loaded = load(areaSave);
        EXPECT_EQ(nullptr, loaded->FindObjectById(memberId));
    }
    ClearErrorLog();
    std::unique_ptr<GameWorld> loaded = load(fullSave);
    CrewCharacter* member2 = loaded->GetObjectAs<CrewCharacter>(memberId);
    Airship* ship2 = loaded->GetObjectAs<Airship>(shipId);
    ASSERT_TRUE(member2 && ship2);
    EXPECT_EQ(ship2, member2->GetShipPointer());
    ASSERT_EQ(1u, ship2->GetCrew().GetIds().size());
    EXPECT_EQ(memberId, ship2->GetCrew().GetIds()[0]);
    EXPECT_EQ(FactionType::Whalers, member2->GetFaction().GetFactionId());
    EXPECT_EQ(CrewOrderKind_OperatePlaceable, member2->GetOrder().kind);
    EXPECT_TRUE(member2->GetOrder().playerIssued);
    EXPECT_TRUE(member2->IsOrderStarted());
    EXPECT_EQ(stationIndex, member2->GetOrder().placeable.index);
    EXPECT_EQ(ship2, member2->GetOrder().placeable.grid);
    EXPECT_EQ(ship2->GetPlaceableSlots().GetAt(IntVector2(2, 1)), member2->GetOrder().placeable.placeable);
    EXPECT_EQ(L"Captain Harrow", member2->GetShipOwnerName());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    MemoryOutputArchive again(4096);
    loaded->WriteArchive(again, true);
    ASSERT_GT(fullSave.Size(), 16u);
    EXPECT_EQ(Bytes(fullSave).substr(16), Bytes(again).substr(16));
}

// The proving ground's raider: it rests on the high steel beam, its three deckhands are made
// on it and stand on its deck, and the hostile ship counts their danger.
TEST_F(ProvingGroundCrewTest, TheProvingGroundsRaiderStandsWithItsCrew)
{
    // The range's sentinels build their weapons and AIs through the game's registries.
    struct CreatureClasses
    {
        CreatureClasses()
        {
            CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
            CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
        }
        ~CreatureClasses() { CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr); }
        BlueprintMap<CreatureWeapon> weapons;
        BlueprintMap<FiringPattern> patterns;
        BlueprintMap<OnGroundCreatureAI> ais;
    } classes;
    ASSERT_TRUE(gameWorld->LoadAreaFromLua(L"../Data/Areas/Tests/ProvingGround.lua")) << ReadErrorLog();
    Airship* raider = nullptr;
    for (BlockGridObject* grid : gameWorld->GetAirships())
        if (Airship* ship = dynamic_cast<Airship*>(grid))
            if (ship->GetCrew().GetComplement() > 0)
                raider = ship;
    ASSERT_NE(nullptr, raider);
    EXPECT_EQ(3, raider->GetCrew().GetComplement());
    EXPECT_EQ(FactionType::Cultist, raider->GetFaction().GetFactionId());
    const float startY = raider->GetPosition().y;
    Frames(180);
    EXPECT_NEAR(startY, raider->GetPosition().y, 0.5f) << "the ship rests on the beam";
    const Vector<CrewCharacter*> members = raider->GetCrew().GetMembers();
    ASSERT_EQ(3u, members.size());
    for (CrewCharacter* member : members)
    {
        // On the deck: the top of row 1 of the ship's cells.
        const float deckTop = raider->GetCellCentre(IntVector2(4, 1)).y + raider->GetCollisionOffset().y + 0.5f;
        EXPECT_NEAR(deckTop, member->GetPosition().y, 0.1f);
        EXPECT_EQ(FactionType::Cultist, member->GetFaction().GetFactionId());
        EXPECT_FALSE(member->IsDyingOrDead());
    }
    EXPECT_FLOAT_EQ(3.0f, raider->GetDangerLevel());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The bytes of the crew member's own properties: CrewMemberProps (ship id, selected, the
// order record, started) and ShipOwner (the archive's wide string: a count of UTF-16 units,
// then the units).
TEST_F(CrewCharacterTest, CrewPropertiesGoldenBytes)
{
    CrewCharacter* member = SpawnCrew();
    ASSERT_NE(nullptr, member);
    const auto bytesOf = [&](SerialProperty property) {
        MemoryOutputArchive out(128);
        member->SerializeProperty(SaveKind_FullSave, out, property);
        return Bytes(out);
    };
    const std::string noOrder("\x00\x00\x00\x00"   // kind
                              "\x00"               // not the player's
                              "\xff\xff\xff\xff"   // grid id
                              "\xff\xff"           // placeable index
                              "\xff\xff\xff\xff"   // target id
                              "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 27);
    EXPECT_EQ(std::string("\xff\xff\xff\xff\x00", 5) + noOrder + std::string("\x00", 1),
              bytesOf(SerialProperty::CrewMemberProps));

    CrewOrder order;
    order.kind = CrewOrderKind_MoveTo;
    order.playerIssued = true;
    order.position = Vector3(12.5f, -3.0f, 0.0f);
    member->SetSelected(true);
    member->SetOrder(order);
    member->SetOrderStarted(true);
    member->SetShipReference(7, nullptr);
    const std::string moveTo("\x02\x00\x00\x00"
                             "\x01"
                             "\xff\xff\xff\xff"
                             "\xff\xff"
                             "\xff\xff\xff\xff"
                             "\x00\x00\x48\x41"   // 12.5
                             "\x00\x00\x40\xc0"   // -3
                             "\x00\x00\x00\x00", 27);
    EXPECT_EQ(std::string("\x07\x00\x00\x00\x01", 5) + moveTo + std::string("\x01", 1),
              bytesOf(SerialProperty::CrewMemberProps));
    member->SetShipReference(InvalidGameObjectId, nullptr);

    const std::string owner("\x0e\x00\x00\x00"
                            "C\0a\0p\0t\0a\0i\0n\0 \0H\0a\0r\0r\0o\0w\0", 32);
    EXPECT_EQ(owner, bytesOf(SerialProperty::ShipOwner));
}
