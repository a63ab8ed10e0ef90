// Reading segment animation files and sampling them at given times.

#include "TestSupport.h"

#include "Core/Math/MathUtils.h"
#include "Core/XML/XMLNode.h"
#include "Core/XML/XMLReader.h"
#include "Render/Animation/Anim2DModelSegmentAnimation.h"
#include "Render/Animation/Anim2DModelSegmentFrame.h"

#include <cmath>
#include <string>

namespace
{
const float Tolerance = 1e-4f;

// Parses a document and builds the animation from it; the caller releases it.
Anim2DModelSegmentAnimation* Parse(const std::string& xml)
{
    XMLNode* root = XMLReader::LoadFromMemory(xml.data(), static_cast<int32_t>(xml.size()), L"test.xml");
    // EXPECT_NE records a failure but does not stop, so a null root would still reach the
    // constructor; the null check further down keeps the release from going through that pointer.
    EXPECT_NE(root, nullptr);
    Anim2DModelSegmentAnimation* animation = new Anim2DModelSegmentAnimation(root);
    // Gives up the reference held here once the animation is built. The tests read the animation
    // only after this point, so it must not depend on this reference to the XML tree.
    if (root)
        root->RemoveReference();
    return animation;
}

struct Sample
{
    // Starts at -2, which is neither a real image index nor the -1 that stands for "nothing
    // shown", so a test can tell if Evaluate left the value unwritten.
    int32_t image = -2;
    Matrix44 transform;
    Vector2 size;
};

Sample Evaluate(const Anim2DModelSegmentAnimation& animation, float time, bool looping)
{
    Sample sample;
    animation.Evaluate(time, looping, sample.image, sample.transform, sample.size);
    return sample;
}

// Translation sits in elements 12 to 14. When no source frame takes part, element 12 is the
// keyframe's x unchanged, so one number shows where on the timeline the sample was taken.
float X(const Sample& s) { return s.transform.m[12]; }

void ExpectMatrixNear(const Matrix44& expected, const Matrix44& actual)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m[i], actual.m[i], Tolerance) << "element " << i;
}

// Keyframe 0 at x = 0 and keyframe at lastIndex at x = lastIndex: x reads the timeline frame.
std::string LinearTimeline(int duration, float frameRate, int lastIndex)
{
    // std::to_string writes a float with six decimals, so 9.0f becomes "9.000000". Rates that need
    // more digits than that would be rounded on the way into the file.
    return "<Animation duration=\"" + std::to_string(duration) + "\" frameRate=\"" + std::to_string(frameRate) +
           "\"><Keyframe index=\"0\" x=\"0\"/><Keyframe index=\"" + std::to_string(lastIndex) + "\" x=\"" +
           std::to_string(lastIndex) + "\"/></Animation>";
}

Anim2DModelSegmentFrame Key(int index, float x, float ease = 0.0f)
{
    Anim2DModelSegmentFrame frame;
    frame.index = index;
    frame.x = x;
    frame.ease = ease;
    return frame;
}
} // namespace

TEST(SegmentAnimationWrap, BringsTimesIntoTheLength)
{
    // Wrap must bring any time into the half-open range from 0 to length, negative times included:
    // -7.5 with length 2 gains four lengths and gives 0.5. An exact multiple gives 0, not the
    // length. A zero or negative length has no such range and gives 0. Near 1e9 neighbouring
    // floats are 64 apart, so 1.0e9f + 64.0f is exact and a whole number.
    struct Case
    {
        float t, length, expected;
    } cases[] = {
        {0.25f, 1.0f, 0.25f}, {1.0f, 1.0f, 0.0f},    {1.25f, 1.0f, 0.25f}, {-0.25f, 1.0f, 0.75f},
        {-1.0f, 1.0f, 0.0f},  {0.0f, 1.0f, 0.0f},    {7.5f, 2.0f, 1.5f},   {-7.5f, 2.0f, 0.5f},
        {3.0f, 0.0f, 0.0f},   {-3.0f, -1.0f, 0.0f},
        // Hours of play: one step, whatever the count of whole lengths.
        {36000.5f, 1.0f, 0.5f}, {1.0e9f + 64.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        float wrapped = Anim2DModelSegmentAnimation::Wrap(c.t, c.length);
        EXPECT_NEAR(c.expected, wrapped, Tolerance) << "t " << c.t << " length " << c.length;
        // With a length of zero or less the range from 0 up to length is empty, so the bounds can
        // only be checked for positive lengths.
        if (c.length > 0.0f)
        {
            EXPECT_GE(wrapped, 0.0f);
            EXPECT_LT(wrapped, c.length);
        }
    }
    // A tiny negative time must not come back as the length itself.
    float tiny = Anim2DModelSegmentAnimation::Wrap(-1e-9f, 1.0f);
    // Floats just below 1 are about 6e-8 apart, so -1e-9f + 1.0f rounds to exactly 1.0f. Simply
    // adding the length to a negative remainder would therefore break the upper bound.
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 1.0f);
}

TEST(SegmentFrameInterpolate, EasesPositionScaleAndSkewWithTheFromKeyframe)
{
    // The eased fraction is u + e u (1 - u). At u = 0.5 that is 0.5 + 0.25 e, so over a distance
    // of 10 an ease of 1 gives 7.5, -1 gives 2.5 and 0.5 gives 6.25.
    struct Case
    {
        float ease, expected;
    } cases[] = {{0.0f, 5.0f}, {1.0f, 7.5f}, {-1.0f, 2.5f}, {0.5f, 6.25f}};
    for (const Case& c : cases)
    {
        // The second keyframe carries an ease of -1 that must have no effect. If it were used, the
        // first case would give 2.5 instead of 5.
        Anim2DModelSegmentFrame a = Key(0, 0.0f, c.ease), b = Key(10, 10.0f, -1.0f);
        a.scaleX = 1.0f;
        b.scaleX = 3.0f;
        Anim2DModelSegmentFrame k = Anim2DModelSegmentFrame::Interpolate(a, b, 0.5f);
        EXPECT_NEAR(c.expected, k.x, Tolerance) << "ease " << c.ease;
        // Scale follows the same eased fraction as position: with ease 1 it is 1 + 2 * 0.75 = 2.5.
        EXPECT_NEAR(1.0f + 2.0f * (c.expected / 10.0f), k.scaleX, Tolerance);
        // The index follows the plain fraction, not the eased one: it is 5 in each case, although
        // x reaches 7.5 with ease 1. The result also carries no ease of its own, so easing is not
        // applied a second time.
        EXPECT_EQ(5, k.index);
        EXPECT_FALSE(k.blank);
        EXPECT_EQ(0.0f, k.ease);
    }
}

TEST(SegmentFrameInterpolate, IndexTruncatesAndImageSwitchesHalfway)
{
    Anim2DModelSegmentFrame a = Key(0, 0.0f), b = Key(3, 0.0f);
    // Image numbers cannot be blended. The result keeps 2 for fractions below 0.5 and takes 5 from
    // exactly 0.5 on.
    a.frame = 2;
    b.frame = 5;
    EXPECT_EQ(0, Anim2DModelSegmentFrame::Interpolate(a, b, 0.3f).index); // 0.9 truncated
    EXPECT_EQ(2, Anim2DModelSegmentFrame::Interpolate(a, b, 0.49f).frame);
    EXPECT_EQ(5, Anim2DModelSegmentFrame::Interpolate(a, b, 0.5f).frame);
    EXPECT_EQ(3, Anim2DModelSegmentFrame::Interpolate(a, b, 1.0f).index);
}

TEST(SegmentFrameInterpolate, SkewTakesTheShorterWayRound)
{
    const float toRadians = Pi / 180.0f;
    Anim2DModelSegmentFrame a = Key(0, 0.0f), b = Key(10, 0.0f);
    // The raw difference from 170 to -170 is -340 degrees. Adding a full turn makes it 20, so the
    // halfway point is 170 + 10 = 180. skewY is the mirror image: 340 becomes -20, and halfway is
    // -180.
    a.skewX = 170.0f * toRadians;
    b.skewX = -170.0f * toRadians;
    a.skewY = -170.0f * toRadians;
    b.skewY = 170.0f * toRadians;
    Anim2DModelSegmentFrame k = Anim2DModelSegmentFrame::Interpolate(a, b, 0.5f);
    // Through 180 degrees, not through 0.
    EXPECT_NEAR(180.0f * toRadians, k.skewX, 1e-3f);
    // The result runs on from the first keyframe's angle and is not folded back into a fixed
    // range, so the sign tells from which side 180 was reached.
    EXPECT_NEAR(-180.0f * toRadians, k.skewY, 1e-3f);
    // A difference below half a turn is left alone.
    a.skewX = 10.0f * toRadians;
    // The difference is 90 degrees, so no full turn is added and halfway is 10 + 45 = 55.
    b.skewX = 100.0f * toRadians;
    EXPECT_NEAR(55.0f * toRadians, Anim2DModelSegmentFrame::Interpolate(a, b, 0.5f).skewX, 1e-4f);
}

TEST(SegmentFrameInterpolate, BlankEndGivesTheFromKeyframeUnchanged)
{
    Anim2DModelSegmentFrame visible = Key(0, 4.0f), blank = Key(10, 8.0f);
    blank.blank = true;
    // With a blank keyframe at either end there is nothing to blend, and the first one is returned
    // as it is. At 0.7 a normal blend would give x = 6.8 and index 7; here they stay 4 and 0.
    Anim2DModelSegmentFrame k = Anim2DModelSegmentFrame::Interpolate(visible, blank, 0.7f);
    EXPECT_FALSE(k.blank);
    EXPECT_EQ(4.0f, k.x);
    EXPECT_EQ(0, k.index);
    // The other way round, the blank keyframe comes first, so the result is blank although the
    // visible one is nearer at 0.7.
    k = Anim2DModelSegmentFrame::Interpolate(blank, visible, 0.7f);
    EXPECT_TRUE(k.blank);
}

// Adds nothing to AppDataTest. It gives a suite name to the tests that count messages in the error
// log.
class SegmentAnimationReport : public AppDataTest
{
};

TEST_F(SegmentAnimationReport, OutOfRangeInterpolationIsReportedAndTakenAtTheEnd)
{
    // Plain linear blending would run on to x = 15 at 1.5 and x = -5 at -0.5. The fraction is
    // limited to 0 through 1 first, so the results are the end values.
    Anim2DModelSegmentFrame a = Key(0, 0.0f), b = Key(10, 10.0f);
    EXPECT_NEAR(10.0f, Anim2DModelSegmentFrame::Interpolate(a, b, 1.5f).x, Tolerance);
    EXPECT_NEAR(0.0f, Anim2DModelSegmentFrame::Interpolate(a, b, -0.5f).x, Tolerance);
    // One message for each of the two calls above; a fraction out of range is reported every time,
    // not just the first.
    EXPECT_EQ(2, ErrorLogCount("Invalid t"));
}

TEST(SegmentAnimationTransform, ScalesThenSkewsThenTranslatesWithYUp)
{
    Vector2 position(2.0f, 3.0f), scale(1.5f, 0.5f), skew(0.3f, -0.2f);
    // The default matrix is the identity, so only the elements that differ from it are filled in
    // below.
    Matrix44 s, k, t;
    s.SetDiagonal(scale.x, scale.y, 1.0f, 1.0f);
    // skew.y turns the x axis (elements 0 and 1) and skew.x turns the y axis (elements 4 and 5).
    // With equal angles the two columns form a plain rotation, clockwise when y points up.
    k.m[0] = std::cos(skew.y);
    k.m[1] = -std::sin(skew.y);
    k.m[4] = std::sin(skew.x);
    k.m[5] = std::cos(skew.x);
    t.m[12] = position.x;
    // Positions in the animation count y downward, while the world has y up, so y changes sign
    // here. The depth in element 14 is passed through as given.
    t.m[13] = -position.y;
    t.m[14] = 0.7f;
    // S acts first, then K, then T.
    Matrix44 expected = t;
    // Multiply leaves the product in its first argument, so the two calls build T * K * S. The
    // factor on the right reaches a point first.
    Matrix44::Multiply(expected, k);
    Matrix44::Multiply(expected, s);
    ExpectMatrixNear(expected, Anim2DModelSegmentAnimation::BuildTransform(position, scale, skew, 0.7f));

    // Without skew the order can be checked by hand: (1, 1) scales to (1.5, 0.5), then moves by
    // (2, -3) to (3.5, -2.5). Translating first would give (1 + 2) * 1.5 = 4.5 for x.
    Vector3 p = Matrix44::TransformPoint(Anim2DModelSegmentAnimation::BuildTransform(position, scale, Vector2(), 0.0f),
                                         Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_NEAR(3.5f, p.x, Tolerance);
    EXPECT_NEAR(-2.5f, p.y, Tolerance);
}

TEST(SegmentAnimationRead, ReadsAttributesInAnyCaseWithDefaults)
{
    Anim2DModelSegmentAnimation* animation = Parse(
        "<anim DURATION=\"12\" framerate=\"24\">"
        "<SOURCE Depth=\"0.25\">"
        "<frame index=\"0\" x=\"1\" y=\"2\" width=\"0.5\" height=\"1.5\" skewX=\"90\" skewY=\"-45\"/>"
        "<Frame index=\"1\"/>"
        "</SOURCE>"
        "<keyframe index=\"0\" frame=\"1\" X=\"3\" y=\"4\" scalex=\"2\" skewx=\"180\">"
        "<Tweens><simpleease EASE=\"-0.5\"/></Tweens></keyframe>"
        "<Keyframe index=\"6\" blank=\"TRUE\" x=\"9\"/>"
        "<Keyframe index=\"8\" blank=\"yes\"/>"
        "</anim>");
    EXPECT_TRUE(animation->IsLoaded());
    EXPECT_EQ(12, animation->GetDuration());
    EXPECT_EQ(24.0f, animation->GetFrameRate());
    // The depth value is one minus the depth attribute: 1 - 0.25 = 0.75.
    EXPECT_NEAR(0.75f, animation->GetDepthValue(), Tolerance);

    // ASSERT rather than EXPECT, because the lines after it index into the list.
    ASSERT_EQ(2u, animation->GetSourceFrames().size());
    const Anim2DModelSegmentAnimation::SourceFrame& source = animation->GetSourceFrames()[0];
    EXPECT_EQ(1.0f, source.x);
    EXPECT_EQ(2.0f, source.y);
    EXPECT_EQ(0.5f, source.width);
    EXPECT_EQ(1.5f, source.height);
    // Skews are written in degrees in the file and held in radians.
    EXPECT_NEAR(Pi / 2.0f, source.skewX, Tolerance);
    EXPECT_NEAR(-Pi / 4.0f, source.skewY, Tolerance);
    EXPECT_EQ(0.0f, animation->GetSourceFrames()[1].width);

    ASSERT_EQ(3u, animation->GetKeyframes().size());
    const Anim2DModelSegmentFrame& first = *animation->GetKeyframes()[0];
    EXPECT_EQ(1, first.frame);
    EXPECT_EQ(3.0f, first.x);
    EXPECT_EQ(4.0f, first.y);
    EXPECT_EQ(2.0f, first.scaleX);
    EXPECT_EQ(1.0f, first.scaleY);
    EXPECT_NEAR(Pi, first.skewX, Tolerance);
    // The ease is not an attribute of the keyframe itself but of a SimpleEase element inside its
    // Tweens element.
    EXPECT_EQ(-0.5f, first.ease);
    EXPECT_FALSE(first.blank);

    // A blank keyframe keeps its index, which the timeline still needs, while the x of 9 given in
    // the file is dropped.
    const Anim2DModelSegmentFrame& blank = *animation->GetKeyframes()[1];
    EXPECT_TRUE(blank.blank);
    EXPECT_EQ(6, blank.index);
    EXPECT_EQ(0.0f, blank.x); // nothing else of a blank keyframe is read
    // Only the word "true", in any case, makes a keyframe blank; "yes" leaves it visible.
    EXPECT_FALSE(animation->GetKeyframes()[2]->blank);
    animation->RemoveReference();
}

TEST(SegmentAnimationRead, InvalidIntegersReadAsZero)
{
    // An integer has to be valid as a whole. "12a" is not read as 12, nor "1.5" as 1; each gives
    // 0, as does the keyframe index "2b".
    const char* durations[] = {"", "12a", "1.5", "x"};
    for (const char* duration : durations)
    {
        Anim2DModelSegmentAnimation* animation =
            Parse(std::string("<A duration=\"") + duration + "\" frameRate=\"10\"><Keyframe index=\"2b\"/></A>");
        EXPECT_EQ(0, animation->GetDuration()) << duration;
        ASSERT_EQ(1u, animation->GetKeyframes().size());
        EXPECT_EQ(0, animation->GetKeyframes()[0]->index);
        animation->RemoveReference();
    }
    // Leading space and a minus sign are accepted, and a negative duration is kept as read. Code
    // that uses the duration has to cope with it.
    Anim2DModelSegmentAnimation* animation = Parse("<A duration=\" -3\"/>");
    EXPECT_EQ(-3, animation->GetDuration());
    animation->RemoveReference();
}

TEST(SegmentAnimationRead, NoSourceMeansDepthZeroAndUnreadableFileIsEmpty)
{
    // A missing source gives 0 outright. Passing a default depth of 0 through the one-minus rule
    // would give 1 instead.
    Anim2DModelSegmentAnimation* animation = Parse("<A duration=\"5\" frameRate=\"10\"/>");
    EXPECT_EQ(0.0f, animation->GetDepthValue());
    animation->RemoveReference();

    // A file that cannot be read still gives an object that can be queried and must be released.
    // It has length 0, and sampling it gives image -1, the identity matrix and a zero size.
    Anim2DModelSegmentAnimation* missing = new Anim2DModelSegmentAnimation(L"/nonexistent/Run - Leg.xml");
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_EQ(0.0f, missing->GetLength(false));
    Sample s = Evaluate(*missing, 0.5f, true);
    EXPECT_EQ(-1, s.image);
    ExpectMatrixNear(Matrix44(), s.transform);
    EXPECT_EQ(0.0f, s.size.x);
    missing->RemoveReference();
}

TEST_F(SegmentAnimationReport, FirstSourceFrameOfTheRunMustBeNumberedZero)
{
    Anim2DModelSegmentAnimation* animation =
        Parse("<A><source><Frame index=\"1\"/><Frame index=\"0\"/></source></A>");
    // The wrong numbering is only reported; both frames are still kept.
    EXPECT_EQ(2u, animation->GetSourceFrames().size());
    animation->RemoveReference();
    EXPECT_EQ(1, ErrorLogCount("Frame indices are out of order."));
    // Checked once per run only.
    animation = Parse("<A><source><Frame index=\"7\"/></source></A>");
    animation->RemoveReference();
    // The count stays at 1 although this source starts at 7. The first animation is already
    // released by then, so the once-only state lives outside the animation objects.
    EXPECT_EQ(1, ErrorLogCount("Frame indices are out of order."));
}

TEST(SegmentAnimationLength, DependsOnLoopingAndFrameRate)
{
    // Played once, the length is duration / frameRate. A loop drops one frame and lasts (duration
    // - 1) / frameRate: 10 frames at 9 a second give 9 / 9 = 1 s looping and 10 / 9 s once. A
    // single looping frame has length 0, and so has any frame rate of zero or less.
    struct Case
    {
        int duration;
        float frameRate;
        float looping, once;
    } cases[] = {{10, 10.0f, 0.9f, 1.0f}, {10, 9.0f, 1.0f, 10.0f / 9.0f}, {1, 10.0f, 0.0f, 0.1f},
                 {10, 0.0f, 0.0f, 0.0f},  {10, -5.0f, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        // The last keyframe is at index 1 in each case: the length comes from duration and frame
        // rate, not from where the keyframes lie.
        Anim2DModelSegmentAnimation* animation = Parse(LinearTimeline(c.duration, c.frameRate, 1));
        EXPECT_NEAR(c.looping, animation->GetLength(true), Tolerance) << c.duration << " at " << c.frameRate;
        EXPECT_NEAR(c.once, animation->GetLength(false), Tolerance) << c.duration << " at " << c.frameRate;
        animation->RemoveReference();
    }
}

TEST(SegmentAnimationEvaluate, NonLoopingClampsToTheEnds)
{
    // Duration 10 at 10 frames a second: L = 1 s, timeline frame g = 9 t.
    Anim2DModelSegmentAnimation* animation = Parse(LinearTimeline(10, 10.0f, 9));
    // Times past either end are held rather than wrapped: 2 s counts as 1 s and shows frame 9, and
    // -1 s counts as 0. Half a second falls between frames, at 4.5.
    struct Case
    {
        float time, x;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 4.5f}, {1.0f, 9.0f}, {2.0f, 9.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.x, X(Evaluate(*animation, c.time, false)), Tolerance) << "time " << c.time;
    animation->RemoveReference();
}

TEST(SegmentAnimationEvaluate, LoopingWrapsAndNeverReachesTheLastFrame)
{
    // Duration 10 at 9 frames a second, looping: N = 9, L = 1 s, g = 8 t.
    Anim2DModelSegmentAnimation* animation = Parse(LinearTimeline(10, 9.0f, 8));
    EXPECT_NEAR(2.0f, X(Evaluate(*animation, 0.25f, true)), Tolerance);
    // 1.25 s wraps to 0.25 s. Below, -0.25 s wraps to 0.75 s, which is frame 6, and 3600.5 s wraps
    // to 0.5 s, which is frame 4.
    EXPECT_NEAR(X(Evaluate(*animation, 0.25f, true)), X(Evaluate(*animation, 1.25f, true)), Tolerance);
    EXPECT_NEAR(X(Evaluate(*animation, 0.75f, true)), X(Evaluate(*animation, -0.25f, true)), Tolerance);
    EXPECT_NEAR(X(Evaluate(*animation, 0.5f, true)), X(Evaluate(*animation, 3600.5f, true)), Tolerance);
    // Wrapped time stays below the length, so frame 8 is approached but not reached: 0.9999 s
    // gives 7.9992.
    EXPECT_LT(X(Evaluate(*animation, 0.9999f, true)), 8.0f);
    // At the wrap the first keyframe shows again.
    EXPECT_NEAR(0.0f, X(Evaluate(*animation, 1.0f, true)), Tolerance);
    animation->RemoveReference();
}

TEST(SegmentAnimationEvaluate, LoopingWrapHoldsTheLastKeyframe)
{
    // Keyframes at 0 and 4 of an 11-frame loop: between 4 and the end the next keyframe is
    // the first again, whose index is lower, so the last one holds without motion.
    Anim2DModelSegmentAnimation* animation =
        Parse("<A duration=\"11\" frameRate=\"10\"><Keyframe index=\"0\" x=\"0\"/><Keyframe index=\"4\" x=\"4\"/></A>");
    // Looping 11 frames: timeline frame 9 t.
    EXPECT_NEAR(1.8f, X(Evaluate(*animation, 0.2f, true)), Tolerance);
    // 0.7 s is frame 6.3, past the last keyframe. Blending toward the first keyframe would pull x
    // below 4.
    EXPECT_NEAR(4.0f, X(Evaluate(*animation, 0.7f, true)), Tolerance);
    animation->RemoveReference();
}

TEST(SegmentAnimationEvaluate, EasedMotionMatchesHandComputedValues)
{
    // 17 frames at 1.0625 per second: the timeline frame is the time in seconds.
    Anim2DModelSegmentAnimation* easeOut =
        Parse("<A duration=\"17\" frameRate=\"1.0625\"><Keyframe index=\"0\" x=\"2\"><tweens><SimpleEase ease=\"1\"/>"
              "</tweens></Keyframe><Keyframe index=\"10\" x=\"6\"/></A>");
    Anim2DModelSegmentAnimation* easeIn =
        Parse("<A duration=\"17\" frameRate=\"1.0625\"><Keyframe index=\"0\" x=\"2\"><tweens><SimpleEase ease=\"-1\"/>"
              "</tweens></Keyframe><Keyframe index=\"10\" x=\"6\"/></A>");
    // Five seconds is frame 5 of 10, so u = 0.5 and the eased fractions are 0.75 and 0.25. Over
    // the distance of 4 from x = 2 they give 5 and 3.
    EXPECT_NEAR(2.0f + 4.0f * 0.75f, X(Evaluate(*easeOut, 5.0f, false)), Tolerance);
    EXPECT_NEAR(2.0f + 4.0f * 0.25f, X(Evaluate(*easeIn, 5.0f, false)), Tolerance);
    // u = 0.2: u + e u (1 - u) = 0.36 and 0.04.
    EXPECT_NEAR(2.0f + 4.0f * 0.36f, X(Evaluate(*easeOut, 2.0f, false)), Tolerance);
    EXPECT_NEAR(2.0f + 4.0f * 0.04f, X(Evaluate(*easeIn, 2.0f, false)), Tolerance);
    easeOut->RemoveReference();
    easeIn->RemoveReference();
}

TEST(SegmentAnimationEvaluate, BlankKeyframesHideUpToAndIncludingTheNextIndex)
{
    // 17 frames at 1.0625 per second, not looping: L = 16 s and the timeline frame is the
    // time in seconds, exactly.
    Anim2DModelSegmentAnimation* blankFirst = Parse("<A duration=\"17\" frameRate=\"1.0625\">"
                                                    "<Keyframe index=\"0\" blank=\"true\"/>"
                                                    "<Keyframe index=\"10\" x=\"5\"/></A>");
    EXPECT_EQ(-1, Evaluate(*blankFirst, 5.0f, false).image);
    // A keyframe takes over only once the timeline has passed its index, so its stretch runs from
    // just after its own index up to and including the next one. Frame 10 therefore still belongs
    // to the blank keyframe, and 10.01 is the first sample that shows the next.
    EXPECT_EQ(-1, Evaluate(*blankFirst, 10.0f, false).image); // frame 10 itself
    ExpectMatrixNear(Matrix44(), Evaluate(*blankFirst, 10.0f, false).transform);
    Sample shown = Evaluate(*blankFirst, 10.01f, false);
    EXPECT_EQ(0, shown.image);
    EXPECT_NEAR(5.0f, X(shown), Tolerance);
    blankFirst->RemoveReference();

    // Visible keyframe, blank one at 10, visible one at 12.
    Anim2DModelSegmentAnimation* blankLater = Parse("<A duration=\"17\" frameRate=\"1.0625\">"
                                                    "<Keyframe index=\"0\" x=\"3\"/>"
                                                    "<Keyframe index=\"10\" blank=\"true\"/>"
                                                    "<Keyframe index=\"12\" x=\"7\"/></A>");
    Sample held = Evaluate(*blankLater, 5.0f, false);
    EXPECT_EQ(0, held.image);
    EXPECT_NEAR(3.0f, X(held), Tolerance); // no interpolation toward a blank keyframe
    // The same rule for a visible keyframe: it still shows at frame 10, where the blank one is
    // placed. The blank one then covers frames 11 and 12.
    EXPECT_NEAR(3.0f, X(Evaluate(*blankLater, 10.0f, false)), Tolerance);
    EXPECT_EQ(-1, Evaluate(*blankLater, 11.0f, false).image);
    EXPECT_EQ(-1, Evaluate(*blankLater, 12.0f, false).image);
    EXPECT_NEAR(7.0f, X(Evaluate(*blankLater, 12.5f, false)), Tolerance);
    blankLater->RemoveReference();
}

TEST(SegmentAnimationEvaluate, SourceFramePlacementActsFirstAndGivesTheSize)
{
    // Two frames at one a second, played once: the length is 2 s and the timeline frame is half
    // the time, so 0 s samples the first keyframe and 2 s the second.
    Anim2DModelSegmentAnimation* animation = Parse("<A duration=\"2\" frameRate=\"1\">"
                                                   "<source depth=\"0.4\">"
                                                   "<Frame index=\"0\" x=\"1\" y=\"1\" width=\"0.5\" height=\"2\"/>"
                                                   "<Frame index=\"1\" x=\"0\" y=\"0\" width=\"3\" height=\"4\"/>"
                                                   "</source>"
                                                   "<Keyframe index=\"0\" frame=\"0\" x=\"10\" y=\"20\" scaleX=\"2\"/>"
                                                   "<Keyframe index=\"1\" frame=\"5\" x=\"10\" y=\"20\"/></A>");
    Sample s = Evaluate(*animation, 0.0f, false);
    EXPECT_EQ(0, s.image);
    EXPECT_EQ(0.5f, s.size.x);
    EXPECT_EQ(2.0f, s.size.y);
    // The source's (1, -1) offset is then scaled by 2 in x and moved by (10, -20).
    Vector3 origin = Matrix44::TransformPoint(s.transform, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(12.0f, origin.x, Tolerance);
    EXPECT_NEAR(-21.0f, origin.y, Tolerance);

    // An image index beyond the source frames: the keyframe's own placement, no size.
    Sample beyond = Evaluate(*animation, 2.0f, false);
    EXPECT_EQ(5, beyond.image);
    EXPECT_EQ(0.0f, beyond.size.x);
    EXPECT_EQ(0.0f, beyond.size.y);
    // The expected depth is 0 although the source has a depth of 0.4: Evaluate does not put that
    // depth into this transform.
    ExpectMatrixNear(Anim2DModelSegmentAnimation::BuildTransform(Vector2(10.0f, 20.0f), Vector2(1.0f, 1.0f),
                                                                 Vector2(), 0.0f),
                     beyond.transform);
    animation->RemoveReference();
}

TEST(SegmentAnimationEvaluate, ZeroLengthShowsTheFirstKeyframe)
{
    // Two ways to a zero length: a frame rate of 0, and a single looping frame, where (1 - 1) / 10
    // = 0. Dividing the time by such a length would give NaN or infinity.
    const char* files[] = {
        "<A duration=\"10\" frameRate=\"0\"><Keyframe index=\"0\" x=\"1\"/><Keyframe index=\"5\" x=\"9\"/></A>",
        "<A duration=\"1\" frameRate=\"10\"><Keyframe index=\"0\" x=\"1\"/><Keyframe index=\"5\" x=\"9\"/></A>",
    };
    for (const char* file : files)
    {
        Anim2DModelSegmentAnimation* animation = Parse(file);
        // With no length to place it in, the time makes no difference: large and negative times
        // also show the first keyframe, and the one at index 5 is not reached.
        for (float time : {0.0f, 0.5f, 1.0e6f, -3.0f})
        {
            Sample s = Evaluate(*animation, time, true);
            EXPECT_EQ(0, s.image);
            EXPECT_NEAR(1.0f, X(s), Tolerance) << file << " at " << time;
            EXPECT_TRUE(std::isfinite(s.transform.m[12]));
        }
        animation->RemoveReference();
    }
}

TEST(SegmentAnimationEvaluate, ExtremeDurationsAndIndicesStayFinite)
{
    // A file may give any 32-bit value: the timeline arithmetic must not wrap round.
    struct Case
    {
        const char* duration;
        const char* firstIndex;
        const char* lastIndex;
    } cases[] = {
        {"-2147483648", "0", "1"},
        {"2147483647", "-2147483648", "2147483647"},
        {"10", "2147483647", "-2147483648"},
    };
    for (const Case& c : cases)
    {
        Anim2DModelSegmentAnimation* animation =
            Parse(std::string("<A duration=\"") + c.duration + "\" frameRate=\"10\"><Keyframe index=\"" + c.firstIndex +
                  "\" x=\"1\"/><Keyframe index=\"" + c.lastIndex + "\" x=\"2\"/></A>");
        for (bool looping : {false, true})
        {
            // Only finite results are required here. These files have no meaningful motion, so no
            // particular value is expected.
            EXPECT_TRUE(std::isfinite(animation->GetLength(looping))) << c.duration;
            Sample sample = Evaluate(*animation, 0.5f, looping);
            EXPECT_TRUE(std::isfinite(X(sample))) << c.duration << " " << c.firstIndex;
        }
        animation->RemoveReference();
    }
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int. The
    // index must arrive exactly: a float cannot hold 2147483647 and would round it to 2147483648.
    Anim2DModelSegmentFrame interpolated =
        Anim2DModelSegmentFrame::Interpolate(Key(-2147483647 - 1, 0.0f), Key(2147483647, 1.0f), 1.0f);
    EXPECT_EQ(2147483647, interpolated.index);
}
