// A ship component whose lever the operator's model takes over: the lever always comes
// back to the component, whoever let go and however.

#include "ShipWorldFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Ship/Components/InteractiveShipComponent.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

namespace
{
// Checks the hand-over of a ship component's lever between the component's own sprites and the
// segment overrides of the operator's model. The fixture writes a part file with a body and a
// lever, and builds from it a minimal concrete station that is initialised in the test world. Each
// test then starts an interaction, ends it, and looks at both sides of the hand-over as well as at
// the recorded interactor. The lever is found by name on both sides, so the name in the part file
// and the one in the helpers must stay the same.
class StandInStation : public InteractiveShipComponent
{
public:
    explicit StandInStation(ScriptTableAccessor& table) : InteractiveShipComponent(table, ShipComponent_Artillery) {}
    // The copy constructor is private, so code outside the class can copy a station only through
    // here.
    GameObject* Clone() const override { return ENGINE_NEW StandInStation(*this); }

private:
    StandInStation(const StandInStation& other) = default;
};

// Builds one entry for a part file's sprites table; the depth becomes the z of the offset, so
// 0.25f is written as 0.250000.
std::string SpriteText(const char* name, float depth)
{
    return std::string("{ name = \"") + name +
           "\", material = \"../Data/Materials/Placeable.lua\", texture = { fileName = "
           "\"../Data/Materials/Textures/Placeables/Placeable_engine.tga\", paramName = \"uColorMap\", "
           "useMipmapping = false }, width = 1, height = 1, offset = { 0, 0, " +
           std::to_string(depth) + " } }";
}
} // namespace

class InteractiveShipComponentTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the fixture is used.
        if (HasFatalFailure())
            return;
        // The lever's depth differs from the body's 0, so a lever put back at a default depth of 0
        // would be noticed.
        WriteText("Station.lua", ShipStandIns::PartFile("Station") + "anchorPosition = {0, 1, 0}\n" +
                                     "characterControlledSegment = \"Lever\"\nbaseAnimationPath = \"Arm/Base\"\n" +
                                     "segmentAnimationPath = \"Arm/Lever\"\nsprites = { " + SpriteText("Body", 0.0f) +
                                     ", " + SpriteText("Lever", 0.25f) + " }\n");
        ClearErrorLog();
    }

    // A station of the file that knows the world (the test keeps it).
    StandInStation* MakeStation(const char* file)
    {
        StandInStation* station = MakePart<StandInStation>(file);
        // Takes the world's next id and moves the counter on, so stations made one after another
        // get different ids: with 7 next, this one gets 7 and the counter becomes 8.
        const GameObjectId id = gameWorld->GetNextId();
        gameWorld->SetNextId(id + 1);
        const Vector3 position(0.0f, 0.0f, 0.0f);
        station->Initialize(id, gameWorld, &position, 0.0f);
        return station;
    }
    // Also false when the station has no sprites at all, so a test must see it true before the
    // interaction for a later false to mean anything.
    bool LeverOnStation(const StandInStation* station) const
    {
        return station->GetCurrentSprites() && station->GetCurrentSprites()->FindSprite(L"Lever");
    }
    // Also false for a character without a model, which is why the test asserts the first
    // operator's model beforehand.
    static bool ModelHoldsLever(const Character* character)
    {
        return character->GetModel() && character->GetModel()->GetSegmentOverrides().count(L"Lever") != 0;
    }
};

TEST_F(InteractiveShipComponentTest, TheLeverComesBackHoweverTheOperatorLetsGo)
{
    struct Case
    {
        const char* what;
        // 0: stop; 1: the operator leaves the world, then stop; 2: the station is uninitialised;
        // 3: a second character starts.
        int ending;
    };
    const Case cases[] = {
        {"stopped", 0},
        {"the operator is gone", 1},
        {"the station leaves the world", 2},
        {"a second operator", 3},
    };
    // Each case gets its own pair of characters 5 apart, and the pairs start 20 apart: -40 and
    // -35, then -20 and -15, and so on.
    float x = -40.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StandInStation* station = MakeStation("Station.lua");
        ASSERT_TRUE(LeverOnStation(station)) << ReadErrorLog();
        Character* first = SpawnCharacter(Vector3(x, 0.0f, 0.0f));
        Character* second = SpawnCharacter(Vector3(x + 5.0f, 0.0f, 0.0f));
        x += 20.0f;
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, first->GetModel());

        station->StartInteraction(first);
        EXPECT_FALSE(LeverOnStation(station));
        EXPECT_TRUE(station->IsSegmentHeld());
        EXPECT_TRUE(ModelHoldsLever(first));

        switch (c.ending)
        {
        case 0:
            station->StopInteraction();
            EXPECT_FALSE(ModelHoldsLever(first));
            break;
        case 1:
            gameWorld->DestroyObject(first);
            // The world runs on before the stop, so the station has to take its lever back without
            // the operator; the pointer to him is not used again.
            Frames(2);
            station->StopInteraction();
            break;
        case 2:
            // No stop is called in this case: uninitialising alone has to end the interaction and
            // take the lever off the model.
            station->Uninitialize();
            EXPECT_FALSE(ModelHoldsLever(first));
            break;
        case 3:
            // Started without a stop in between, so this one call must take the lever from the
            // first model and give it to the second.
            station->StartInteraction(second);
            EXPECT_FALSE(ModelHoldsLever(first));
            EXPECT_TRUE(ModelHoldsLever(second));
            station->StopInteraction();
            EXPECT_FALSE(ModelHoldsLever(second));
            break;
        }
        // These checks hold for every ending, so a new case must also leave the station without an
        // operator.
        EXPECT_TRUE(LeverOnStation(station));
        EXPECT_FALSE(station->IsSegmentHeld());
        EXPECT_EQ(nullptr, station->GetInteractor().object);
        // Back at its own depth.
        EXPECT_FLOAT_EQ(0.25f, Matrix44::GetTranslation(station->GetCurrentSprites()->GetSpriteOffset(L"Lever")).z);
        EXPECT_EQ(0, ErrorLogCount("Could not find sprite")) << ReadErrorLog();
    }
}

TEST_F(InteractiveShipComponentTest, WithoutASegmentNameTheModelIsLeftAlone)
{
    // No controlled segment is named here, so the interaction records its operator but must add no
    // override to his model.
    WriteText("Plain.lua", ShipStandIns::PartFile("Plain") +
                               "anchorPosition = {0, 1, 0}\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n");
    StandInStation* station = MakeStation("Plain.lua");
    Character* operatorCharacter = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, operatorCharacter);
    station->StartInteraction(operatorCharacter);
    EXPECT_EQ(operatorCharacter, station->GetInteractor().object);
    EXPECT_TRUE(operatorCharacter->GetModel()->GetSegmentOverrides().empty());
    station->StopInteraction();
    // Stopping resets both halves of the interactor, the id to -1 and the pointer to null.
    EXPECT_EQ(-1, station->GetInteractor().id);
    EXPECT_EQ(nullptr, station->GetInteractor().object);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}
