// The command record every controller shares: its defaults, the per-frame reset and the
// copy a character's clone gets.

#include "GameObjectTestSupport.h"
#include "PassiveController.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterController.h"

#include <gtest/gtest.h>

namespace
{
using TestCharacter = TestObjectOf<Character>;

// Every command set away from its default.
void SetEverything(CharacterController& c)
{
    c.SetMoveInput(Vector2(-1.0f, 1.0f));
    c.SetAimTarget(Vector3(3.0f, 4.0f, 5.0f));
    c.SetClimbRequest(true);
    c.SetReleaseLadderRequest(true);
    c.SetClimbInput(Vector2(0.0f, -1.0f));
    c.SetLadderToFrontRequest(true);
    c.SetLadderToBackRequest(true);
    c.SetDropThroughRequest(true);
    c.SetJumpPressed(true);
    c.SetJumpHeld(true);
    c.SetDashLeftRequest(true);
    c.SetDashRightRequest(true);
    c.SetDashUpRequest(true);
    // WantsAction1 and WantsAction2 have no setter call here, yet both read true once this
    // function has run, so they follow from the commands set in this list.
    c.SetPrimaryActionHeld(true);
    c.SetSecondaryActionHeld(true);
    // False is the value away from the default here, because a new controller starts enabled.
    c.SetEnabled(false);
    c.SetAimingMode(AimPlatform);
    c.SetTargetDistance(7.5f);
    c.SetTargetObjectId(12);
    c.SetTargetPlaceableIndex(4);
    c.SetTargetCell(8, 9);
}

// Object id, placeable index and cell use -1 for no target, so 0 stays distinct from it. The
// target distance is not checked, because it survives a reset.
void ExpectNoTarget(const CharacterController& c)
{
    EXPECT_EQ(AimSolid, c.GetAimingMode());
    EXPECT_EQ(-1, c.GetTargetObjectId());
    EXPECT_EQ(-1, c.GetTargetPlaceableIndex());
    EXPECT_EQ(-1, c.GetTargetCellX());
    EXPECT_EQ(-1, c.GetTargetCellY());
}

// Holds for a new controller and for one just reset. Drop-through, the enabled flag and the target
// distance are left out because ResetCommands keeps them; each test checks those three itself,
// with the values it expects.
void ExpectFrameCommandsClear(const CharacterController& c)
{
    EXPECT_EQ(0.0f, c.GetMoveInput().x);
    EXPECT_EQ(0.0f, c.GetMoveInput().y);
    EXPECT_EQ(0.0f, c.GetAimTarget().x);
    EXPECT_EQ(0.0f, c.GetAimTarget().y);
    EXPECT_EQ(0.0f, c.GetAimTarget().z);
    EXPECT_EQ(0.0f, c.GetClimbInput().y);
    EXPECT_FALSE(c.GetClimbRequest());
    EXPECT_FALSE(c.GetReleaseLadderRequest());
    EXPECT_FALSE(c.GetLadderToFrontRequest());
    EXPECT_FALSE(c.GetLadderToBackRequest());
    EXPECT_FALSE(c.GetJumpPressed());
    EXPECT_FALSE(c.GetJumpHeld());
    EXPECT_FALSE(c.GetDashLeftRequest());
    EXPECT_FALSE(c.GetDashRightRequest());
    EXPECT_FALSE(c.GetDashUpRequest());
    EXPECT_FALSE(c.GetPrimaryActionHeld());
    EXPECT_FALSE(c.GetSecondaryActionHeld());
    EXPECT_FALSE(c.WantsAction1());
    EXPECT_FALSE(c.WantsAction2());
    ExpectNoTarget(c);
}
} // namespace

TEST(CharacterControllerTest, StartsEnabledWithNoCommandsAndNoTarget)
{
    PassiveController controller;
    EXPECT_EQ(nullptr, controller.GetCharacter());
    ExpectFrameCommandsClear(controller);
    EXPECT_FALSE(controller.GetDropThroughRequest());
    EXPECT_TRUE(controller.IsEnabled());
    EXPECT_EQ(0.0f, controller.GetTargetDistance());
}

TEST(CharacterControllerTest, ResetClearsTheFrameButKeepsDropThroughEnabledAndDistance)
{
    PassiveController controller;
    SetEverything(controller);
    // Both must be true before the reset, or finding them false afterwards would prove nothing.
    EXPECT_TRUE(controller.WantsAction1());
    EXPECT_TRUE(controller.WantsAction2());
    controller.ResetCommands();
    ExpectFrameCommandsClear(controller);
    // A drop-through request outlasts the reset, so it stays set until
    // SetDropThroughRequest(false) is called.
    EXPECT_TRUE(controller.GetDropThroughRequest());
    EXPECT_FALSE(controller.IsEnabled());
    EXPECT_EQ(7.5f, controller.GetTargetDistance());
}

TEST(CharacterControllerTest, ACopyTakesEveryCommandButNotTheOwner)
{
    // Declared before the controller, so both characters outlive it. The controller is on the
    // stack and is tied to its character with SetCharacter alone; SetController would make the
    // character its owner and delete it.
    TestCharacter first(L"First");
    TestCharacter second(L"Second");
    PassiveController controller;
    controller.SetCharacter(&first);
    SetEverything(controller);

    // The copy constructor leaves the owner null, while Clone binds the new controller to the
    // character it is given.
    const PassiveController copy(controller);
    EXPECT_EQ(nullptr, copy.GetCharacter());

    CharacterController* clone = controller.Clone(&second);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(&second, clone->GetCharacter());
    // Cloning must leave the source with its own character.
    EXPECT_EQ(&first, controller.GetCharacter());
    const CharacterController* copies[] = {&copy, clone};
    for (const CharacterController* c : copies)
    {
        EXPECT_EQ(-1.0f, c->GetMoveInput().x);
        EXPECT_EQ(1.0f, c->GetMoveInput().y);
        EXPECT_EQ(5.0f, c->GetAimTarget().z);
        EXPECT_EQ(-1.0f, c->GetClimbInput().y);
        // Drop-through belongs in this list: a copy takes it just as a reset keeps it.
        EXPECT_TRUE(c->GetClimbRequest() && c->GetReleaseLadderRequest() && c->GetLadderToFrontRequest() &&
                    c->GetLadderToBackRequest() && c->GetDropThroughRequest() && c->GetJumpPressed() &&
                    c->GetJumpHeld() && c->GetDashLeftRequest() && c->GetDashRightRequest() &&
                    c->GetDashUpRequest() && c->WantsAction1() && c->WantsAction2());
        EXPECT_FALSE(c->IsEnabled());
        EXPECT_EQ(AimPlatform, c->GetAimingMode());
        EXPECT_EQ(7.5f, c->GetTargetDistance());
        EXPECT_EQ(12, c->GetTargetObjectId());
        EXPECT_EQ(4, c->GetTargetPlaceableIndex());
        EXPECT_EQ(8, c->GetTargetCellX());
        EXPECT_EQ(9, c->GetTargetCellY());
    }
    // The clone was never handed to a character through SetController, so the test has to delete
    // it.
    delete clone;
}

TEST(CharacterControllerTest, TheCharacterOwnsItsControllerAndACopyGetsAClone)
{
    TestCharacter character(L"Owner");
    EXPECT_EQ(nullptr, character.GetController());
    // Without a controller the character answers with a zero vector, so callers need no null check
    // first.
    const Vector3 none = character.GetAimTarget();
    EXPECT_EQ(0.0f, none.x);
    EXPECT_EQ(0.0f, none.y);
    EXPECT_EQ(0.0f, none.z);

    // Allocated on the heap because the character deletes it.
    PassiveController* controller = ENGINE_NEW PassiveController();
    ASSERT_NE(nullptr, controller);
    controller->SetAimTarget(Vector3(1.0f, 2.0f, 0.0f));
    // Taking the controller also sets its back pointer and keeps commands given earlier: the aim
    // of (1, 2, 0) still reads y = 2 through the character.
    character.SetController(controller);
    EXPECT_EQ(&character, controller->GetCharacter());
    EXPECT_EQ(2.0f, character.GetAimTarget().y);

    // The copy's controller is its own; both are deleted with their characters.
    TestCharacter copy(character);
    ASSERT_NE(nullptr, copy.GetController());
    // A shared pointer here would be deleted twice, once by each character.
    EXPECT_NE(controller, copy.GetController());
    EXPECT_EQ(&copy, copy.GetController()->GetCharacter());
    EXPECT_EQ(2.0f, copy.GetAimTarget().y);
}
