// The radio: a player standing on solid ground outside calls for help; otherwise the
// information page says why not; nobody else gets an answer, and the radio stays.

#include "CharacterWorldFixture.h"

#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/AI/GameDirector/GameScenario.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/Radio/RadioItem.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/PlayControl.h"
#include "Game/World/PlayerMessages.h"
#include "Lua/GlobalScriptSpace.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Uses a radio as different users and checks what comes back: the information texts shown and the
// number of calls for help requested. Both end up in fakes, a play control that counts and a
// message receiver that records, which SetUp registers before any test runs. Answer empties the
// fakes, uses the radio once and returns texts and count as one pair, so a test checks in one
// comparison both what happened and what did not. Tests that need an indoor world create a
// GameDirector, which the fixture owns.
class CallCountingPlayControl : public PlayControl
{
public:
    int calls = 0;

protected:
    bool DoIsPlayPaused() const override { return false; }
    bool DoOpenCraftingScreen() override { return false; }
    bool DoRequestGameOver() override { return false; }
    bool DoRequestCallForHelp() override
    {
        ++calls;
        return true;
    }
};

class ShownMessages : public PlayerMessages
{
public:
    // Each text is kept with its display time, so that Answer can check the time as well.
    std::vector<std::pair<std::wstring, float>> shown;

protected:
    void DoShowInformation(const std::wstring& text, float seconds) override { shown.emplace_back(text, seconds); }
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring&) override {}
};

class RadioItemTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        // A fatal failure in the base set-up only returns from that function; without this check
        // the code below would go on with a world that may not exist.
        if (HasFatalFailure())
            return;
        // A script space that already exists is shared and left alone. Only one created here is
        // marked as owned, and TearDown destroys no other.
        if (!GlobalScriptSpace::Find())
        {
            GlobalScriptSpace::Create();
            ownsScriptSpace = true;
        }
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "PlayerCharacter",
                          &CreateBlueprint<GameObject, PlayerCharacter>);
        WriteText("Player.lua", CharacterWorld::CharacterFile("", "PlayerCharacter"));
        PlayControl::Register(&control);
        PlayerMessages::Register(&messages);
        ActiveWorld::SetMain(gameWorld);
        island = MakeIsland({"............", "############"}, Vector3(0.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, island);
        // The cast gives null for a missing item and for one of another class, so the assertion
        // below covers both.
        radio.reset(dynamic_cast<RadioItem*>(gameWorld->GetItemFactory()->CreateItem(L"Radio", 1)));
        ASSERT_NE(nullptr, radio) << ReadErrorLog();
        ClearErrorLog();
    }

    void TearDown() override
    {
        // The radio and the director go while the world still has its contents. Left to the
        // fixture's destructor, they would outlive gameWorld->Clear(). The fakes are members of
        // the fixture, so their registrations must end before it is destroyed.
        radio.reset();
        director.reset();
        ActiveWorld::ClearMain(gameWorld);
        PlayerMessages::Register(nullptr);
        PlayControl::Register(nullptr);
        if (gameWorld)
            gameWorld->Clear();
        if (ownsScriptSpace)
            GlobalScriptSpace::Destroy();
        CharacterWorldTest::TearDown();
    }

    // A character of the file standing on the island (a player stops flying first).
    Character* Standing(const std::string& file)
    {
        Character* character = SpawnCharacter(CellTop(island, 5, 0), file);
        if (!character)
            return nullptr;
        character->EnterFallingState();
        // A character that has not landed fails the test here but is still returned; null means
        // only that the spawn failed.
        EXPECT_TRUE(FramesUntil(120, [character] { return character->IsGrounded(); }));
        return character;
    }

    // What the radio answered: the texts shown and the calls made.
    std::pair<std::vector<std::wstring>, int> Answer(Character* user)
    {
        // Without this reset a second Answer in the same test would also report the first one's
        // texts and calls.
        messages.shown.clear();
        control.calls = 0;
        // Checked for each user passed in, null included: a false result means the item was not
        // consumed.
        EXPECT_FALSE(radio->QuickUse(user)) << "the radio is never used up";
        std::vector<std::wstring> texts;
        for (const auto& shown : messages.shown)
        {
            // The display time is checked here and then dropped, so the expected pairs hold texts
            // alone.
            EXPECT_EQ(RadioItem::MessageSeconds, shown.second);
            texts.push_back(shown.first);
        }
        return {texts, control.calls};
    }

    BlockGridObject* island = nullptr;
    std::unique_ptr<RadioItem> radio;
    std::unique_ptr<GameDirector> director;
    CallCountingPlayControl control;
    ShownMessages messages;
    bool ownsScriptSpace = false;
};

using Texts = std::vector<std::wstring>;

TEST_F(RadioItemTest, OnTheGroundTheDirectorDecidesWhetherThePlayerIsOutside)
{
    Character* player = Standing("Player.lua");
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(4.0f, RadioItem::MessageSeconds);

    // No director runs this world: outside, and the call goes out.
    ASSERT_EQ(nullptr, GameDirector::GetActive());
    EXPECT_EQ(std::make_pair(Texts(), 1), Answer(player));

    // A director without a scenario that is active: indoors.
    director.reset(ENGINE_NEW GameDirector(gameWorld));
    // Constructing the director is enough to make it the active one; no separate registration is
    // needed.
    ASSERT_EQ(director.get(), GameDirector::GetActive());
    EXPECT_EQ(std::make_pair(Texts{L"You need to be outside to call for help."}, 0), Answer(player));
    EXPECT_FALSE(director->IsOutside());

    // Under an active scenario (the player stands outside any area: the exterior one) the
    // call goes out again.
    WriteText("Direction.lua", "onFootExteriorScenario = { objectType = 'ExploringScenario', name = 'Out', "
                               "maxActivateTime = 5 }\n");
    director->Update(0.0f);
    director->LoadDirectionFile(WidePath("Direction.lua"), nullptr);
    EXPECT_FALSE(director->IsOutside()) << "built, not yet chosen";
    // Loading builds the scenario, but an update selects it. A step of zero seconds is enough.
    director->Update(0.0f);
    ASSERT_NE(nullptr, director->GetActiveScenario());
    EXPECT_TRUE(director->IsOutside());
    EXPECT_EQ(std::make_pair(Texts(), 1), Answer(player));
}

// The ground is checked before the surroundings: with the director present the player is both
// airborne and indoors, yet only the ground text appears.
TEST_F(RadioItemTest, InTheAirOnlyTheSolidGroundMessageComes)
{
    Character* player = SpawnCharacter(Vector3(-30.0f, 40.0f, 0.0f), "Player.lua");
    ASSERT_NE(nullptr, player);
    player->EnterFallingState();
    Frames(5);
    // Guards the premise: had the player landed within the five frames, the answers below would
    // test the wrong case.
    ASSERT_FALSE(player->IsGrounded());
    const std::pair<Texts, int> notGrounded(Texts{L"You need to be on solid ground to call for help."}, 0);
    EXPECT_EQ(notGrounded, Answer(player)) << "outside";
    director.reset(ENGINE_NEW GameDirector(gameWorld));
    EXPECT_EQ(notGrounded, Answer(player)) << "indoors";
}

// The other character stands on the ground with no director present, where a player's call would
// go out, so its class alone explains the silence. A null user is accepted and treated the same
// way.
TEST_F(RadioItemTest, OtherCharactersAndNobodyGetNoAnswer)
{
    Character* other = Standing("Character.lua");
    ASSERT_NE(nullptr, other);
    ASSERT_EQ(nullptr, dynamic_cast<PlayerCharacter*>(other));
    EXPECT_EQ(std::make_pair(Texts(), 0), Answer(other));
    EXPECT_EQ(std::make_pair(Texts(), 0), Answer(nullptr));
}

TEST_F(RadioItemTest, TheRadioStaysInTheInventoryAfterACallFromItsQuickSlot)
{
    Character* player = Standing("Player.lua");
    ASSERT_NE(nullptr, player);
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    // Ownership leaves the fixture here, so the reset in TearDown finds null and does not delete
    // an item the inventory holds.
    InventoryItem* item = radio.release();
    InventoryItem* held = inventory->AddItem(item);
    ASSERT_NE(nullptr, held);
    inventory->SetQuickSlot(9, held);
    inventory->UseQuickSlot(9, 0, false);
    // Answer is not used in this test, so the count still starts from the zero of a new fixture.
    EXPECT_EQ(1, control.calls);
    EXPECT_EQ(held, inventory->FindItem(L"Radio"));
    EXPECT_EQ(1, held->GetCount());

    // A copy is a radio too.
    std::unique_ptr<InventoryItem> copy(held->Clone());
    EXPECT_NE(nullptr, dynamic_cast<RadioItem*>(copy.get()));
    EXPECT_EQ(ItemType_Radio, copy->GetItemType());
}
} // namespace
