// The auto turret: its search for the nearest visible hostile creature, the charge, the
// bursts and their table, the fire-sound modes, what the file may leave out, and its one
// saved property.

#include "CharacterWorldFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/Sound.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Placeable/Kinds/AutoTurret.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/FactionManager.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<uint8_t> BytesOf(MemoryOutputArchive& archive)
{
    return std::vector<uint8_t>(archive.GetBuffer(), archive.GetBuffer() + archive.Size());
}

// A floor turret of one cell; the keys after the placeable's are the test's. Its shots do
// no damage, so they never end a test's creatures.
std::string TurretFile(const std::string& soundType = "PerBurst", const std::string& extra = std::string(),
                       bool withChargeEffect = true, bool withInfo = true)
{
    std::string file =
        "objectType = \"AutoTurret\"\nname = \"TestTurret\"\nnumCellsX = 1\nnumCellsY = 1\n"
        "placementMap = \"1\"\nisRotatable = false\nisBuildingObject = false\nsprites = {}\n"
        "turretTargetingRadius = 20\nprojectile = \"../Data/Objects/Projectiles/Bullet.lua\"\n"
        "faction = \"Cultist\"\nfireSoundType = \"" +
        soundType + "\"\nfireSound = \"AUDIO_EVENT_SOUND_CREATURES_AUTO_TURRET_FIRE\"\n";
    if (withChargeEffect)
        file += "chargeEffect = { objectType = \"PositionalGameEffect\", name = \"Charge\", looping = true,"
                " activateOnInit = false }\n";
    if (withInfo)
        file += "turretInfo = { timeBetweenShots = 0.1, timeBetweenBursts = 0.5, shotsPerBurst = 3,"
                " projectileSpeed = 40, projectileSpeedVariance = 0, accuracyDegrees = 0,"
                " damageDesc = { attackType = \"Projectile\", physicalDamage = 0 } }\n";
    return file + extra;
}

class AutoTurretTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        FactionManager::Create();
        // The sound events' identifiers, as the game's audio start-up reads them.
        ParseAudioGUIDs();
        WriteText("Turret.lua", TurretFile());
        // A long floor with a wall column: the turret stands on cell (10, 1), so its muzzle
        // is 9 units over that cell; the wall (column 16) rises past the muzzle's height.
        std::vector<std::string> rows(14, std::string(40, '.'));
        for (int y = 1; y < 14; ++y)
            rows[static_cast<size_t>(13 - y)][16] = '#';
        rows[13] = std::string(40, '#');
        island = MakeIsland(rows, Vector3(0.0f, 0.0f, 0.0f));
        ClearErrorLog();
    }
    void TearDown() override
    {
        if (gameWorld)
            gameWorld->Clear();
        if (FactionManager::Find())
            FactionManager::Destroy();
        CharacterWorldTest::TearDown();
    }

    // A turret of the file on the island's floor, held inactive until the test starts it.
    AutoTurret* PlaceTurret(const char* file = "Turret.lua")
    {
        AutoTurret* turret = gameWorld->CreateObjectOfType<AutoTurret>(WidePath(file), nullptr, 0.0f);
        EXPECT_NE(nullptr, turret) << ReadErrorLog();
        if (!turret || !island)
            return nullptr;
        turret->SetHasItemSetup(false);
        turret->PlaceOnGrid(IntVector2(10, 1), Vector2(0.0f, 1.0f), island, -0.5f, false);
        EXPECT_TRUE(turret->IsActive());
        turret->SetActive(false);
        turret->Update(0.0f);
        return turret;
    }
    // A character of the faction whose body's centre is about dx units beside the muzzle
    // and dy below it, settled by a frame of physics.
    Character* SpawnAt(AutoTurret* turret, float dx, FactionType faction, float dy = 2.0f)
    {
        const Vector3 muzzle = turret->GetEmitterPosition();
        Character* creature = SpawnCharacter(Vector3(muzzle.x + dx, muzzle.y - dy - 1.4f, 0.0f));
        if (creature)
            creature->GetFaction().SetFactionId(faction);
        return creature;
    }

    // The grid's record as a save writes it, and read back into another grid.
    static std::vector<uint8_t> Save(BlockGridObject& grid)
    {
        if (grid.GetObjectFile().empty())
            grid.SetObjectFile(L"../Data/Objects/BlockGrid.lua");
        MemoryOutputArchive archive(4096);
        grid.Serialize(archive, SaveKind_FullSave);
        return std::vector<uint8_t>(archive.GetBuffer(), archive.GetBuffer() + archive.Size());
    }
    static void Load(BlockGridObject& grid, const std::vector<uint8_t>& bytes)
    {
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        if (archive.ReadInt32() != 0)
            return;
        SerializedObjectHeader header;
        ReadSerializedObjectHeader(archive, header);
        grid.SetSerializeId(header.serializeId);
        grid.Unserialize(archive);
        grid.PostLoad();
    }

    BlockGridObject* island = nullptr;
};
} // namespace

TEST_F(AutoTurretTest, TheMuzzleSitsAtTheOffsetOfEachMountingAndAnyOtherNormalUsesTheFloors)
{
    struct Case
    {
        Vector2 normal;
        Vector2 offset;
        int logged;
    };
    const Case cases[] = {
        {Vector2(1.0f, 0.0f), Vector2(4.5f, 4.0f), 0},
        {Vector2(-1.0f, 0.0f), Vector2(-5.0f, 4.2f), 0},
        {Vector2(0.0f, 1.0f), Vector2(0.5f, 9.0f), 0},
        {Vector2(0.0f, -1.0f), Vector2(0.5f, -2.8f), 0},
        {Vector2(0.0f, 1.0005f), Vector2(0.5f, 9.0f), 0},
        {Vector2(0.7f, 0.7f), Vector2(0.5f, 9.0f), 1},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        const Vector2 offset = AutoTurret::GetEmitterOffset(c.normal);
        EXPECT_FLOAT_EQ(c.offset.x, offset.x) << c.normal.x << "," << c.normal.y;
        EXPECT_FLOAT_EQ(c.offset.y, offset.y) << c.normal.x << "," << c.normal.y;
        EXPECT_EQ(c.logged, ErrorLogCountStartingWith("Invalid normal (")) << ReadErrorLog();
    }
    EXPECT_TRUE(AutoTurret::IsInRange(Vector3(0, 0, 0), Vector3(3, 4, 0), 5.0f));
    EXPECT_FALSE(AutoTurret::IsInRange(Vector3(0, 0, 0), Vector3(3, 4.01f, 0), 5.0f));
}

TEST_F(AutoTurretTest, TheNearestVisibleHostileCreatureIsTargetedAndNoneBehindAWall)
{
    AutoTurret* turret = PlaceTurret();
    ASSERT_NE(nullptr, turret);
    // Far on the left first in the world's list, near on the right; one hostile behind the
    // wall (column 16) on the right, nearer than both; a friend of the turret's faction
    // nearest of all.
    Character* far = SpawnAt(turret, -8.0f, FactionType::Player);
    Character* nearer = SpawnAt(turret, 5.0f, FactionType::Player);
    Character* hidden = SpawnAt(turret, 7.5f, FactionType::Player, 6.0f);
    Character* friendly = SpawnAt(turret, -2.0f, FactionType::Cultist);
    ASSERT_TRUE(far && nearer && hidden && friendly);
    Frames(1);
    ASSERT_TRUE(turret->IsHostile(*far));
    EXPECT_FALSE(turret->IsHostile(*friendly));
    EXPECT_TRUE(turret->IsVisibleInRange(*nearer));
    EXPECT_FALSE(turret->IsVisibleInRange(*hidden));

    turret->SetActive(true);
    turret->Update(0.01f);
    EXPECT_EQ(AutoTurret_Charging, turret->GetState());
    EXPECT_EQ(nearer->GetId(), turret->GetTargetId());

    // Without the two in sight, nothing is targeted: the one behind the wall stays safe.
    gameWorld->DestroyObject(far);
    gameWorld->DestroyObject(nearer);
    turret->Update(0.01f);
    EXPECT_EQ(AutoTurret_Searching, turret->GetState());
    EXPECT_EQ(InvalidGameObjectId, turret->GetTargetId());
    turret->Update(0.01f);
    EXPECT_EQ(AutoTurret_Searching, turret->GetState());
}

TEST_F(AutoTurretTest, HostilityCountsFromEitherSideButNeverTheTurretsOwnFaction)
{
    WriteText("NeutralTurret.lua", TurretFile("PerBurst", "faction = \"Neutral\"\n"));
    AutoTurret* turret = PlaceTurret("NeutralTurret.lua");
    ASSERT_NE(nullptr, turret);
    ASSERT_EQ(FactionType::Neutral, turret->GetFaction());
    // A whaler that holds the neutral side hostile is shot at; a plain whaler is not (the
    // neutral side holds nobody hostile); a neutral creature never, whatever it holds.
    Character* grudge = SpawnAt(turret, 4.0f, FactionType::Whalers);
    Character* plain = SpawnAt(turret, -4.0f, FactionType::Whalers);
    Character* same = SpawnAt(turret, -6.0f, FactionType::Neutral);
    ASSERT_TRUE(grudge && plain && same);
    grudge->GetFaction().SetRelation(static_cast<int32_t>(FactionType::Neutral), RelationHostile);
    same->GetFaction().SetRelation(static_cast<int32_t>(FactionType::Neutral), RelationHostile);
    EXPECT_TRUE(turret->IsHostile(*grudge));
    EXPECT_FALSE(turret->IsHostile(*plain));
    EXPECT_FALSE(turret->IsHostile(*same));
    // A cultist turret shoots everyone but cultists, through its faction's presets.
    AutoTurret* cultist = PlaceTurret();
    ASSERT_NE(nullptr, cultist);
    EXPECT_TRUE(cultist->IsHostile(*plain));
}

TEST_F(AutoTurretTest, ABurstFiresEveryShotDueInOneUpdateAndEndsInSearching)
{
    AutoTurret* turret = PlaceTurret();
    ASSERT_NE(nullptr, turret);
    Character* target = SpawnAt(turret, 5.0f, FactionType::Player);
    ASSERT_NE(nullptr, target);
    Frames(1);
    turret->SetActive(true);

    // Found, then charged for the burst time (0.5 s): the charge effect shows meanwhile.
    turret->Update(0.01f);
    ASSERT_EQ(AutoTurret_Charging, turret->GetState());
    turret->Update(0.2f);
    ASSERT_EQ(AutoTurret_Charging, turret->GetState());
    ASSERT_NE(nullptr, turret->GetChargeEffect());
    EXPECT_TRUE(turret->GetChargeEffect()->IsActive());
    EXPECT_NEAR(0.3f, turret->GetChargeTimer(), 1e-5f);
    turret->Update(0.3f);
    ASSERT_EQ(AutoTurret_Firing, turret->GetState());
    EXPECT_FALSE(turret->GetChargeEffect()->IsActive());
    EXPECT_FLOAT_EQ(0.5f, turret->GetChargeTimer());

    // Shots 0.1 s apart, three to a burst, the timer at 0: one update of 0.25 s fires all
    // three and leaves 0.05; the sound starts once (PerBurst).
    ASSERT_FLOAT_EQ(0.0f, turret->GetShotTimer());
    turret->Update(0.25f);
    EXPECT_EQ(3, turret->GetShotsFired());
    EXPECT_EQ(0, turret->GetShotsLeft());
    EXPECT_NEAR(0.05f, turret->GetShotTimer(), 1e-5f);
    EXPECT_EQ(1, turret->GetFireSoundStarts());
    // The next update finds no shots left: back to searching with a full burst.
    turret->Update(0.01f);
    EXPECT_EQ(AutoTurret_Searching, turret->GetState());
    EXPECT_EQ(3, turret->GetShotsLeft());
    EXPECT_EQ(3, turret->GetShotsFired());
    // The shots fly at the target with the turret's damage, from the muzzle.
    int shots = 0;
    for (const auto& entry : gameWorld->GetObjects())
        if (Projectile* shot = dynamic_cast<Projectile*>(entry.second))
        {
            ++shots;
            EXPECT_EQ(turret->GetId(), shot->GetOwnerId());
            EXPECT_NEAR(40.0f, shot->GetVelocity().Length(), 1e-3f);
            EXPECT_GT(shot->GetVelocity().x, 0.0f);
        }
    EXPECT_EQ(3, shots);
}

TEST_F(AutoTurretTest, AKillCutsTheBurstAndTheNextBurstFiresOnlyWhatWasLeft)
{
    AutoTurret* turret = PlaceTurret();
    ASSERT_NE(nullptr, turret);
    Character* first = SpawnAt(turret, 5.0f, FactionType::Player);
    ASSERT_NE(nullptr, first);
    Frames(1);
    turret->SetActive(true);
    turret->Update(0.01f);
    turret->Update(0.5f);
    ASSERT_EQ(AutoTurret_Firing, turret->GetState());
    turret->Update(0.05f);
    ASSERT_EQ(1, turret->GetShotsFired());

    gameWorld->DestroyObject(first);
    turret->Update(0.01f);
    EXPECT_EQ(AutoTurret_Searching, turret->GetState());
    EXPECT_EQ(2, turret->GetShotsLeft());

    Character* second = SpawnAt(turret, -5.0f, FactionType::Player);
    ASSERT_NE(nullptr, second);
    turret->SetActive(false);
    Frames(1);
    turret->SetActive(true);
    turret->Update(0.01f);
    turret->Update(0.5f);
    ASSERT_EQ(AutoTurret_Firing, turret->GetState());
    turret->Update(1.0f);
    EXPECT_EQ(3, turret->GetShotsFired());
    turret->Update(0.01f);
    EXPECT_EQ(AutoTurret_Searching, turret->GetState());
    // The burst after it is whole again.
    turret->Update(0.01f);
    turret->Update(0.5f);
    ASSERT_EQ(AutoTurret_Firing, turret->GetState());
    turret->Update(1.0f);
    EXPECT_EQ(6, turret->GetShotsFired());
}

TEST_F(AutoTurretTest, ATargetLeavingRangeWhileChargingSendsTheTurretBackToSearching)
{
    AutoTurret* turret = PlaceTurret();
    ASSERT_NE(nullptr, turret);
    Character* target = SpawnAt(turret, 5.0f, FactionType::Player);
    ASSERT_NE(nullptr, target);
    Frames(1);
    turret->SetActive(true);
    turret->Update(0.01f);
    turret->Update(0.1f);
    ASSERT_EQ(AutoTurret_Charging, turret->GetState());
    ASSERT_TRUE(turret->GetChargeEffect()->IsActive());

    target->SetPosition(target->GetPosition() + Vector3(-40.0f, 0.0f, 0.0f));
    turret->SetActive(false);
    Frames(1);
    turret->SetActive(true);
    turret->Update(0.01f);
    EXPECT_EQ(AutoTurret_Searching, turret->GetState());
    EXPECT_EQ(InvalidGameObjectId, turret->GetTargetId());
    EXPECT_FALSE(turret->GetChargeEffect()->IsActive());
    ASSERT_NE(nullptr, turret->GetChargeSound());
    EXPECT_FALSE(turret->GetChargeSound()->IsPlaying());
}

TEST_F(AutoTurretTest, TheFireSoundModesAndWhatTheFileMayLeaveOut)
{
    struct Case
    {
        const char* type;
        int32_t mode;
        int starts;
    };
    // One burst of three shots in one update.
    const Case cases[] = {
        {"perburst", TurretFireSound_PerBurst, 1},
        {"PERPROJECTILE", TurretFireSound_PerProjectile, 3},
        {"Continuous", TurretFireSound_Continuous, 1},
        {"Loud", TurretFireSound_None, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.mode, TurretFireSoundModeFromName(NarrowToWide(c.type)));
        // One file a case: the world keeps the first table of each file as its prototype.
        const std::string file = std::string("ModeTurret") + c.type + ".lua";
        WriteText(file, TurretFile(c.type));
        AutoTurret* turret = PlaceTurret(file.c_str());
        ASSERT_NE(nullptr, turret);
        EXPECT_EQ(c.mode, turret->GetFireSoundMode());
        EXPECT_EQ(c.mode != TurretFireSound_None, turret->GetFireSound() != nullptr);
        Character* target = SpawnAt(turret, 5.0f, FactionType::Player);
        ASSERT_NE(nullptr, target);
        Frames(1);
        turret->SetActive(true);
        turret->Update(0.01f);
        turret->Update(0.5f);
        turret->Update(0.25f);
        EXPECT_EQ(3, turret->GetShotsFired());
        EXPECT_EQ(c.starts, turret->GetFireSoundStarts());
        turret->SetActive(false);
        gameWorld->DestroyObject(target);
    }

    // A fire sound that names no event, no charge effect and no firing settings: the
    // turret reports the two tables, keeps the defaults (one shot per burst after 1 s) and
    // still fires, skipping the steps of what it lacks.
    ClearErrorLog();
    WriteText("Bare.lua", TurretFile("PerProjectile", "fireSound = \"AUDIO_EVENT_NOT_THERE\"\n", false, false));
    AutoTurret* bare = PlaceTurret("Bare.lua");
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(1, ErrorLogCount("chargeEffect table not found in turret object file."));
    EXPECT_EQ(1, ErrorLogCount("Could not read turretInfo from AutoTurret"));
    EXPECT_EQ(nullptr, bare->GetFireSound());
    EXPECT_EQ(nullptr, bare->GetChargeEffect());
    EXPECT_EQ(1, bare->GetTurretInfo().shotsPerBurst);
    Character* target = SpawnAt(bare, 5.0f, FactionType::Player);
    ASSERT_NE(nullptr, target);
    Frames(1);
    bare->SetActive(true);
    bare->Update(0.01f);
    bare->Update(1.0f);
    ASSERT_EQ(AutoTurret_Firing, bare->GetState());
    bare->Update(0.01f);
    EXPECT_EQ(1, bare->GetShotsFired());
    EXPECT_EQ(0, bare->GetFireSoundStarts());

    // A state outside the three is reported.
    ClearErrorLog();
    bare->SetState(7);
    bare->Update(0.01f);
    EXPECT_EQ(1, ErrorLogCount("Unknown state 7 in AutoTurret Update."));
}

TEST_F(AutoTurretTest, OnlyTheActiveFlagIsSavedAsOneByteBeforeThePlaceablesProperties)
{
    AutoTurret* turret = PlaceTurret();
    ASSERT_NE(nullptr, turret);
    struct Case
    {
        bool active;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{true, {0x01}}, {false, {0x00}}};
    for (const Case& c : cases)
    {
        turret->SetActive(c.active);
        MemoryOutputArchive archive(16);
        turret->SerializeProperty(SaveKind_FullSave, archive, SerialProperty::AutoTurretProps);
        EXPECT_EQ(c.bytes, BytesOf(archive));
    }
    turret->RegisterProperties();
    ASSERT_FALSE(turret->GetProperties().empty());
    EXPECT_EQ(SerialProperty::AutoTurretProps, turret->GetProperties()[0]);
    EXPECT_EQ(11u, turret->GetProperties().size());

    // Any byte but 0 reads as active.
    for (const uint8_t value : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(0xFF)})
    {
        MemoryInputArchive in(&value, 1);
        turret->UnserializeProperty(in, SerialProperty::AutoTurretProps);
        EXPECT_EQ(value != 0, turret->IsActive()) << int(value);
    }
}

TEST_F(AutoTurretTest, ATurretComesBackFromASaveActiveOrIdleAsItWasAndSearching)
{
    for (const bool active : {true, false})
    {
        SCOPED_TRACE(active ? "active" : "idle");
        BlockGridObject* grid = MakeIsland({"....", "....", "####"}, Vector3(0.0f, 60.0f, 0.0f));
        ASSERT_NE(nullptr, grid);
        AutoTurret* turret = gameWorld->CreateObjectOfType<AutoTurret>(WidePath("Turret.lua"), nullptr, 0.0f);
        ASSERT_NE(nullptr, turret);
        turret->SetHasItemSetup(false);
        turret->PlaceOnGrid(IntVector2(1, 1), Vector2(0.0f, 1.0f), grid, -0.5f, false);
        turret->SetActive(active);
        turret->SetState(AutoTurret_Charging);
        const std::vector<uint8_t> saved = Save(*grid);

        BlockGridObject* copy = MakeIsland({"....", "....", "####"}, Vector3(0.0f, 80.0f, 0.0f));
        ASSERT_NE(nullptr, copy);
        ClearErrorLog();
        Load(*copy, saved);
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
        ASSERT_EQ(1u, copy->GetPlaceableSlots().GetSlots().size());
        AutoTurret* loaded = dynamic_cast<AutoTurret*>(copy->GetPlaceableSlots().GetSlots()[0]);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(active, loaded->IsActive());
        EXPECT_EQ(AutoTurret_Searching, loaded->GetState());
        EXPECT_FLOAT_EQ(0.5f, loaded->GetChargeTimer());
        // Saved again, it writes the same flag.
        MemoryOutputArchive again(16);
        loaded->SerializeProperty(SaveKind_FullSave, again, SerialProperty::AutoTurretProps);
        EXPECT_EQ(std::vector<uint8_t>{static_cast<uint8_t>(active ? 1 : 0)}, BytesOf(again));
    }
}
