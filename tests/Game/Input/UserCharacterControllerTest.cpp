// The player's controller: the use prompt for each kind of object and the keys on it, the
// reach, jump and drop-through on a real platform, the quick slots' double press and the
// closest-object search among placeables.

#include "../../Support/CharacterWorldFixture.h"
#include "../../Support/GameObjectTestSupport.h"
#include "ScriptedInput.h"
#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/InteractiveObject.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"
#include "Game/Input/UserCharacterController.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Quest/QuestManager.h"

#include <memory>
#include <string>

namespace
{
// A usable object (a workbench, an engine) at a position of its own.
class TestUsable : public TestObjectOf<SerializeObject>, public InteractiveObject
{
public:
    TestUsable() : TestObjectOf<SerializeObject>(L"Usable") {}
    bool CanInteract() const override { return interactable; }
    bool CanBeExamined() const override { return examinable; }
    void StartInteraction(GameObject* interactor) override
    {
        ++uses;
        InteractiveObject::StartInteraction(interactor);
    }
    void Examine(GameObject*) override { ++examined; }

    bool interactable = true;
    bool examinable = false;
    int uses = 0;
    int examined = 0;
};

// A character the player may talk to.
class TalkingCharacter : public Character, public InteractiveObject
{
public:
    TalkingCharacter() : Character(L"Talker") {}
    Vector3 GetPosition() const override { return position; }
    void StartInteraction(GameObject* interactor) override
    {
        ++talks;
        InteractiveObject::StartInteraction(interactor);
    }
    Vector3 position;
    int talks = 0;
};

// A ship component of a set need, grant and obstruction, willing to be used.
class TestPowered : public PoweredShipComponent
{
public:
    TestPowered(float required, float received, float obstruction)
        : PoweredShipComponent(L"Powered", ShipComponent_Grinder), m_required(required), m_obstruction(obstruction)
    {
        SetPowerReceived(received);
    }
    GameObject* Clone() const override { return nullptr; }
    float GetRequiredPower() const override { return m_required; }
    float GetObstruction() const override { return m_obstruction; }
    bool CanInteract() const override { return true; }

private:
    float m_required;
    float m_obstruction;
};

typedef TestObjectOf<MoneyPickupObject> TestPickup;

class UserCharacterControllerTest : public CharacterWorldTest
{
protected:
    // A controller on the scripted input, made the character's.
    UserCharacterController* ControlWithInput(Character* character)
    {
        UserCharacterController* controller = ENGINE_NEW UserCharacterController();
        EXPECT_NE(nullptr, controller);
        if (!controller)
            return nullptr;
        controller->SetInput(&input);
        character->SetController(controller);
        return controller;
    }

    ScriptedInput input;
};

// ---------------------------------------------------------------------------------------
// The prompt

TEST_F(UserCharacterControllerTest, ThePromptSaysWhatTheKeysDoForEachKindOfObject)
{
    Character player(L"Player"); // at the origin, no body
    UserCharacterController* controller = ControlWithInput(&player);
    ASSERT_NE(nullptr, controller);
    WriteText("Pickup.lua", "objectType = \"MoneyPickupObject\"\n");
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile(WidePath("Pickup.lua").c_str()));
    ScriptTableAccessor table;
    table.InitFromGlobals(space);

    struct Case
    {
        const char* what;
        std::function<GameObject*()> make;
        bool shown;
        std::wstring text;
    };
    std::vector<std::unique_ptr<GameObject>> objects;
    auto usable = [&](float x, bool interactable, bool examinable) {
        TestUsable* object = ENGINE_NEW TestUsable();
        object->SetPosition(Vector3(x, 0.0f, 0.0f));
        object->interactable = interactable;
        object->examinable = examinable;
        return object;
    };
    auto pickup = [&](float x) {
        TestPickup* object = ENGINE_NEW TestPickup(table);
        object->SetPosition(Vector3(x, 0.0f, 0.0f));
        return object;
    };
    auto talker = [&](float x, bool dead) {
        TalkingCharacter* object = ENGINE_NEW TalkingCharacter();
        object->position = Vector3(x, 0.0f, 0.0f);
        if (dead)
            object->SetMovementState(CharacterState_Dead);
        return object;
    };
    auto powered = [&](float required, float received, float obstruction) {
        TestPowered* object = ENGINE_NEW TestPowered(required, received, obstruction);
        object->SetPosition(Vector3(3.0f, 0.0f, 0.0f));
        return object;
    };
    const Case cases[] = {
        {"workbench in reach", [&] { return usable(3.0f, true, false); }, true, L"Press 'E' to use"},
        {"workbench at 10 is out of reach", [&] { return usable(10.0f, true, false); }, false, L""},
        {"workbench that refuses", [&] { return usable(3.0f, false, false); }, false, L""},
        {"examinable in reach", [&] { return usable(3.0f, true, true); }, true, L"Press 'E' to use\nPress 'X' to examine"},
        {"examinable out of reach", [&] { return usable(30.0f, true, true); }, true, L"Press 'X' to examine"},
        {"pickup in reach", [&] { return pickup(9.99f); }, true, L"$0\nPress 'E' to pick up"},
        {"pickup at 10 is out of reach", [&] { return pickup(10.0f); }, false, L""},
        {"character", [&] { return talker(2.0f, false); }, true, L"Press 'E' to talk"},
        {"dying character", [&] { return talker(2.0f, true); }, false, L""},
        // A ship component tells its power before the keys.
        {"fully powered part", [&] { return powered(10.0f, 10.0f, 0.0f); }, true, L"Press 'E' to use"},
        {"part that needs nothing", [&] { return powered(0.0f, 0.0f, 0.0f); }, true, L"Press 'E' to use"},
        {"part at half power", [&] { return powered(10.0f, 5.0f, 0.0f); }, true,
         L"Power: 50% (UnderPowered)\nPress 'E' to use"},
        {"part without power", [&] { return powered(10.0f, 0.0f, 0.0f); }, true,
         L"Power: 0% (No Power)\nPress 'E' to use"},
        {"blocked part at full power", [&] { return powered(10.0f, 10.0f, 0.5f); }, true,
         L"Obstructed\nPress 'E' to use"},
        {"blocked part short of power", [&] { return powered(10.0f, 2.5f, 0.5f); }, true,
         L"Power: 25% (Obstructed)\nPress 'E' to use"},
    };
    ClearErrorLog();
    for (const Case& c : cases)
    {
        objects.emplace_back(c.make());
        GameObject* object = objects.back().get();
        controller->Update(0.0f); // hides the prompt of the case before
        EXPECT_FALSE(controller->IsPromptVisible());
        const bool answered = controller->UpdateInteractionPrompt(object, nullptr, Vector3(1.0f, 2.0f, 0.0f));
        EXPECT_EQ(c.shown, answered) << c.what;
        EXPECT_EQ(c.shown, controller->IsPromptVisible()) << c.what;
        if (c.shown)
        {
            EXPECT_EQ(c.text, controller->GetPromptString()) << c.what;
        }
    }

    // A page that disables the controller takes the prompt away with it.
    ASSERT_TRUE(controller->UpdateInteractionPrompt(objects.front().get(), nullptr, Vector3(1.0f, 2.0f, 0.0f)));
    controller->SetEnabled(false);
    controller->Update(0.0f);
    EXPECT_FALSE(controller->IsPromptVisible());
    controller->SetEnabled(true);

    // Something else in the way hides an object that is in reach.
    TestUsable* hidden = usable(3.0f, true, false);
    objects.emplace_back(hidden);
    TestUsable* wall = usable(1.0f, true, false);
    objects.emplace_back(wall);
    EXPECT_FALSE(controller->UpdateInteractionPrompt(hidden, wall, Vector3()));
    EXPECT_TRUE(controller->UpdateInteractionPrompt(hidden, hidden, Vector3()));
    // (The pickups' file names no object of the game: its missing strings are reported.)
    EXPECT_EQ(ErrorLogCount("Error getting string"), static_cast<int>(ErrorLogMessages().size())) << ReadErrorLog();
}

TEST_F(UserCharacterControllerTest, TheInteractionKeysUseExamineAndIgnoreTheDead)
{
    Character player(L"Player");
    UserCharacterController* controller = ControlWithInput(&player);
    ASSERT_NE(nullptr, controller);
    TestUsable engine;
    engine.SetPosition(Vector3(2.0f, 0.0f, 0.0f));
    engine.examinable = true;
    TalkingCharacter alive;
    alive.position = Vector3(1.0f, 0.0f, 0.0f);
    TalkingCharacter dead;
    dead.position = Vector3(1.0f, 0.0f, 0.0f);
    dead.SetMovementState(CharacterState_Dead);

    input.Hold(GameAction_Interact, true);
    EXPECT_TRUE(controller->UpdateInteractionPrompt(&engine, nullptr, Vector3()));
    EXPECT_EQ(1, engine.uses);
    EXPECT_EQ(&player, engine.GetInteractor().object);
    EXPECT_TRUE(controller->UpdateInteractionPrompt(&alive, nullptr, Vector3()));
    EXPECT_EQ(1, alive.talks);
    EXPECT_FALSE(controller->UpdateInteractionPrompt(&dead, nullptr, Vector3()));
    EXPECT_EQ(0, dead.talks);

    // Examining takes the examine key without the interaction key.
    input.Hold(GameAction_Interact, false);
    input.Hold(GameAction_Examine, true);
    EXPECT_TRUE(controller->UpdateInteractionPrompt(&engine, nullptr, Vector3()));
    EXPECT_EQ(1, engine.uses);
    EXPECT_EQ(1, engine.examined);
}

TEST_F(UserCharacterControllerTest, OnlyThePlayerCharacterKeepsThePlacementBlockedFlag)
{
    Character other(L"Other");
    other.SetPlacementBlocked(true);
    EXPECT_FALSE(other.IsPlacementBlocked());
    PlayerCharacter player(L"Player");
    EXPECT_FALSE(player.IsPlacementBlocked());
    player.SetPlacementBlocked(true);
    EXPECT_TRUE(player.IsPlacementBlocked());
    player.SetPlacementBlocked(false);
    EXPECT_FALSE(player.IsPlacementBlocked());
}

// ---------------------------------------------------------------------------------------
// Movement on a real platform

TEST_F(UserCharacterControllerTest, JumpIsPressedOnceAndDownWithJumpDropsThroughUntilSolidGround)
{
    // A wooden platform row two cells above the stone floor.
    BlockGridObject* island = MakeIsland({"........",
                                          "........",
                                          "........",
                                          "..====..",
                                          "........",
                                          "........",
                                          "########"},
                                         Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* character = SpawnCharacter(CellTop(island, 3, 3));
    ASSERT_NE(nullptr, character);
    UserCharacterController* controller = ControlWithInput(character);
    ASSERT_NE(nullptr, controller);
    // The character's update runs the controller, after the physics step has told whether a
    // platform carries the character.
    auto onPlatform = [&] { return character->WasOnPlatform() && character->IsGrounded(); };
    ASSERT_TRUE(FramesUntil(120, onPlatform));

    // Held jump: pressed in the first frame only.
    input.Hold(GameAction_JumpHeld, true);
    Frames(1);
    EXPECT_TRUE(controller->GetJumpPressed());
    EXPECT_TRUE(controller->GetJumpHeld());
    Frames(1);
    EXPECT_FALSE(controller->GetJumpPressed());
    EXPECT_TRUE(controller->GetJumpHeld());
    input.Hold(GameAction_JumpHeld, false);
    Frames(1);
    EXPECT_FALSE(controller->GetJumpHeld());
    ASSERT_TRUE(FramesUntil(240, onPlatform));

    // Down with jump never jumps: it asks to drop through, and the request stays while the
    // character falls, until it stands on the stone.
    const float platformTop = Feet(character);
    input.Hold(GameAction_MoveDown, true);
    input.Hold(GameAction_JumpHeld, true);
    Frames(1);
    EXPECT_TRUE(controller->GetDropThroughRequest());
    EXPECT_FALSE(controller->GetJumpPressed());
    EXPECT_FALSE(controller->GetJumpHeld());
    input.Hold(GameAction_MoveDown, false);
    input.Hold(GameAction_JumpHeld, false);
    bool heldInThePlatform = false;
    ASSERT_TRUE(FramesUntil(240, [&] {
        if (Feet(character) < platformTop - 0.3f && controller->GetDropThroughRequest())
            heldInThePlatform = true;
        return character->IsStandingOnSolid() && character->IsGrounded();
    }));
    EXPECT_TRUE(heldInThePlatform);
    EXPECT_LT(Feet(character), platformTop - 2.0f);
    Frames(2);
    EXPECT_FALSE(controller->GetDropThroughRequest());

    // On solid ground down with jump asks nothing, and does not jump either.
    input.Hold(GameAction_MoveDown, true);
    input.Hold(GameAction_JumpHeld, true);
    Frames(1);
    EXPECT_FALSE(controller->GetDropThroughRequest());
    EXPECT_FALSE(controller->GetJumpPressed());
}

TEST_F(UserCharacterControllerTest, ADisabledControllerLeavesItsCommandsAsTheyWere)
{
    Character player(L"Player");
    UserCharacterController* controller = ControlWithInput(&player);
    ASSERT_NE(nullptr, controller);
    input.Hold(GameAction_MoveLeft, true);
    input.Hold(GameAction_ClimbUp, true);
    controller->Update(Dt);
    EXPECT_EQ(-1.0f, controller->GetMoveInput().x);
    EXPECT_EQ(1.0f, controller->GetClimbInput().y);
    controller->SetEnabled(false);
    input.ReleaseAll();
    input.Hold(GameAction_MoveRight, true);
    controller->Update(Dt);
    EXPECT_EQ(-1.0f, controller->GetMoveInput().x);
    EXPECT_EQ(1.0f, controller->GetClimbInput().y);
}

// ---------------------------------------------------------------------------------------
// Quick slots

TEST_F(UserCharacterControllerTest, AQuickSlotPressedAgainWithinTheWindowToggles)
{
    Character player(L"Player");
    UserCharacterController* controller = ControlWithInput(&player);
    ASSERT_NE(nullptr, controller);

    // The first press opens the window for that slot; another slot starts its own.
    controller->UseQuickSlot(2);
    EXPECT_EQ(2, controller->GetLastQuickSlot());
    EXPECT_FLOAT_EQ(UserCharacterController::QuickSlotDoublePressTime, controller->GetQuickSlotTimer());
    controller->UseQuickSlot(3);
    EXPECT_EQ(3, controller->GetLastQuickSlot());
    // The same (empty) slot again within the window toggles and closes the window.
    controller->Update(0.2f);
    input.Hold(GameAction_QuickSlot1 + 3, true);
    controller->Update(Dt);
    EXPECT_EQ(-1, controller->GetLastQuickSlot());
    EXPECT_EQ(0.0f, controller->GetQuickSlotTimer());
    input.Hold(GameAction_QuickSlot1 + 3, false);

    // Once the window has run out a press is a first press again.
    controller->UseQuickSlot(3);
    for (int i = 0; i < 30; ++i)
        controller->Update(Dt);
    EXPECT_EQ(-1, controller->GetLastQuickSlot());
    controller->UseQuickSlot(3);
    EXPECT_EQ(3, controller->GetLastQuickSlot());

    // In a tutorial section the second press uses the slot again instead.
    QuestManager::Create();
    QuestManager* quests = QuestManager::GetInstance();
    WriteText("Timeline.lua", "NarrativeTimeline = {\n  { name = 'Tutorial', shouldRestartToTown = false, "
                              "allowFallingOutOfArea = true, isInTutorial = true },\n}\n");
    quests->LoadNarrativeTimeline(WidePath("Timeline.lua").c_str());
    quests->StartNarrativeSection(L"Tutorial");
    EXPECT_TRUE(quests->IsInTutorial());
    controller->UseQuickSlot(3);
    EXPECT_EQ(3, controller->GetLastQuickSlot());
    EXPECT_FLOAT_EQ(UserCharacterController::QuickSlotDoublePressTime, controller->GetQuickSlotTimer());
    QuestManager::Destroy();
}

// ---------------------------------------------------------------------------------------
// The closest-object search

TEST_F(UserCharacterControllerTest, TheSearchTriesEachPlaceableOnceAndPicksWhatTheLiteralSearchPicks)
{
    // The player (a character without a body, at the origin) looks down on a stone row
    // with the placeables on it.
    BlockGridObject* island = MakeIsland({"..........", "..........", "##########"}, Vector3(-4.0f, -6.5f, 0.0f));
    ASSERT_NE(nullptr, island);
    auto place = [&](int x, int width, bool interactive) {
        const std::string file = "name = \"Box\"\ninteractive = " + std::string(interactive ? "true" : "false") +
                                 "\nnumCellsX = " + std::to_string(width) + "\nnumCellsY = " + std::to_string(width) +
                                 "\nplacementMap = \"" + std::string(static_cast<size_t>(width * width), width > 1 ? '3' : '1') +
                                 "\"\n";
        ScriptSpace space;
        EXPECT_EQ(0, space.RunString(file.c_str()));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        PlaceableObject* object = ENGINE_NEW PlaceableObject(table);
        object->Initialize(gameWorld->GetNextId(), gameWorld, nullptr, 0.0f);
        gameWorld->SetNextId(gameWorld->GetNextId() + 1);
        object->PlaceOnGrid(IntVector2(x, 1), Vector2(0.0f, 1.0f), island, 0.0f, false);
        EXPECT_NE(nullptr, object->GetGrid());
        return object;
    };
    // Without sprites a placeable has no box: its position stands for it.
    PlaceableObject* side = place(1, 1, true);   // at (-2.5, -5)
    PlaceableObject* middle = place(3, 2, true); // at (-0.5, -5): the nearest
    PlaceableObject* far = place(7, 1, true);    // at (3.5, -5)
    PlaceableObject* inert = place(5, 2, false); // not usable
    ASSERT_TRUE(side && middle && far && inert);
    Character player(L"Player");
    UserCharacterController* controller = ControlWithInput(&player);
    ASSERT_NE(nullptr, controller);

    struct Result
    {
        GameObject* best;
        uint64_t rays;
    };
    auto search = [&](bool once) {
        controller->SetTryPlaceablesOncePerSearch(once);
        const uint64_t before = manager->GetRayCastCount();
        EXPECT_TRUE(controller->RunClosestObjectSearch());
        return Result{controller->GetSearchBest(), manager->GetRayCastCount() - before};
    };
    const Result literal = search(false);
    const Result once = search(true);
    EXPECT_EQ(middle, literal.best);
    EXPECT_EQ(middle, once.best);
    EXPECT_TRUE(controller->IsPromptVisible());
    EXPECT_EQ(L"Press 'E' to use", controller->GetPromptString());
    // The other cells of the 2 x 2 placeables and the unusable one cost no rays.
    EXPECT_LT(once.rays, literal.rays);

    // Without the nearest the next nearest wins, in both searches alike.
    middle->SetHealthState(1);
    EXPECT_FALSE(middle->CanInteract());
    EXPECT_EQ(side, search(false).best);
    EXPECT_EQ(side, search(true).best);
}
} // namespace
