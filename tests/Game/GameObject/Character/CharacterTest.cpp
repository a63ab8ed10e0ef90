// The character as a whole: construction from its table, copies, damage.

#include "CharacterTestSupport.h"

#include "Box2D/CollisionFilters.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/ActiveWorld.h"

#include <cmath>
#include <memory>

namespace
{
// Builds the player from its Lua file and checks what the character derives from it, then what
// copying and damage do to it. Most tests call BuildPlayer, which returns a character outside the
// world that the test must own; the damage test uses AddPlayer, so there the character is spawned
// into the world. The fixture registers a controller source that gives characters a hit-counting
// controller and records the requested paths. Tests often end by requiring an empty error log, so
// a problem reported anywhere along the way fails them.
class CharacterObjectTest : public PlayerFileWorldTest
{
};

TEST_F(CharacterObjectTest, TheGamesPlayerIsBuiltFromEveryKeyOfItsFileWithItsControllerFromTheSource)
{
    std::unique_ptr<PlayerCharacter> player(BuildPlayer());
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // One build asks the source for a controller exactly once; each further BuildPlayer would
    // append another path to the same list.
    ASSERT_EQ(1u, source.files.size());
    EXPECT_EQ(L"../Data/Objects/Characters/UserController.lua", source.files[0]);
    ASSERT_NE(nullptr, player->GetController());
    // The controller's back pointer must name the character that holds it, since the link runs
    // both ways.
    EXPECT_EQ(player.get(), player->GetController()->GetCharacter());

    ASSERT_NE(nullptr, player->GetModel());
    EXPECT_EQ(CharacterType_MaleAvatar, player->GetModel()->GetCharacterType());
    EXPECT_NE(nullptr, player->GetModel()->GetTorso());
    EXPECT_NE(nullptr, player->GetInventory());
    EXPECT_NE(nullptr, player->GetGaspingSound());
    EXPECT_EQ(L"Torso", player->GetCenterSegmentName());
    EXPECT_FLOAT_EQ(2.8f, player->GetCollisionHeight());
    EXPECT_FLOAT_EQ(1.0f, player->GetGroundRaycastLength());
    EXPECT_EQ(CollisionCategoryPlayer, player->GetCollisionCategory());
    // The default is true, so false here shows that the player's file sets the key itself.
    EXPECT_FALSE(player->HasInfiniteAmmo());
    EXPECT_TRUE(player->IsCharacter());
    EXPECT_EQ(CharacterState_None, player->GetMovementState());
}

TEST_F(CharacterObjectTest, InfiniteAmmoIsTrueUnlessTheFileSaysFalse)
{
    struct Case
    {
        // Lua run after the player's file, so it overrides the value set there; assigning nil
        // removes the key altogether.
        const char* line;
        bool infinite;
    };
    // Anything but a Lua boolean keeps the default without a report.
    const Case cases[] = {{"infiniteAmmo = nil", true},
                          {"infiniteAmmo = 'no'", true},
                          {"infiniteAmmo = 0", true},
                          {"infiniteAmmo = false", false},
                          {"infiniteAmmo = true", true}};
    for (const Case& c : cases)
    {
        // Zero is true in a Lua condition, yet it is no boolean, so "infiniteAmmo = 0" leaves the
        // default just as the string does.
        std::unique_ptr<PlayerCharacter> player(BuildPlayer(c.line));
        ASSERT_NE(nullptr, player);
        EXPECT_EQ(c.infinite, player->HasInfiniteAmmo()) << c.line;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CharacterObjectTest, WithoutAnInventoryTableTheCharacterCarriesTheStartingKit)
{
    // A catalogue with one thing of the kit.
    WriteRootFile("Data/Objects/Crafting/CraftingItems.lua",
                  "ItemList = {\n{ objectType = 'CraftItem', name = 'RifleAmmo', inventorySetupInfo = {"
                  " pickupIconFile = 'Icon.tga', pickupType = 'TwoColorPickupType', iconPrimaryColor = 'White',"
                  " iconSecondaryColor = 'White', weight = 0, itemDisplayName = 'Ammo', pickupSound = '',"
                  " pickupScript = '' } },\n}\n");
    world->SetItems(ENGINE_NEW ItemPickupFactory());
    // Both characters must be built while this world is the main one, because the starting kit is
    // looked up in its items during construction.
    ActiveWorld::SetMain(world);

    std::unique_ptr<PlayerCharacter> kitted(BuildPlayer());
    // An empty table still counts as an inventory table, so this character gets nothing, while the
    // unchanged file has no such table and yields the kit.
    std::unique_ptr<PlayerCharacter> listed(BuildPlayer("inventory = {}"));
    // Cleared before the assertions, since a failed ASSERT returns at once and would leave the
    // main world set for later tests.
    ActiveWorld::ClearMain(world);
    ASSERT_NE(nullptr, kitted);
    ASSERT_NE(nullptr, listed);
    ASSERT_NE(nullptr, kitted->GetInventory());
    ASSERT_NE(nullptr, listed->GetInventory());
    EXPECT_EQ(9999, kitted->GetInventory()->GetItemCount(L"RifleAmmo"));
    EXPECT_EQ(0, listed->GetInventory()->GetItemCount(L"RifleAmmo"));

    // Emptying removes the contents but keeps the inventory object, and the weapon type falls back
    // to 0 with them.
    kitted->DestroyAllItems();
    EXPECT_TRUE(kitted->GetInventory()->GetItems().empty());
    EXPECT_EQ(0, kitted->GetWeaponType());
}

TEST_F(CharacterObjectTest, TheLookChosenForTheCharacterNamesTheAvatarsObjectFile)
{
    std::unique_ptr<PlayerCharacter> player(BuildPlayer());
    ASSERT_NE(nullptr, player);
    struct Case
    {
        const char* type;
        int32_t expected;
        const wchar_t* file;
    };
    const Case cases[] = {{"FemaleAvatar", CharacterType_FemaleAvatar, L"../Data/Objects/Characters/FemaleAvatar.lua"},
                          {"MaleAvatar", CharacterType_MaleAvatar, L"../Data/Objects/Characters/MaleAvatar.lua"}};
    for (const Case& c : cases)
    {
        // A fresh script space for each avatar keeps the globals of one file from leaking into the
        // next table.
        ScriptSpace space;
        ASSERT_TRUE(space.RunFile(std::string("../Data/Objects/Characters/") + c.type + ".lua"));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        const CharacterModel look(table);
        // Kept only for comparing addresses; it must not be dereferenced after the call, which
        // replaces the model.
        const CharacterModel* before = player->GetModel();
        player->SetCharacterType(look);
        ASSERT_NE(nullptr, player->GetModel());
        EXPECT_NE(before, player->GetModel());
        // The look is a local that dies at the end of this pass, so the player must hold a model
        // of its own.
        EXPECT_NE(&look, player->GetModel());
        EXPECT_EQ(c.expected, player->GetModel()->GetCharacterType()) << c.type;
        // The look was read from bare globals that carry no path, so the file name has to follow
        // from the character type.
        EXPECT_EQ(c.file, player->GetObjectFile()) << c.type;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CharacterObjectTest, ACopyHasItsOwnModelInventoryControllerAndSound)
{
    std::unique_ptr<PlayerCharacter> original(BuildPlayer());
    ASSERT_NE(nullptr, original);
    // What perks granted the original: a copy is granted its own by its recalculation,
    // not these on top.
    std::unique_ptr<PlayerCharacter> plain(BuildPlayer());
    ASSERT_NE(nullptr, plain);
    // If these grants were copied, the jump limits of the copy would exceed those of the untouched
    // plain player compared below.
    original->AddAirJumpAllowances(1, 2, 3);
    original->SetWeaponType(3);
    original->SetAimSideOffset(0.25f);

    std::unique_ptr<PlayerCharacter> copy(static_cast<PlayerCharacter*>(original->Clone()));
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(nullptr, copy->GetModel());
    ASSERT_NE(nullptr, copy->GetInventory());
    ASSERT_NE(nullptr, copy->GetController());
    ASSERT_NE(nullptr, copy->GetGaspingSound());
    EXPECT_NE(original->GetModel(), copy->GetModel());
    EXPECT_NE(original->GetInventory(), copy->GetInventory());
    EXPECT_NE(original->GetController(), copy->GetController());
    EXPECT_NE(original->GetGaspingSound(), copy->GetGaspingSound());
    // Cloning must rebind the back pointers of the controller and inventory to the copy, and leave
    // the original's controller with its owner.
    EXPECT_EQ(copy.get(), copy->GetController()->GetCharacter());
    EXPECT_EQ(copy.get(), copy->GetInventory()->GetOwner());
    EXPECT_EQ(original.get(), original->GetController()->GetCharacter());
    // Plain fields come along.
    EXPECT_EQ(3, copy->GetWeaponType());
    EXPECT_FLOAT_EQ(0.25f, copy->GetAimSideOffset());
    EXPECT_EQ(L"Torso", copy->GetCenterSegmentName());
    EXPECT_EQ(CollisionCategoryPlayer, copy->GetCollisionCategory());
    EXPECT_TRUE(copy->GetControlPanelHandle().IsEmpty());
    EXPECT_TRUE(copy->GetArtilleryHandle().IsEmpty());
    EXPECT_EQ(plain->GetMaxWallJumps(), copy->GetMaxWallJumps());
    EXPECT_EQ(plain->GetMaxBackgroundJumps(), copy->GetMaxBackgroundJumps());
    EXPECT_EQ(plain->GetMaxMidAirJumps(), copy->GetMaxMidAirJumps());

    // The copy outlives its original.
    original.reset();
    EXPECT_EQ(copy.get(), copy->GetController()->GetCharacter());
    // Updating after the original is gone would touch freed memory if the two still shared any
    // part of the model.
    copy->GetModel()->Update(0.1f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CharacterObjectTest, DamageIsIgnoredAtTheArtilleryAndWhileDyingAndOtherwiseFlashesAndKills)
{
    // The world owns this player, so the raw pointer is not deleted here.
    PlayerCharacter* player = AddPlayer(Vector3(0.0f, 10.0f, 0.0f));
    ASSERT_NE(nullptr, player);
    CountingController* controller = dynamic_cast<CountingController*>(player->GetController());
    ASSERT_NE(nullptr, controller);
    DamageDesc damage;
    damage.attackType = AttackType_Melee;
    damage.physicalDamage = 10.0f;
    HitInfo hit;
    hit.showDamageEffect = false;

    const int32_t ignoring[] = {CharacterState_AtArtillery, CharacterState_Dying, CharacterState_DeathAnimation,
                                CharacterState_Dead, CharacterState_FadingOut};
    for (int32_t state : ignoring)
    {
        // Health is never reset between passes, so a hit let through in one state would also fail
        // the later ones.
        player->SetMovementState(state);
        player->ApplyDamage(damage, hit);
        EXPECT_FLOAT_EQ(player->GetMaxHealth(), player->GetHealth()) << state;
        EXPECT_FLOAT_EQ(0.0f, player->GetDamageFlasher().GetFlashTimer()) << state;
    }
    // Five ignored hits must leave the count at zero: the controller is not told of them either.
    EXPECT_EQ(0, controller->damaged);

    // The same 10 points now land: health drops without killing, the flash starts at its full time
    // and the controller counts one hit.
    player->SetMovementState(CharacterState_OnGround);
    player->ApplyDamage(damage, hit);
    EXPECT_LT(player->GetHealth(), player->GetMaxHealth());
    EXPECT_FLOAT_EQ(DamageFlasher::FlashTime, player->GetDamageFlasher().GetFlashTimer());
    EXPECT_EQ(1, controller->damaged);
    EXPECT_FALSE(player->IsDead());

    // A hit that takes nothing starts no flash.
    player->GetDamageFlasher().Update(1.0f);
    player->ApplyDamage(DamageDesc(), hit);
    // The timer may run past zero when a step is longer than the time left, hence no exact
    // comparison.
    EXPECT_LE(player->GetDamageFlasher().GetFlashTimer(), 0.0f);

    damage.physicalDamage = 1000.0f;
    player->ApplyDamage(damage, hit);
    EXPECT_LE(player->GetHealth(), 0.0f);
    EXPECT_TRUE(player->IsDead());
}
} // namespace
