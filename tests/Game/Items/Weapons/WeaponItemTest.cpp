// The weapon base: the five aim sectors and the aim direction they give, the looks read from
// a configuration file (and the both-hands EquipInfo kept without one), and equipping on a
// character with and without a model.

#include "../../../Render/Animation/AnimationTestSupport.h"
#include "GameObjectTestSupport.h"
#include "PassiveController.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Weapons/WeaponItem.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/SpriteCollection.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Tests the weapon base on a bare character, without a game world. Configured runs a Lua chunk and
// lets the weapon read its looks from the globals, and Wielder stands in for the character,
// counting clothing refreshes and taking its aim from a point set by the test. MakeModel writes
// the few animation files that a model with an arm segment needs, for the tests where equipping
// changes the model. Each test that equips a wielder also unequips it before the locals go out of
// scope, because the weapon and its wielder refer to each other in between.
class Wielder : public TestObjectOf<Character>
{
public:
    Wielder() : TestObjectOf<Character>(L"Wielder") {}
    void RefreshClothing() override { ++refreshes; }

    // The controller's aim target; the wielder aims from its position.
    void AimAt(const Vector3& target)
    {
        // The controller is made on the first aim and kept for the later ones, so a wielder that
        // is never aimed has none.
        if (!GetController())
            SetController(ENGINE_NEW PassiveController());
        GetController()->SetAimTarget(target);
    }

    // Goes up by one when a weapon is equipped and again when it is put away.
    int refreshes = 0;
};

// A weapon whose configuration is the chunk (its globals); every report it leaves is
// returned in reports.
std::unique_ptr<WeaponItem> Configured(const std::string& chunk)
{
    // The script space ends with this function, so LoadSetup must have taken all it needs by then.
    // Reports go to the error log, where the tests read them with ErrorLogMessages.
    std::unique_ptr<WeaponItem> weapon(new WeaponItem(L"Pistol", InventorySetupInfo()));
    ScriptSpace space;
    EXPECT_EQ(0, space.RunString(chunk.c_str())) << chunk;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    weapon->LoadSetup(globals);
    return weapon;
}

// Holds just the four keys whose absence is reported, so a weapon made from it leaves the log
// empty. Tests append lines to it: Lua runs them in order, so a later assignment to the same key
// wins.
const char* const FullConfiguration = "itemType = 'Weapon'\n"
                                      "primaryColourParameter = 'uPrimaryColor'\n"
                                      "secondaryColourParameter = 'uSecondaryColor'\n"
                                      "aimAlongWeaponSegment = true\n";

// The model of a character with a torso (with an arm) on a pair of legs.
const char* const ModelTable = "characterType = 'MaleAvatar'\n"
                               "torsoConfig = '../Data/Animations/Avatar/Torso.lua'\n"
                               "legsConfig = '../Data/Animations/Avatar/Legs.lua'\n"
                               "characterDefaultAimOffset = 0.5\n";

class WeaponItemTest : public AnimationFolderTest
{
protected:
    // A character model whose torso has the segment "R_arm".
    CharacterModel* MakeModel()
    {
        // One frame held by one keyframe, so the pose does not change with time. Both segments use
        // the same text.
        const std::string still = "<Animation duration=\"1\" frameRate=\"10\"><source>"
                                  "<Frame index=\"0\" width=\"0.2\" height=\"0.5\"/></source>"
                                  "<Keyframe index=\"0\" x=\"0\" y=\"-1\"/></Animation>";
        // The legs carry only the Torso segment, where the upper body sits, and the torso file
        // adds R_arm. The segment names must match those of the animations and images written
        // below.
        WriteRootFile("Data/Animations/Avatar/Legs.lua", "scale = {1, 1}\nSegments = {'Torso'}\n"
                                                         "Animations = { Idle = {looping = true, segments = "
                                                         "{'Torso'}} }\n");
        WriteRootFile("Data/Animations/Avatar/Torso.lua", "scale = {1, 1}\noriginSegment = 'Torso'\n"
                                                          "Segments = {'Torso', 'R_arm'}\n"
                                                          "Animations = { Idle = {looping = true, segments = "
                                                          "{'Torso', 'R_arm'}} }\n");
        for (const char* segment : {"Torso", "R_arm"})
        {
            WriteAnimation("Avatar", "Idle", segment, still);
            WriteImage("Avatar", segment, 1, true);
        }
        ScriptSpace space;
        EXPECT_EQ(0, space.RunString(ModelTable));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        // The tests hand the new model straight to SetModel and do not delete it themselves.
        return ENGINE_NEW CharacterModel(table, nullptr);
    }
};
} // namespace

// The bounds lie at 67.5, 22.5, -22.5 and -67.5 degrees, and an angle exactly on one goes to the
// sector with the smaller number: 22.5 gives 1, 22.49 gives 2. The sectors are centred on 90, 45,
// 0, -45 and -90, so only the middle three are a full 45 degrees wide within this range.
TEST(WeaponAimTest, EachBoundBelongsToTheSectorAboveIt)
{
    const struct
    {
        float degrees;
        int sector;
    } cases[] = {
        {90.0f, 0},  {67.5f, 0},   {67.49f, 1},  {45.0f, 1},  {22.5f, 1},   {22.49f, 2},  {0.0f, 2},
        {-22.5f, 2}, {-22.51f, 3}, {-45.0f, 3},  {-67.5f, 3}, {-67.51f, 4}, {-90.0f, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.sector, AimSectorOfAngle(c.degrees)) << c.degrees;
}

// The sector is found as if x were positive, and the side is returned separately. So (-1, 0.5)
// counts as 26.6 degrees, sector 1, facing left, and (-0.2, -1) as -78.7 degrees, sector 4, facing
// left. An x of zero faces right, negative zero included, z plays no part, and a direction without
// length falls in the level sector.
TEST(WeaponAimTest, TheLeftHalfIsMirroredOntoTheRight)
{
    const struct
    {
        Vector3 direction;
        int sector;
        bool facingLeft;
    } cases[] = {
        {Vector3(0.0f, 1.0f, 0.0f), 0, false},     {Vector3(0.0f, -1.0f, 0.0f), 4, false},
        {Vector3(1.0f, 0.0f, 0.0f), 2, false},     {Vector3(-1.0f, 0.0f, 0.0f), 2, true},
        {Vector3(1.0f, 1.0f, 0.0f), 1, false},     {Vector3(-1.0f, 0.5f, 0.0f), 1, true},
        {Vector3(-1.0f, -1.0f, 0.0f), 3, true},    {Vector3(-0.2f, -1.0f, 0.0f), 4, true},
        {Vector3(-0.2f, 1.0f, 0.0f), 0, true},     {Vector3(-1.0f, 0.1f, 0.0f), 2, true},
        {Vector3(0.0f, 0.0f, 0.0f), 2, false},     {Vector3(-0.0f, 0.0f, 5.0f), 2, false},
    };
    for (const auto& c : cases)
    {
        int sector = -1;
        // Both outputs start with wrong values, so a result that GetAimSector failed to write
        // would show up.
        bool facingLeft = !c.facingLeft;
        GetAimSector(c.direction, sector, facingLeft);
        EXPECT_EQ(c.sector, sector) << c.direction.x << ", " << c.direction.y;
        EXPECT_EQ(c.facingLeft, facingLeft) << c.direction.x << ", " << c.direction.y;
    }
}

// The direction snaps to the middle of its sector and does not follow the target exactly. An
// offset of (-1, 0.5) is 26.6 degrees up on the left, which is sector 1, so the aim is 45 degrees
// up on the left: (-0.7071, 0.7071).
TEST_F(WeaponItemTest, TheAimDirectionIsTheSectorsAngleTurnedToTheAimedSide)
{
    std::unique_ptr<WeaponItem> weapon = Configured(FullConfiguration);
    // Without a wielder: level, to the right.
    Vector3 aim = weapon->GetAimDirection();
    EXPECT_FLOAT_EQ(1.0f, aim.x);
    EXPECT_NEAR(0.0f, aim.y, 1e-6f);

    Wielder wielder;
    // Away from the origin on purpose: a direction taken from the target alone, without
    // subtracting the wielder's position, would give wrong sectors.
    wielder.SetPosition(Vector3(2.0f, 3.0f, 0.0f));
    weapon->Equip(&wielder);
    ASSERT_EQ(&wielder, weapon->GetWielder());
    const struct
    {
        Vector3 offset;
        Vector3 expected;
    } cases[] = {
        {Vector3(-1.0f, 0.5f, 0.0f), Vector3(-0.7071f, 0.7071f, 0.0f)},
        {Vector3(0.0f, 4.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)},
        {Vector3(0.0f, -0.5f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)},
        {Vector3(3.0f, 0.2f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
        {Vector3(-3.0f, -2.5f, 0.0f), Vector3(-0.7071f, -0.7071f, 0.0f)},
        {Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        // The target is a point in the world, so the offset is added to the position. An offset of
        // zero puts the target on the wielder itself, and the aim falls back to level, to the
        // right.
        wielder.AimAt(wielder.GetPosition() + c.offset);
        aim = weapon->GetAimDirection();
        EXPECT_NEAR(c.expected.x, aim.x, 1e-4f) << c.offset.x << ", " << c.offset.y;
        EXPECT_NEAR(c.expected.y, aim.y, 1e-4f) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(0.0f, aim.z);
    }
    // The wielder was declared after the weapon and is destroyed first, so the weapon has to let
    // go of it here.
    weapon->Unequip(&wielder);
    EXPECT_EQ(nullptr, weapon->GetWielder());
}

TEST_F(WeaponItemTest, WithoutAnEquipInfoTableTheWeaponKeepsTheOneThatAllowsEitherHand)
{
    std::unique_ptr<WeaponItem> weapon = Configured(FullConfiguration);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(ItemType_Weapon, weapon->GetItemType());
    // The chunk names no filter, so this value comes from the code and not from the configuration.
    EXPECT_EQ(2, weapon->GetSetupInfo().inventoryFilter);
    const EquipInfo* equip = weapon->GetEquipInfo();
    ASSERT_NE(nullptr, equip);
    // Goes through all the locations, so it also fails when a location other than the two hands is
    // allowed.
    for (int32_t location = 0; location < EquipLocation_NumLocations; ++location)
        EXPECT_EQ(location == EquipLocation_PrimaryItem || location == EquipLocation_SecondaryItem,
                  equip->UsesLocation(location))
            << location;
    EXPECT_EQ(WeaponType_Invalid, equip->GetWeaponType());
    EXPECT_EQ(0, equip->GetSegmentCount());
    // Without a sprites key there is no collection at all. An empty table, as in the next test,
    // gives a collection with nothing in it.
    EXPECT_EQ(nullptr, weapon->GetSprites());
    EXPECT_EQ(L"", weapon->GetWeaponSegment());
    EXPECT_TRUE(weapon->AimsAlongWeaponSegment());

    // With a table, the file's EquipInfo replaces it.
    std::unique_ptr<WeaponItem> rifle = Configured(std::string(FullConfiguration) +
                                                   "equipInfo = { locations = {'SecondaryItem'} }\n");
    ASSERT_NE(nullptr, rifle->GetEquipInfo());
    // The table replaces the default and is not merged with it: naming only the secondary hand
    // takes the primary one away.
    EXPECT_FALSE(rifle->GetEquipInfo()->UsesLocation(EquipLocation_PrimaryItem));
    EXPECT_TRUE(rifle->GetEquipInfo()->UsesLocation(EquipLocation_SecondaryItem));
}

TEST_F(WeaponItemTest, TheLooksComeFromTheConfigurationAndMissingRequiredKeysAreReported)
{
    std::unique_ptr<WeaponItem> weapon = Configured("itemType = 'Weapon'\n"
                                                    "sprites = {}\n"
                                                    "weaponSegment = 'R_arm'\n"
                                                    "primaryColourParameter = 'uPrimaryColor'\n"
                                                    "secondaryColourParameter = 'uSecondaryColor'\n"
                                                    "aimingHeightOffset = 0.25\n"
                                                    "aimAlongWeaponSegment = false\n");
    // The log must be empty at this point, because the list at the end is compared with everything
    // in it.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_NE(nullptr, weapon->GetSprites());
    EXPECT_EQ(0u, weapon->GetSprites()->GetCount());
    EXPECT_EQ(L"R_arm", weapon->GetWeaponSegment());
    EXPECT_EQ("uPrimaryColor", weapon->GetPrimaryColourParameter());
    EXPECT_EQ("uSecondaryColor", weapon->GetSecondaryColourParameter());
    EXPECT_FLOAT_EQ(0.25f, weapon->GetAimingHeightOffset());
    EXPECT_FALSE(weapon->AimsAlongWeaponSegment());

    // The optional keys keep their values silently; each required one is reported.
    std::unique_ptr<WeaponItem> bare = Configured("");
    EXPECT_EQ(ItemType_Invalid, bare->GetItemType());
    EXPECT_EQ(L"", bare->GetWeaponSegment());
    EXPECT_FLOAT_EQ(0.0f, bare->GetAimingHeightOffset());
    // The key is reported as missing, yet the weapon keeps its default of true.
    EXPECT_TRUE(bare->AimsAlongWeaponSegment());
    // Listed in the order in which the keys are read. The missing itemType causes two reports: the
    // failed read, and then the rejection of the type it was left with. That makes five messages
    // for four keys.
    const std::vector<std::string> expected = {
        "Error getting string", // itemType
        "Invalid type Invalid specified for inventory item",
        "Error getting string", // primaryColourParameter
        "Error getting string", // secondaryColourParameter
        "Error getting bool",   // aimAlongWeaponSegment
    };
    EXPECT_EQ(expected, ErrorLogMessages());
}

TEST_F(WeaponItemTest, ACharacterWithoutAModelOnlyWieldsAndTakesTheWeaponType)
{
    std::unique_ptr<WeaponItem> weapon = Configured(std::string(FullConfiguration) + "weaponSegment = 'R_arm'\n");
    // Set directly, since the chunk has no equipInfo table and the default type is Invalid.
    weapon->GetEquipInfo()->SetWeaponType(WeaponType_Pistol);
    Wielder wielder;
    // Equipping without a character still marks the weapon as equipped, so IsEquipped does not
    // promise a wielder: code that uses GetWielder has to check for null.
    weapon->Equip(nullptr);
    EXPECT_TRUE(weapon->IsEquipped());
    EXPECT_EQ(nullptr, weapon->GetWielder());

    weapon->Equip(&wielder);
    EXPECT_EQ(&wielder, weapon->GetWielder());
    EXPECT_EQ(WeaponType_Pistol, wielder.GetWeaponType());
    EXPECT_EQ(1, wielder.refreshes);
    // Without a model there is no segment to follow: the identity, and an update that
    // only finds the body's position.
    const Matrix44 transform = weapon->GetWeaponSegmentTransform();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Matrix44().m[i], transform.m[i]);
    weapon->Update(0.1f);

    // The base Use only has to mark the weapon as in use here, and it gets by without a world.
    weapon->Use(&wielder, nullptr);
    EXPECT_TRUE(weapon->IsInUse());
    // Putting the weapon away also ends its use, though StopUse was not called. The character goes
    // back to WeaponType_None, not to the default Invalid of an EquipInfo.
    weapon->Unequip(&wielder);
    EXPECT_FALSE(weapon->IsEquipped());
    EXPECT_FALSE(weapon->IsInUse());
    EXPECT_EQ(nullptr, weapon->GetWielder());
    EXPECT_EQ(WeaponType_None, wielder.GetWeaponType());
    EXPECT_EQ(2, wielder.refreshes);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(WeaponItemTest, EquippingAimsTheModelAlongTheSegmentAndDrawsTheSpritesThere)
{
    Wielder wielder;
    wielder.SetModel(MakeModel());
    CharacterModel* model = wielder.GetModel();
    ASSERT_NE(nullptr, model);
    // Clears whatever building the model may have logged, so the check at the end covers the
    // weapons alone.
    ClearErrorLog();

    std::unique_ptr<WeaponItem> weapon = Configured(std::string(FullConfiguration) +
                                                    "sprites = {}\nweaponSegment = 'R_arm'\naimingHeightOffset = 0.3\n");
    weapon->Equip(&wielder);
    EXPECT_EQ(L"R_arm", model->GetAimSegment());
    EXPECT_FLOAT_EQ(0.3f, model->GetAimOffset());
    ASSERT_EQ(1u, model->GetSegmentOverrides().size());
    // The model holds the weapon's own collection and not a copy. The entry must therefore be gone
    // before the weapon is destroyed, or the model would keep a dangling pointer.
    EXPECT_EQ(weapon->GetSprites(), model->GetSegmentOverrides().begin()->second);
    EXPECT_EQ(L"R_arm", model->GetSegmentOverrides().begin()->first);
    // Taken from the model directly, so the weapon is compared with what the model reports at the
    // same moment and not with fixed numbers.
    const Matrix44 expected = model->GetSegmentTransform(L"R_arm");
    const Matrix44 transform = weapon->GetWeaponSegmentTransform();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(expected.m[i], transform.m[i]);
    weapon->Update(0.1f);

    weapon->Unequip(&wielder);
    EXPECT_EQ(L"", model->GetAimSegment());
    // The 0.5 is characterDefaultAimOffset from ModelTable. Putting the offset back to zero would
    // lose the model's own setting.
    EXPECT_FLOAT_EQ(0.5f, model->GetAimOffset()) << "back to the model's own offset";
    EXPECT_TRUE(model->GetSegmentOverrides().empty());

    // Not aiming along the segment: the model aims with no segment, the sprites still
    // follow it.
    std::unique_ptr<WeaponItem> club = Configured(std::string(FullConfiguration) +
                                                  "sprites = {}\nweaponSegment = 'R_arm'\naimAlongWeaponSegment = "
                                                  "false\n");
    // The false appended to the chunk overrides the true of FullConfiguration. Aiming and drawing
    // are separate: the aim segment stays empty while the sprites are still attached to R_arm.
    club->Equip(&wielder);
    EXPECT_EQ(L"", model->GetAimSegment());
    EXPECT_EQ(1u, model->GetSegmentOverrides().size());
    club->Unequip(&wielder);
    EXPECT_TRUE(model->GetSegmentOverrides().empty());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(WeaponItemTest, AWeaponWithoutASegmentLeavesTheHeldItemAnimationAndAttachesNothing)
{
    Wielder wielder;
    wielder.SetModel(MakeModel());
    CharacterModel* model = wielder.GetModel();
    ASSERT_NE(nullptr, model);
    // Stands for an item already held before the weapon comes: the model aims along R_arm with an
    // offset of 0.75.
    model->SetItemAnimation(L"R_arm", 0.75f);
    ClearErrorLog();

    std::unique_ptr<WeaponItem> weapon = Configured(std::string(FullConfiguration) + "sprites = {}\n");
    weapon->Equip(&wielder);
    // Nothing is attached to a segment that Unequip would not clear.
    EXPECT_TRUE(model->GetSegmentOverrides().empty());
    // Set again after Equip, so the checks below show what Unequip alone does to it. A weapon
    // without a segment must not clear an aim segment that it did not set.
    model->SetItemAnimation(L"R_arm", 0.75f);
    weapon->Unequip(&wielder);
    EXPECT_EQ(L"R_arm", model->GetAimSegment());
    // Still 0.75 and not the model's default of 0.5, so Unequip has not reset the aim as it does
    // for a weapon with a segment.
    EXPECT_FLOAT_EQ(0.75f, model->GetAimOffset());
    EXPECT_EQ(nullptr, weapon->GetWielder());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
