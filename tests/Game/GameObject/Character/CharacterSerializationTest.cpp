// The character's saved record: its own properties (State, Inventory, Interaction,
// CharacterTraits) before the creature's, byte for byte; a save, load and save that gives
// the same bytes; the state a loaded character starts in (airborne, or dead for a corpse);
// ship-station handles that find their grid or not; damaged records.

#include "../Ship/ArtilleryTestFiles.h"
#include "ArchiveBytes.h"
#include "CharacterWorldFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/Items/Inventory.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The archive bytes, with the stats record as CharacterStats writes it.
struct Bytes : ArchiveBytes
{
    // Lets CharacterStats write itself into a scratch archive and appends the result, so expected
    // records follow whatever layout CharacterStats::Write produces. A test comparing against
    // these bytes therefore checks where the stats stand in the record, not how a single one is
    // encoded. Returns itself for chaining.
    Bytes& Stats(const CharacterStats& stats)
    {
        MemoryOutputArchive out(64);
        stats.Write(out);
        Raw(out.GetBuffer(), static_cast<size_t>(out.Size()));
        return *this;
    }
};

// What the record of the test's character is made of.
struct RecordParts
{
    int32_t id = 0;
    std::string file;
    Vector3 position;
    // Matches the state a character has before it has landed, so a record of a fresh one needs no
    // change here.
    int32_t state = CharacterState_Jumping;
    // -1 for both grid and index means no station; a record with these defaults loads with empty
    // handles.
    int32_t panelGrid = -1;
    int16_t panelIndex = -1;
    int32_t artilleryGrid = -1;
    int16_t artilleryIndex = -1;
    CharacterStats base;
    float health = 100.0f;
    // Bytes put in place of the CharacterTraits data when not empty.
    std::string traits;
};

// The character's traits record after a recalculation from the base record at agility 40:
// the base with its capacity of 300, the falling perk's record, and their total.
std::string TraitsAtAgility40()
{
    // Only agility is set by MakeSaved. The capacity of 300 shows up in the base because the
    // recalculation writes it there, so the expected bytes have to carry it as well.
    CharacterStats base;
    base.agility = 40.0f;
    base.packCapacity = 300.0f;
    CharacterStats perks;
    perks.fallingResistance = 0.5f;
    CharacterStats total = base;
    total.fallingResistance = 0.5f;
    Bytes b;
    // The order is base, two untouched records, perks, total, then one byte of 1. The 0.5 of
    // falling resistance appears twice, once in the perks and once in the total, and never in the
    // base.
    b.Stats(base).Stats(CharacterStats()).Stats(CharacterStats()).Stats(perks).Stats(total).U8(1);
    return b.bytes;
}

// The whole record, from its opening tag to its end tag; cut at the tag of stopAt when it
// is not 0 (the tag itself included, its data left out).
Bytes Record(const RecordParts& p, int32_t stopAt = 0)
{
    Bytes b;
    // The leading 0 is the opening tag, which Load consumes itself before handing the archive on.
    // The object's name is the type name with its id appended, so id 20 gives "Walker20", while
    // the plain "Walker" follows the file.
    b.I32(0).I32(p.id).W("Walker" + std::to_string(p.id)).W(p.file).W("Walker").U8(0);
    b.I32(9);
    // Stopping right behind a tag leaves a property announced but without data. The caller can
    // then append a few bytes of its own to end the record in the middle of that property.
    if (stopAt == 9)
        return b;
    b.I32(p.state);
    // An empty inventory: no money, no items, every slot and hand empty, the 18 locations.
    b.I32(10).I32(0).I32(0);
    // The four entries beyond the quick slots are part of the same run of -1 values, so a change
    // of QuickSlotCount shifts everything behind it in the record.
    for (int i = 0; i < Inventory::QuickSlotCount + 4; ++i)
        b.I32(-1);
    b.I32(Inventory::LocationCount);
    // Each location is written as its number followed by -1 for nothing in it, after the count of
    // locations.
    for (int location = 0; location < Inventory::LocationCount; ++location)
        b.I32(location).I32(-1);
    b.I32(13);
    if (stopAt == 13)
        return b;
    // Each station is a 32-bit grid id and a 16-bit slot index, so the property's data is 12 bytes
    // long.
    b.I32(p.panelGrid).I16(p.panelIndex).I32(p.artilleryGrid).I16(p.artilleryIndex);
    b.I32(14);
    if (stopAt == 14)
        return b;
    // Replacement traits go in as they are, with no length in front. They must have the same size
    // as the real ones, or the creature's tags behind them would be read from the wrong place.
    b.bytes += p.traits.empty() ? TraitsAtAgility40() : p.traits;
    // The creature's: Position, ApplyGravity, Velocity, Basic, SpawnPosition, Faction
    // (neutral to everyone), CreatureEffects (none), CreatureHealth.
    b.I32(2).V3(p.position).I32(4).U8(0).I32(3).V3(Vector3()).I32(5).U8(0).I32(6).V3(p.position);
    // Tag 53 is followed by a 0, the count 8 and then eight pairs of a faction number and 1.
    b.I32(53).I32(0).I32(8);
    for (int32_t i = 0; i < 8; ++i)
        b.I32(i).I32(1);
    // Tag 7 with a count of 0 holds the effects, tag 8 the health, and the final 1 is the end tag.
    b.I32(7).I32(0).I32(8).F32(p.health).I32(1);
    return b;
}
} // namespace

class CharacterSerializationTest : public CharacterWorldTest
{
protected:
    // A character of the test file at agility 40 (one perk record in use), not yet moved.
    Character* MakeSaved()
    {
        // A fixed id keeps the saved id, and the name built from it, the same in every run.
        gameWorld->SetNextId(20);
        Character* character = SpawnCharacter(Vector3(2.0f, 3.0f, 0.0f));
        if (!character)
            return nullptr;
        CharacterStats base;
        base.agility = 40.0f;
        character->GetTraitHandler().SetBaseStats(base);
        // Setting the base alone does not bring perks and total up to date. The recalculation has
        // to follow, because the saved record contains all of them.
        character->GetTraitHandler().RecalculateStats();
        return character;
    }

    // Copies what varies from one character to the next. It has to run while the character still
    // exists, so the tests call it before Remove. Health is not copied: a test that changes it
    // must set parts.health too.
    RecordParts PartsOf(const Character* character) const
    {
        RecordParts parts;
        parts.id = character->GetId();
        parts.file = WideToUtf8(character->GetObjectFile());
        parts.position = character->GetPosition();
        return parts;
    }

    // Copies the archive's bytes with an explicit length, since the record is full of zero bytes
    // that would end a C string. The copy stays usable after the archive and the character are
    // gone.
    static std::string Save(Character* character)
    {
        MemoryOutputArchive archive(1024);
        character->Serialize(archive, SaveKind_FullSave);
        return std::string(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<size_t>(archive.Size()));
    }

    // Reads one record into a new character of the world (not added) and finishes its load;
    // null when refused.
    Character* Load(const std::string& bytes)
    {
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        // The opening tag must be taken off here, because UnSerializeGameObjectT starts reading
        // behind it.
        if (archive.ReadInt32() != 0)
            return nullptr;
        Character* character = UnSerializeGameObjectT<Character>(archive, gameWorld);
        if (character)
            character->PostLoad();
        return character;
    }

    // For characters that Load returned and nobody added to the world: the test still owns them
    // and has to shut them down and delete them itself. Null is accepted, so a refused load needs
    // no special case.
    static void Discard(Character* character)
    {
        if (!character)
            return;
        character->Uninitialize();
        delete character;
    }

    // For characters that are in the world, which must not be deleted directly. The update of zero
    // seconds follows the request without letting simulated time pass. Tests call this before
    // loading a record, since that record carries the same id.
    void Remove(Character* character)
    {
        gameWorld->DestroyObject(character);
        gameWorld->Update(0.0f);
    }
};

TEST_F(CharacterSerializationTest, TheRecordHoldsTheCharactersPropertiesFirstAndComesBackWhole)
{
    Character* saved = MakeSaved();
    ASSERT_NE(nullptr, saved);
    saved->SetHealth(62.5f);
    ASSERT_EQ(CharacterState_Jumping, saved->GetMovementState());
    RecordParts parts = PartsOf(saved);
    // PartsOf leaves the health at 100, so the changed value is repeated here.
    parts.health = 62.5f;
    const std::string first = Save(saved);
    // Compared inside EXPECT_TRUE so that a failure does not print two long binary strings.
    EXPECT_TRUE(Record(parts).bytes == first) << "the record differs from the format";
    EXPECT_EQ(std::string(), ReadErrorLog());
    Remove(saved);

    Character* loaded = Load(first);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    EXPECT_EQ(62.5f, loaded->GetHealth());
    EXPECT_EQ(40.0f, loaded->GetTraitHandler().GetBaseStats().agility);
    // The record holds the summed stats of the perks but no list of them, so finding two here
    // means they were derived again from agility 40.
    EXPECT_EQ(2u, loaded->GetTraitHandler().GetPerks().size()) << "granted again on reading";
    EXPECT_EQ(99999999, loaded->GetMaxWallJumps());
    // Follows from the falling resistance of 0.5 in the traits' total.
    EXPECT_FLOAT_EQ(0.5f, loaded->GetArmour().fallingMult);
    EXPECT_FLOAT_EQ(295.0f, loaded->GetJumpImpulse());
    EXPECT_TRUE(loaded->GetControlPanelHandle().IsEmpty());
    EXPECT_TRUE(loaded->GetArtilleryHandle().IsEmpty());
    EXPECT_EQ(CharacterState_Jumping, loaded->GetMovementState());
    EXPECT_TRUE(first == Save(loaded)) << "save, load, save gives the same bytes";
    EXPECT_EQ(std::string(), ReadErrorLog());
    Discard(loaded);
}

// Loads the same record with different states and healths. With health above zero every listed
// state, even the unknown 12345 and Dead itself, comes back as Jumping; with health 0 or -4 the
// result is Dead whatever was saved.
TEST_F(CharacterSerializationTest, ASavedStateNeverDecidesButACorpseLoadsDead)
{
    Character* saved = MakeSaved();
    ASSERT_NE(nullptr, saved);
    const RecordParts base = PartsOf(saved);
    Remove(saved);
    const struct
    {
        int32_t state;
        float health;
        int32_t loadedState;
    } cases[] = {
        {CharacterState_OnGround, 50.0f, CharacterState_Jumping},
        {CharacterState_Climbing, 50.0f, CharacterState_Jumping},
        {CharacterState_AtControlPanel, 50.0f, CharacterState_Jumping},
        {CharacterState_Dead, 50.0f, CharacterState_Jumping},
        {12345, 50.0f, CharacterState_Jumping},
        {CharacterState_OnGround, 0.0f, CharacterState_Dead},
        {CharacterState_Dead, -4.0f, CharacterState_Dead},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.state) + " at health " + std::to_string(c.health));
        RecordParts parts = base;
        parts.state = c.state;
        parts.health = c.health;
        Character* loaded = Load(Record(parts).bytes);
        ASSERT_NE(nullptr, loaded) << ReadErrorLog();
        EXPECT_EQ(c.loadedState, loaded->GetMovementState());
        EXPECT_EQ(c.loadedState == CharacterState_Dead, loaded->IsDead());
        // All cases share one id, so each character is gone before the next is loaded.
        Discard(loaded);
    }
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(CharacterSerializationTest, StationHandlesFindTheirGridOrStayWithoutOne)
{
    BlockGridObject* island = MakeIsland({"....", "####"}, Vector3(-20.0f, -20.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* saved = MakeSaved();
    ASSERT_NE(nullptr, saved);
    RecordParts parts = PartsOf(saved);
    Remove(saved);
    // The panel handle names a grid that exists, but a slot without a control panel. The artillery
    // handle names a grid id that no object has. The two fail at different stages of the lookup.
    parts.panelGrid = island->GetId();
    parts.panelIndex = 0;
    parts.artilleryGrid = 999;
    parts.artilleryIndex = 3;
    const std::string bytes = Record(parts).bytes;

    Character* loaded = Load(bytes);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    const PlaceableHandle& panel = loaded->GetControlPanelHandle();
    EXPECT_EQ(island->GetId(), panel.gridId);
    EXPECT_EQ(island, panel.grid);
    EXPECT_EQ(0, panel.index);
    EXPECT_EQ(nullptr, panel.placeable) << "nothing at the slot is a control panel";
    EXPECT_FALSE(panel.IsValid(gameWorld));
    // A panel handle whose grid is gone keeps its numbers, without grid or placeable.
    const PlaceableHandle& artillery = loaded->GetArtilleryHandle();
    EXPECT_EQ(999, artillery.gridId);
    EXPECT_EQ(3, artillery.index);
    EXPECT_EQ(nullptr, artillery.grid);
    EXPECT_EQ(nullptr, artillery.placeable);
    EXPECT_FALSE(artillery.IsValid(gameWorld));
    // Naming the island in a handle does not tie the character to it as long as no station was
    // found there.
    EXPECT_TRUE(loaded->IsIndependentOfGrid(island));
    // The first frame re-attaches to nothing.
    gameWorld->AddObject(loaded);
    Frames(1);
    EXPECT_EQ(CharacterState_Jumping, loaded->GetMovementState());
    // The comparison includes the position, so it also shows that the frame did not move the
    // character: the record has gravity off and no velocity.
    EXPECT_TRUE(bytes == Save(loaded)) << "the numbers are saved as read";
    EXPECT_EQ(std::string(), ReadErrorLog());
}

// A loaded gunner finds its gun again and takes it up on its first frame; a handle whose
// slot holds a station of the other kind stays invalid.
TEST_F(CharacterSerializationTest, ALoadedGunnerTakesUpItsGunAgain)
{
    BlueprintMap<GameObject>& types = gameWorld->GetFactory().GetObjectTypes();
    // The factory can only build an objectType it knows, so the types must be registered before
    // Gun.lua is loaded.
    RegisterBlueprint(types, "ShipControlPanel", &CreateBlueprint<GameObject, ControlPanelShipComponent>);
    RegisterBlueprint(types, "ShipArtillery", &CreateBlueprint<GameObject, ArtilleryShipComponent>);
    const std::string placeable = "numCellsX = 1\nnumCellsY = 1\nplacementMap = \"1\"\nisRotatable = false\n"
                                  "isBuildingObject = true\nsprites = {}\nanchorPosition = {0, 0.5, 0}\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n";
    WriteText("Gun.lua", "objectType = \"ShipArtillery\"\nname = \"Gun\"\n" + placeable + ArtilleryTestFiles::GunKeys());
    BlockGridObject* island = MakeIsland({"....", "####"}, Vector3(-20.0f, -20.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    const Vector3 origin;
    ArtilleryShipComponent* gun =
        dynamic_cast<ArtilleryShipComponent*>(gameWorld->CreateObject(WidePath("Gun.lua"), &origin, 0.0f));
    ASSERT_NE(nullptr, gun) << ReadErrorLog();
    SharedPlaceableInfo info;
    info.hitPoints = 100.0f;
    gun->SetSharedInfo(L"Gun", info);
    gun->PlaceOnGrid(IntVector2(1, 1), Vector2(0.0f, 1.0f), island, 0.0f, false);
    // The records below refer to the gun by this slot index, so the slot must really hold it.
    ASSERT_EQ(gun, island->GetPlaceableSlots().Get(gun->GetBlockgridIndex()));

    Character* saved = MakeSaved();
    ASSERT_NE(nullptr, saved);
    RecordParts parts = PartsOf(saved);
    Remove(saved);
    // Both handles point at the gun's slot. Only the artillery handle may resolve, because the
    // lookup checks the kind of station as well as the slot.
    parts.panelGrid = island->GetId();
    parts.panelIndex = static_cast<int16_t>(gun->GetBlockgridIndex());
    parts.artilleryGrid = island->GetId();
    parts.artilleryIndex = static_cast<int16_t>(gun->GetBlockgridIndex());
    Character* loaded = Load(Record(parts).bytes);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    EXPECT_EQ(gun, loaded->GetArtilleryHandle().placeable);
    EXPECT_TRUE(loaded->GetArtilleryHandle().IsValid(gameWorld));
    EXPECT_EQ(nullptr, loaded->GetControlPanelHandle().placeable) << "a gun is no control panel";

    gameWorld->AddObject(loaded);
    Frames(2);
    // The saved state was Jumping, so it is the resolved handle that puts the character at the
    // gun.
    EXPECT_EQ(CharacterState_AtArtillery, loaded->GetMovementState());
    // The link must exist on both sides: the character in its artillery state, and the gun knowing
    // who uses it.
    EXPECT_EQ(loaded, gun->GetLivingInteractor());
    EXPECT_FALSE(loaded->CollidesWithCharacters());
    EXPECT_NEAR(gun->GetAnchorPosition().y, loaded->GetPosition().y, 1e-3f);
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(CharacterSerializationTest, DamagedRecordsAreReportedAndNothingBreaks)
{
    Character* saved = MakeSaved();
    ASSERT_NE(nullptr, saved);
    const RecordParts base = PartsOf(saved);
    Remove(saved);

    CharacterStats notNumber;
    // One value that is not a number in the base record, with the other records and the closing
    // byte intact. The size stays right, so the rest of the record can still be read and only the
    // values are refused.
    notNumber.strength = std::numeric_limits<float>::quiet_NaN();
    Bytes badTraits;
    badTraits.Stats(notNumber).Stats(CharacterStats()).Stats(CharacterStats()).Stats(CharacterStats());
    badTraits.Stats(CharacterStats()).U8(1);

    struct Case
    {
        const char* what;
        std::string bytes;
        // Whether Load returns a character. The message must be logged exactly once either way.
        bool loads;
        const char* message;
    };
    std::vector<Case> cases;
    // Two of the state's four bytes. The length is passed because the second byte is a zero, which
    // would otherwise end the literal.
    cases.push_back({"cut in its state", Record(base, 9).bytes.append("\1\0", 2), false,
                     "The saved character Walker ends inside its State property"});
    // Five of the 12 bytes: the whole panel grid id and half of its slot index.
    cases.push_back({"cut in its stations", Record(base, 13).bytes.append("\xFF\xFF\xFF\xFF\xFF", 5), false,
                     "The saved character Walker ends inside its Interaction property"});
    // Fewer bytes than the five stats records and their closing byte take up.
    cases.push_back({"cut in its traits", Record(base, 14).bytes.append(100, '\0'), false,
                     "The saved character Walker ends inside its CharacterTraits property"});
    {
        RecordParts parts = base;
        // Each handle is wrong in one half only: a negative grid with a usable index, then a
        // usable grid with index -1.
        parts.panelGrid = -7;
        parts.panelIndex = 2;
        parts.artilleryGrid = 4;
        parts.artilleryIndex = -1;
        cases.push_back({"stations that name no slot", Record(parts).bytes, true,
                         "Invalid saved ship station of character Walker: grid -7, placeable 2"});
    }
    {
        RecordParts parts = base;
        parts.traits = badTraits.bytes;
        cases.push_back({"traits that are not numbers", Record(parts).bytes, true,
                         "Invalid saved traits of character Walker: a value is not a number"});
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one below belongs to this record alone.
        ClearErrorLog();
        Character* loaded = Load(c.bytes);
        EXPECT_EQ(c.loads, loaded != nullptr);
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        if (loaded)
        {
            EXPECT_TRUE(loaded->GetControlPanelHandle().IsEmpty());
            // For the traits case this shows that the value that is not a number was replaced by 0
            // and did not reach the character.
            EXPECT_EQ(0.0f, loaded->GetTraitHandler().GetBaseStats().strength);
            EXPECT_EQ(CharacterState_Jumping, loaded->GetMovementState());
        }
        Discard(loaded);
    }
}
