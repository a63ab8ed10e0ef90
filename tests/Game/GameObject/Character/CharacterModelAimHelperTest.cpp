// Aim frames: the angle of each pose of an aiming animation and the progress that points
// the pose at a target.

#include "../../../Render/Animation/AnimationTestSupport.h"

#include "Core/Math/MathUtils.h"
#include "Game/GameObject/Character/CharacterModelAimHelper.h"
#include "Render/Animation/Anim2DModel.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{

const float Degree = Pi / 180.0f;

// An aiming animation of five frames: the arm turned by the given angles in degrees,
// its shoulder at y = pivotY of the file.
std::string ArmFan(const float degrees[5], float pivotY)
{
    std::string xml = "<Animation duration=\"5\" frameRate=\"10\"><source>"
                      "<Frame index=\"0\" width=\"1\" height=\"0.2\"/></source>";
    for (int i = 0; i < 5; ++i)
        xml += "<Keyframe index=\"" + std::to_string(i) + "\" x=\"0\" y=\"" + std::to_string(pivotY) +
               "\" skewX=\"" + std::to_string(degrees[i]) + "\" skewY=\"" + std::to_string(degrees[i]) + "\"/>";
    return xml + "</Animation>";
}

class AimHelperTest : public AnimationFolderTest
{
protected:
    std::unique_ptr<Anim2DModel> MakeTorso(const float degrees[5], float pivotY)
    {
        WriteRootFile("Data/Animations/Aimer/Aimer.lua",
                      "scale = {1, 1}\n"
                      "Segments = {\"Torso\", \"R_arm\"}\n"
                      "Animations = { Pistol_Aiming = {looping = false, segments = {\"Torso\", \"R_arm\"}} }\n");
        WriteAnimation("Aimer", "Pistol_Aiming", "Torso", ArmFan(degrees, 0.0f));
        WriteAnimation("Aimer", "Pistol_Aiming", "R_arm", ArmFan(degrees, pivotY));
        std::unique_ptr<Anim2DModel> model(new Anim2DModel(L"../Data/Animations/Aimer/Aimer.lua", nullptr));
        for (const wchar_t* segment : {L"Torso", L"R_arm"})
            model->SetSegment(segment, Folder("Aimer"));
        return model;
    }
};

Vector3 AtAngle(float degrees, float length = 10.0f)
{
    return Vector3(std::cos(degrees * Degree) * length, std::sin(degrees * Degree) * length, 0.0f);
}
} // namespace

TEST_F(AimHelperTest, EvenlySpacedFramesWithoutTheAimSegment)
{
    const float flat[5] = {0, 0, 0, 0, 0};
    std::unique_ptr<Anim2DModel> torso = MakeTorso(flat, 0.0f);
    CharacterModelAimHelper aim(torso.get(), L"Pistol_Aiming", L"Gun", false);
    ASSERT_EQ(5u, aim.GetFrames().size());
    const float expected[5] = {90, 54, 18, -18, -54};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(expected[i] * Degree, aim.GetFrames()[i].angle, 1e-5f) << i;

    struct Case
    {
        float targetDegrees;
        float progress;
    };
    const Case cases[] = {
        {0.0f, 0.625f},  // halfway between frames 2 and 3: (3 - 0.5) / 4
        {54.0f, 0.25f},  // exactly on frame 1
        {72.0f, 0.125f}, // halfway between frames 0 and 1
        {100.0f, 0.0f},  // above the first pose
        {90.0f, 0.0f},   // on the first pose
        {-60.0f, 1.0f},  // below the last pose
        {-170.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.progress, aim.GetProgress(AtAngle(c.targetDegrees)), 1e-4f) << c.targetDegrees;
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(AimHelperTest, FramesTakeTheAimSegmentsDirectionAndMirroringNegatesThem)
{
    const float fan[5] = {60, 30, 0, -30, -60};
    std::unique_ptr<Anim2DModel> torso = MakeTorso(fan, 0.0f);
    CharacterModelAimHelper aim(torso.get(), L"Pistol_Aiming", L"R_arm", false);
    CharacterModelAimHelper mirrored(torso.get(), L"Pistol_Aiming", L"R_arm", true);
    ASSERT_EQ(5u, aim.GetFrames().size());
    ASSERT_EQ(5u, mirrored.GetFrames().size());
    // The fan's direction is the skew's sense; either way the angles are 30 degrees apart
    // and the mirrored ones are their negatives.
    const float first = aim.GetFrames()[0].angle;
    ASSERT_NEAR(60.0f * Degree, std::fabs(first), 1e-3f);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(first * (1.0f - 0.5f * i), aim.GetFrames()[i].angle, 1e-3f) << i;
        EXPECT_NEAR(-aim.GetFrames()[i].angle, mirrored.GetFrames()[i].angle, 1e-6f) << i;
    }
    // Whichever of the two runs from up to down aims: straight ahead is the middle pose.
    const CharacterModelAimHelper& downward = first > 0.0f ? aim : mirrored;
    EXPECT_NEAR(0.5f, downward.GetProgress(AtAngle(0.0f)), 1e-3f);
    EXPECT_NEAR(0.25f, downward.GetProgress(AtAngle(30.0f)), 1e-3f);
    EXPECT_NEAR(0.875f, downward.GetProgress(AtAngle(-45.0f)), 1e-3f);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(AimHelperTest, ATargetWithinTheArmsReachCountsAsOnIt)
{
    const float flat[5] = {0, 0, 0, 0, 0};
    // Animation files count y downwards: the shoulder is one unit up.
    std::unique_ptr<Anim2DModel> torso = MakeTorso(flat, -1.0f);
    CharacterModelAimHelper aim(torso.get(), L"Pistol_Aiming", L"R_arm", false);
    ASSERT_EQ(5u, aim.GetFrames().size());
    EXPECT_NEAR(1.0f, aim.GetFrames()[0].pivot.y, 1e-5f);
    // Seen from the shoulder at (0, 1): a far target straight right is at 0; a target
    // beside the shoulder is stretched to the pivot's length and keeps its direction.
    EXPECT_NEAR(0.0f, aim.GetAngleDelta(0, Vector3(10.0f, 1.0f, 0.0f)), 1e-5f);
    EXPECT_NEAR(-Pi / 2.0f, aim.GetAngleDelta(0, Vector3(0.0f, 1.5f, 0.0f)), 1e-5f);
    EXPECT_NEAR(Pi / 4.0f, aim.GetAngleDelta(0, Vector3(0.2f, 0.8f, 0.0f)), 1e-5f);
}

TEST_F(AimHelperTest, MissingTorsoOrFramesAnswerZeroAndReport)
{
    CharacterModelAimHelper none(nullptr, L"Pistol_Aiming", L"R_arm", false);
    EXPECT_TRUE(none.GetFrames().empty());
    EXPECT_TRUE(ErrorLogHas("Anim2DModel is NULL in CharacterModelAimHelper"));
    EXPECT_EQ(0.0f, none.GetAngleDelta(0, Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(ErrorLogHas("Accessing frame index out of bounds when looking up aiming info."));
    // Too few frames: reported once in the program's run, always 0.
    EXPECT_EQ(0.0f, none.GetProgress(Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(0.0f, none.GetProgress(Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_LE(ErrorLogCount("CharacterModelAimHelper has 0 frames.  Cannot determine the animation progress required."),
              1);
}

TEST_F(AimHelperTest, TheProgressIsExactlyTheFrameByFrameSearchsAnswer)
{
    // The frames settle most poses without their exact delta; the answer must still be
    // the one the literal search over every frame's delta gives, to the bit. A fan whose
    // image sits off the segment's origin (so every frame's pivot differs), one that turns
    // back on itself, and the mirrored fan.
    WriteRootFile("Data/Animations/Aimer/Aimer.lua",
                  "scale = {1, 1}\n"
                  "Segments = {\"Torso\", \"R_arm\"}\n"
                  "Animations = { Pistol_Aiming = {looping = false, segments = {\"Torso\", \"R_arm\"}},\n"
                  "               Knife_Aiming = {looping = false, segments = {\"Torso\", \"R_arm\"}} }\n");
    auto fan = [](const std::vector<float>& degrees) {
        std::string xml = "<Animation duration=\"" + std::to_string(degrees.size()) +
                          "\" frameRate=\"12\"><source><Frame index=\"0\" x=\"0.435\" y=\"0\" width=\"0.87\" "
                          "height=\"0.285\"/></source>";
        for (size_t i = 0; i < degrees.size(); ++i)
            xml += "<Keyframe index=\"" + std::to_string(i) + "\" frame=\"0\" x=\"0\" y=\"-0.7\" skewX=\"" +
                   std::to_string(degrees[i]) + "\" skewY=\"" + std::to_string(degrees[i]) + "\"/>";
        return xml + "</Animation>";
    };
    const std::vector<float> down = {-90, -67.5f, -45, -22.5f, 0, 22.5f, 45, 67.5f, 90};
    const std::vector<float> wavering = {-80, -20, -50, 10, 0, 60, 170, -170, 30};
    for (const char* segment : {"Torso", "R_arm"})
    {
        WriteAnimation("Aimer", "Pistol_Aiming", segment, fan(down));
        WriteAnimation("Aimer", "Knife_Aiming", segment, fan(wavering));
    }
    std::unique_ptr<Anim2DModel> torso(new Anim2DModel(L"../Data/Animations/Aimer/Aimer.lua", nullptr));
    for (const wchar_t* segment : {L"Torso", L"R_arm"})
        torso->SetSegment(segment, Folder("Aimer"));
    const CharacterModelAimHelper helpers[] = {
        CharacterModelAimHelper(torso.get(), L"Pistol_Aiming", L"R_arm", false),
        CharacterModelAimHelper(torso.get(), L"Pistol_Aiming", L"R_arm", true),
        CharacterModelAimHelper(torso.get(), L"Knife_Aiming", L"R_arm", false),
    };

    auto literal = [](const CharacterModelAimHelper& aim, const Vector3& target) {
        const int32_t count = static_cast<int32_t>(aim.GetFrames().size());
        float previous = aim.GetAngleDelta(0, target);
        if (previous <= 0.0f)
            return 0.0f;
        for (int32_t i = 1; i < count; ++i)
        {
            const float delta = aim.GetAngleDelta(i, target);
            if (delta <= 0.0f)
            {
                const float t = previous != delta ? (0.0f - delta) / (previous - delta) : 0.0f;
                return (static_cast<float>(i) - t) / static_cast<float>(count - 1);
            }
            previous = delta;
        }
        return 1.0f;
    };

    // Targets all round at distances inside and outside the reach, the frames' own
    // directions seen from their pivots, the axes with either zero, and what is not finite.
    std::vector<Vector3> targets;
    for (float length : {0.05f, 0.5f, 0.75f, 1.0f, 10.0f, 1e5f})
        for (int step = 0; step < 2000; ++step)
            targets.push_back(AtAngle(static_cast<float>(step) * 0.18f - 180.0f, length));
    for (const CharacterModelAimHelper& aim : helpers)
        for (const AimFrame& frame : aim.GetFrames())
            for (float length : {0.3f, 3.0f})
                targets.push_back(Vector3(std::cos(frame.angle) * length, frame.pivot.y + std::sin(frame.angle) * length,
                                          0.0f));
    for (float x : {-1.0f, -0.0f, 0.0f, 1.0f})
        for (float y : {-1.0f, -0.0f, 0.0f, 1.0f, 0.7f})
            targets.push_back(Vector3(x, y, 0.0f));
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vector3& odd : {Vector3(inf, 1.0f, 0.0f), Vector3(-inf, -inf, 0.0f), Vector3(nan, 0.0f, 0.0f),
                               Vector3(1.0f, nan, 0.0f), Vector3(3e38f, -3e38f, 0.0f), Vector3(1e-40f, -1e-41f, 0.0f)})
        targets.push_back(odd);

    int checked = 0;
    for (size_t h = 0; h < sizeof(helpers) / sizeof(helpers[0]); ++h)
    {
        ASSERT_EQ(9u, helpers[h].GetFrames().size());
        for (const Vector3& target : targets)
        {
            const float expected = literal(helpers[h], target);
            const float actual = helpers[h].GetProgress(target);
            ASSERT_EQ(0, std::memcmp(&expected, &actual, sizeof(float)))
                << h << ": (" << target.x << ", " << target.y << ") " << expected << " vs " << actual;
            ++checked;
        }
    }
    EXPECT_GT(checked, 36000);
    EXPECT_TRUE(ErrorLogMessages().empty());
}
