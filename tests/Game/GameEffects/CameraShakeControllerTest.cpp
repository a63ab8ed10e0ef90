// Camera shakes of positional effects in a world with a player: the length of each frame's
// offset from the player's distance and the time left, the start delay, looping, and what
// happens without a player or without anybody to take the offsets.

#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Core/Math/Random.h"
#include "Core/WideFormat.h"
#include "Game/GameEffects/CameraShakeController.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/WorldPlayer.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The least player: it stays where it is put.
class ShakeTestPlayer : public TestObjectOf<PlainCreature>, public WorldPlayer
{
public:
    ShakeTestPlayer() : TestObjectOf<PlainCreature>(L"Player") {}

    GameObject* GetPlayerObject() override { return this; }
    const GameObject* GetPlayerObject() const override { return this; }
    bool IsHoldingRepairTool() const override { return false; }
    BlockGridObject* GetControlledShip() const override { return nullptr; }
    bool IsStandingOn(GameObjectId) const override { return false; }
    GameObjectId GetRiddenShipId() const override { return InvalidGameObjectId; }
    int32_t GetMovementState() const override { return 0; }
    bool IsTrackingAchievement() const override { return false; }
    void SetTrackingAchievement(bool) override {}
    const IntVector2& GetRememberedAreaCoords() const override { return m_coords; }
    void SetRememberedAreaCoords(const IntVector2& coords) override { m_coords = coords; }

private:
    IntVector2 m_coords;
};

// Stands in for the main game state's camera controller.
class OffsetRecorder : public GameView::OffsetTarget
{
public:
    void AddCameraOffset(const Vector3& offset) override { offsets.push_back(offset); }
    std::vector<Vector3> offsets;
};

// No offset in a frame.
constexpr float None = -1.0f;

class CameraShakeControllerTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeWorld();
        ActiveWorld::SetOverride(world);
        GameView::SetOffsetTarget(&recorder);
        RandomSeed(7);
    }
    void TearDown() override
    {
        GameView::ClearOffsetTarget(&recorder);
        ActiveWorld::SetOverride(nullptr);
        GameWorldTest::TearDown();
    }

    void AddPlayer(const Vector3& position)
    {
        ShakeTestPlayer* player = ENGINE_NEW ShakeTestPlayer();
        ASSERT_NE(nullptr, player);
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        player->Initialize(id, world, &position, 0.0f);
        ASSERT_TRUE(world->AddObject(player));
        ASSERT_EQ(1u, world->GetPlayers().size());
    }

    PositionalGameEffect* Shake(const std::string& name, const std::string& keys, const std::string& shake)
    {
        const std::string file = "../Data/GameEffects/" + name + ".lua";
        WriteData(file, "objectType = 'PositionalGameEffect'\nname = '" + name + "'\n" + keys +
                            "\ncameraShakes = { { " + shake + " } }\n");
        return Spawn<PositionalGameEffect>(NarrowToWide(file));
    }

    // The length of each frame's offset (None for a frame without one) over frames world
    // updates of dt; stops early once the effect has left the world.
    std::vector<float> Run(PositionalGameEffect* effect, int frames, float dt)
    {
        std::vector<float> lengths;
        const GameObjectId id = effect->GetId();
        for (int i = 0; i < frames && world->FindObjectById(id); ++i)
        {
            recorder.offsets.clear();
            world->Update(dt);
            EXPECT_LE(recorder.offsets.size(), 1u);
            lengths.push_back(recorder.offsets.empty() ? None : recorder.offsets[0].Length());
            if (!recorder.offsets.empty())
            {
                EXPECT_EQ(0.0f, recorder.offsets[0].z);
            }
        }
        return lengths;
    }

    OffsetRecorder recorder;
};
} // namespace

TEST_F(CameraShakeControllerTest, EachFrameShakesByDistanceAndTimeLeft)
{
    struct Case
    {
        const char* name;
        std::string keys;  // of the effect
        std::string shake; // of its one camera shake
        float distance;    // of the player, along x
        std::vector<float> lengths;
        const char* message;
    };
    // Four frames of a quarter second each cover a shake of one second.
    const Case cases[] = {
        {"equal ranges give full strength at any distance", "", "duration = 1, minRange = 5, maxRange = 5", 100.0f,
         {1, 1, 1, 1}, nullptr},
        {"by default the strength does not fade with time", "", "duration = 1", 0.5f, {0.5f, 0.5f, 0.5f, 0.5f},
         nullptr},
        {"no time floor fades from full to the least magnitude", "",
         "duration = 1, minTimeFalloff = 0, maxMagnitude = 2, minMagnitude = 0.5", 0.0f, {2, 1.625f, 1.25f, 0.875f},
         nullptr},
        {"beyond the far range only the least magnitude is left", "",
         "minRange = 4, maxRange = 40, minMagnitude = 0.2", 100.0f, {0.2f, 0.2f, 0.2f, 0.2f}, nullptr},
        {"a range floor keeps part of the strength far away", "", "maxRange = 10, minRangeFalloff = 0.25", 100.0f,
         {0.25f, 0.25f, 0.25f, 0.25f}, nullptr},
        {"the delay comes first", "", "timeBeforeStart = 0.5, duration = 0.5", 0.0f, {None, None, 1, 1}, nullptr},
        {"looping keeps the full time factor", "looping = true", "minTimeFalloff = 0", 0.0f, {1, 1, 1, 1, 1, 1},
         nullptr},
        {"looping never gets past a delay", "looping = true", "timeBeforeStart = 0.1", 0.0f,
         {None, None, None, None, None, None}, nullptr},
        {"a time floor above 1 is reported", "", "minTimeFalloff = 2", 0.0f, {2, 2, 2, 2},
         "Cannot clamp if the minimum value is greater than the maximum value"},
    };
    AddPlayer(Vector3());
    ShakeTestPlayer* player = dynamic_cast<ShakeTestPlayer*>(world->GetPlayers()[0]);
    ASSERT_NE(nullptr, player);
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearErrorLog();
        player->SetPosition(Vector3(c.distance, 0.0f, 0.0f));
        // A file of its own each: the world keeps what it has read.
        PositionalGameEffect* effect = Shake("Shake" + std::to_string(index++), c.keys, c.shake);
        ASSERT_NE(nullptr, effect) << ReadErrorLog();
        const GameObjectId id = effect->GetId();
        const std::vector<float> lengths = Run(effect, static_cast<int>(c.lengths.size()), 0.25f);
        ASSERT_EQ(c.lengths.size(), lengths.size());
        for (size_t i = 0; i < lengths.size(); ++i)
            EXPECT_NEAR(c.lengths[i], lengths[i], 1e-5f) << "frame " << i;
        if (c.message)
            EXPECT_LT(0, ErrorLogCount(c.message));
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
        // A shake that has run its time is finished and its effect gone; a looping one
        // stays until its owner ends it.
        const bool looping = c.keys.find("looping") != std::string::npos;
        EXPECT_EQ(looping, world->FindObjectById(id) != nullptr);
        if (looping)
            world->DestroyObject(effect);
        world->Update(0.0f);
    }
}

TEST_F(CameraShakeControllerTest, TheOffsetPointsAnyWayAndNothingShakesWithoutPlayerOrTarget)
{
    AddPlayer(Vector3());
    // Successive offsets of one shake point in different directions, in the plane.
    PositionalGameEffect* effect = Shake("Long", "", "duration = 10");
    ASSERT_NE(nullptr, effect);
    std::vector<Vector3> seen;
    for (int i = 0; i < 8; ++i)
    {
        recorder.offsets.clear();
        world->Update(0.1f);
        ASSERT_EQ(1u, recorder.offsets.size());
        seen.push_back(recorder.offsets[0]);
    }
    int turned = 0;
    for (size_t i = 1; i < seen.size(); ++i)
        if ((seen[i] - seen[i - 1]).Length() > 0.1f)
            ++turned;
    EXPECT_GE(turned, 4);
    world->DestroyObject(effect);
    world->Update(0.0f);

    // Without anybody to take the offsets the shake runs its time all the same.
    GameView::ClearOffsetTarget(&recorder);
    recorder.offsets.clear();
    EXPECT_FALSE(GameView::AddCameraOffset(Vector3(1.0f, 0.0f, 0.0f)));
    PositionalGameEffect* unseen = Shake("Short", "", "duration = 0.5");
    ASSERT_NE(nullptr, unseen);
    const GameObjectId unseenId = unseen->GetId();
    world->Update(0.25f);
    world->Update(0.25f);
    EXPECT_EQ(nullptr, world->FindObjectById(unseenId));
    EXPECT_TRUE(recorder.offsets.empty());

    // Without a player in the world nothing is shaken and no number is drawn.
    GameView::SetOffsetTarget(&recorder);
    world->DestroyObject(world->GetPlayers()[0]->GetPlayerObject());
    world->Update(0.0f);
    ASSERT_TRUE(world->GetPlayers().empty());
    PositionalGameEffect* alone = Shake("Alone", "", "duration = 10");
    ASSERT_NE(nullptr, alone);
    const uint64_t draws = RandomDrawCount();
    world->Update(0.1f);
    EXPECT_TRUE(recorder.offsets.empty());
    EXPECT_EQ(draws, RandomDrawCount());
    EXPECT_FALSE(alone->IsFinished());
}
