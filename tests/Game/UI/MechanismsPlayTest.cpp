// The East island ruin's plate and hole trap in the running program, at 60 frames a
// second: a new game's player goes over to the east island, walks west onto the hole
// trap, which blasts the ground away and drags the player into the hole before it takes
// itself apart; the pressure plate stays down while the player stands on it. A picture of
// the pressed plate is left in the build's "Testing" folder.

#include "MenuProgramFixture.h"

#include "Box2D/Box2DController.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/Kinds/HoleTrap.h"
#include "Game/GameObject/Placeable/Kinds/PressurePlate.h"

#include <algorithm>
#include <type_traits>

namespace
{
class MechanismsPlayTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        Frames(60);
        WorldMap* map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
        ASSERT_TRUE(RunUntil(
            [&] {
                player = play->GetPlayerCharacter();
                return InPlay() && map->GetCurrentCoords() == east && player && player->GetPosition().x > 0.0f;
            },
            900))
            << "the player walked over to the east island";
        Platform::Test::PushKey(window->GetHandle(), "d", false);
        Frames(30);
        area = world->GetCurrentArea();
        ASSERT_NE(nullptr, area);
        // Frames as short as the game's at 60 Hz, so that a walk takes as many frames as
        // in play.
        EngineTimer::GetInstance()->SetMaxDelta(1.0f / 60.0f);
    }

    // The first placeable of the type in the current area, or null.
    template <typename T> T* Find() const
    {
        for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
            if (T* found = dynamic_cast<T*>(placeable))
                if (!dynamic_cast<HoleTrap*>(placeable) || std::is_same<T, HoleTrap>::value)
                    return found;
        return nullptr;
    }
    bool InArea(const PlaceableObject* placeable) const
    {
        const Vector<PlaceableObject*>& all = area->GetPlaceableSlots().GetSlots();
        return std::find(all.begin(), all.end(), placeable) != all.end();
    }
    // The middle of the foot of the plate's sensor (its first fixture), on the floor it
    // lies on.
    static Vector3 SensorFoot(PressurePlate& plate)
    {
        const AABB box = plate.GetPhysicsController()->GetFixtureBounds(0);
        return Vector3((box.min.x + box.max.x) * 0.5f, box.min.y, 0.0f);
    }

    WorldArea* area = nullptr;
};
} // namespace

TEST_F(MechanismsPlayTest, TheHoleTrapDragsTheWalkingPlayerIntoItsHoleAndGoes)
{
    HoleTrap* trap = Find<HoleTrap>();
    ASSERT_NE(nullptr, trap);
    const IntVector2 corner = trap->GetBottomLeftCoords();
    const Vector3 sensor = SensorFoot(*trap);
    // On the valley floor east of the trap, then walking west onto it.
    player->SetPosition(Vector3(sensor.x + 5.0f, sensor.y + 0.05f, 0.0f));
    Frames(30);
    const float standingY = player->GetPosition().y;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    ASSERT_TRUE(RunUntil([&] { return trap->GetTrapState() == HoleTrap::Pulling; }, 120))
        << "the trap went off under the player at x " << player->GetPosition().x;
    Platform::Test::PushKey(window->GetHandle(), "a", false);
    // The ground under the trap and beside it is gone; the trap's own cells stay.
    for (int32_t x = corner.x - trap->GetExtendAmount(); x <= corner.x + 2 + trap->GetExtendAmount(); ++x)
    {
        EXPECT_EQ(ForegroundEmptyType, area->GetBlockInstance(IntVector2(x, corner.y)).GetForegroundType())
            << "cell " << x;
    }
    EXPECT_TRUE(trap->IsPressed()) << "the player is still on the trap as it goes off";
    float lowest = player->GetPosition().y;
    ASSERT_TRUE(RunUntil(
        [&] {
            lowest = std::min(lowest, player->GetPosition().y);
            return !InArea(trap);
        },
        120))
        << "the trap takes itself apart";
    Frames(10);
    lowest = std::min(lowest, player->GetPosition().y);
    EXPECT_LT(lowest, standingY - 1.5f) << "the player was dragged down into the hole";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(MechanismsPlayTest, ThePlateStaysDownWhileThePlayerStandsOnIt)
{
    PressurePlate* plate = Find<PressurePlate>();
    ASSERT_NE(nullptr, plate);
    const float upY = plate->GetSpriteOffset().y;
    const Vector3 sensor = SensorFoot(*plate);
    // Put there, and a short step so that its body wakes up on the plate.
    player->SetPosition(Vector3(sensor.x - 0.2f, sensor.y + 0.05f, 0.0f));
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    Frames(2);
    Platform::Test::PushKey(window->GetHandle(), "d", false);
    ASSERT_TRUE(RunUntil([&] { return plate->IsPressed(); }, 60)) << "the player landed on the plate";
    // Standing still on it for a second, and shuffling a little: it stays down.
    for (int frame = 0; frame < 60; ++frame)
    {
        Frame();
        ASSERT_TRUE(plate->IsPressed()) << "frame " << frame << ", the player at x " << player->GetPosition().x
                                        << ", the plate's sensor at x " << sensor.x;
    }
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    Frames(3);
    Platform::Test::PushKey(window->GetHandle(), "d", false);
    Frames(30);
    EXPECT_TRUE(plate->IsPressed());
    EXPECT_FLOAT_EQ(upY - plate->GetDepressAmount(), plate->GetSpriteOffset().y);
    probe->savePath = TestSupport::BuildDir() + "/Testing/PressedPlate.png";
    Frame();
    // Off it, the plate comes up.
    player->SetPosition(Vector3(sensor.x - 3.0f, sensor.y + 0.05f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return !plate->IsPressed(); }, 30));
    EXPECT_FLOAT_EQ(upY, plate->GetSpriteOffset().y);
    Frames(30);
    probe->savePath = TestSupport::BuildDir() + "/Testing/RaisedPlate.png";
    Frame();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
