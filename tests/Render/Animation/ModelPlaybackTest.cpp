// Segmented models: the model file, segment images, placement, draw order and playback.

#include "AnimationTestSupport.h"

#include "Core/Math/MathUtils.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelAnimation.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/Anim2DModelSegmentAnimation.h"
#include "Render/Texture/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Allows for the rounding of clock times and matrix elements built up from float steps. Values
// that are set directly, such as a clock put back to 0, are compared exactly instead.
const float Tolerance = 1e-4f;

// A timeline of duration frames at frameRate with sourceFrames images of size 1 x 2,
// moving x from 0 to (duration - 1) over keyframes 0 and duration - 1.
std::string Timeline(int duration, float frameRate, float depth = 0.0f, int sourceFrames = 1)
{
    // With keyframes at both ends, x equals the timeline frame that was sampled: duration 11 gives
    // x = 0 at frame 0 and x = 10 at frame 10. A test can therefore read the frame back from
    // m[12]. The duration must be at least 2, or both keyframes get index 0.
    std::string xml = "<Animation duration=\"" + std::to_string(duration) + "\" frameRate=\"" +
                      std::to_string(frameRate) + "\"><source depth=\"" + std::to_string(depth) + "\">";
    for (int i = 0; i < sourceFrames; ++i)
        xml += "<Frame index=\"" + std::to_string(i) + "\" width=\"1\" height=\"2\"/>";
    // Frames count from 0, so the last keyframe sits at duration - 1, not at duration.
    xml += "</source><Keyframe index=\"0\" x=\"0\"/><Keyframe index=\"" + std::to_string(duration - 1) +
           "\" x=\"" + std::to_string(duration - 1) + "\"/></Animation>";
    return xml;
}

// One image shown from frame 0 to the end: the keyframe names image index 'image'.
std::string ShowImage(int image, int sourceFrames)
{
    // The index counts from 0 while the image files count from 1, so image 2 is the file ending in
    // "_3.dds".
    std::string xml = "<Animation duration=\"11\" frameRate=\"10\"><source>";
    for (int i = 0; i < sourceFrames; ++i)
        xml += "<Frame index=\"" + std::to_string(i) + "\" width=\"1\" height=\"1\"/>";
    xml += "</source><Keyframe index=\"0\" frame=\"" + std::to_string(image) + "\"/></Animation>";
    return xml;
}

// Each animation covers a different case: "Run" states its looping, "Idle" leaves it to the
// default, "Fall" turns it off, and "Broken" is a number where a table is expected. "Hair" belongs
// to no animation, and "Head" only to "Idle".
const char* RunnerModel = "scale = {2, 2}\n"
                          "Segments = {\"Torso\", \"Head\", \"Leg\", \"Hair\"}\n"
                          "Animations = {\n"
                          "  Run = {looping = true, segments = {\"Torso\", \"Leg\"}},\n"
                          "  Idle = {segments = {\"Torso\", \"Head\", \"Leg\"}},\n"
                          "  Fall = {looping = false, segments = {\"Torso\"}},\n"
                          "  Broken = 5,\n"
                          "}\n";
} // namespace

// Fixture for the model tests. A model file only names segments and animations; the timelines
// arrive through SetSegment and the images through SetSegmentTexture, both taking a folder, so a
// test can give one segment the art of another folder.
class ModelTest : public AnimationFolderTest
{
protected:
    // Writes the runner model with 1-second looping "Run" files (11 frames at 10 per
    // second) for Torso and Leg, and "Idle" and "Fall" files for Torso.
    std::unique_ptr<Anim2DModel> MakeRunner()
    {
        // Everything is written before the model is built and its segments are set, because
        // SetSegment is what picks up the animation files. "Leg" and "Head" get no "Idle" file
        // although the model lists them for it.
        WriteRootFile("Data/Animations/Runner/Runner.lua", RunnerModel);
        WriteAnimation("Runner", "Run", "Torso", Timeline(11, 10.0f));
        WriteAnimation("Runner", "Run", "Leg", Timeline(11, 10.0f));
        WriteAnimation("Runner", "Idle", "Torso", Timeline(5, 10.0f));
        WriteAnimation("Runner", "Fall", "Torso", Timeline(6, 10.0f));
        // The second argument is the parent model to attach to; null makes this one stand alone.
        std::unique_ptr<Anim2DModel> model(new Anim2DModel(L"../Data/Animations/Runner/Runner.lua", nullptr));
        // "Head" and "Hair" are set as well, though no file exists for them: they stay in the
        // model without any animation.
        for (const wchar_t* segment : {L"Torso", L"Head", L"Leg", L"Hair"})
            model->SetSegment(segment, Folder("Runner"));
        return model;
    }

    // Uses EXPECT because ASSERT needs a function that returns void. A missing segment is reported
    // as a failure, but null still goes back to the caller, which would then dereference it.
    static Anim2DModelSegment* Segment(Anim2DModel& model, const wchar_t* name)
    {
        Anim2DModelSegment* segment = model.GetSegment(name);
        EXPECT_NE(segment, nullptr);
        return segment;
    }
};

TEST_F(ModelTest, ReadsSegmentsAndAnimationsFromTheModelFile)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    EXPECT_EQ(2.0f, model->GetScale().x);
    EXPECT_EQ(4u, model->GetSegments().size());
    EXPECT_TRUE(model->HasSegment(L"Hair"));
    // Segment names are matched with their case, unlike the animation names in the tests further
    // down.
    EXPECT_FALSE(model->HasSegment(L"hair"));
    EXPECT_EQ(model->GetSegment(L"Hair"), model->GetHairSegment());

    // Three out of the four entries: "Broken" is logged and left out, and the entries around it
    // still load.
    ASSERT_EQ(3u, model->GetAnimations().size());
    const Anim2DModelAnimation* run = model->GetAnimations().at(L"Run");
    EXPECT_TRUE(run->looping);
    ASSERT_EQ(2u, run->segmentNames.size());
    EXPECT_EQ(L"Torso", run->segmentNames[0]);
    EXPECT_EQ(L"Leg", run->segmentNames[1]);
    EXPECT_TRUE(model->GetAnimations().at(L"Idle")->looping); // default
    EXPECT_FALSE(model->GetAnimations().at(L"Fall")->looping);
    EXPECT_TRUE(ErrorLogHas("Could not access animation table for : 'Broken'"));

    // Each segment loaded the files of the animations that move it.
    EXPECT_TRUE(model->IsSegmentInAnimation(L"Torso", L"Fall"));
    EXPECT_TRUE(model->IsSegmentInAnimation(L"Leg", L"Run"));
    // Being listed in the model file is not enough: "Idle" names "Leg", but membership depends on
    // a loaded timeline.
    EXPECT_FALSE(model->IsSegmentInAnimation(L"Leg", L"Idle")); // no file for it
    EXPECT_FALSE(model->IsSegmentInAnimation(L"Head", L"Run"));
    EXPECT_FALSE(model->IsSegmentInAnimation(L"Tail", L"Run"));
    EXPECT_TRUE(
        ErrorLogHas("Could not find segment 'Tail' in Anim2DModel when checking if it is contained in animation 'Run'"));
}

// A model file lacking both tables still gives a usable object. The calls that follow name a
// segment it doesn't have, and each must log and return instead of failing.
TEST_F(ModelTest, ModelFileWithoutTablesHasNothingAndSaysSo)
{
    WriteRootFile("Data/Animations/Empty.lua", "scale = {1, 1}\n");
    Anim2DModel model(L"../Data/Animations/Empty.lua", nullptr);
    EXPECT_TRUE(model.GetSegments().empty());
    EXPECT_TRUE(model.GetAnimations().empty());
    EXPECT_TRUE(ErrorLogHas("Could not find segments table on Anim2DModel: ../Data/Animations/Empty.lua"));
    EXPECT_TRUE(ErrorLogHas("Could not find animations table on Anim2DModel: ../Data/Animations/Empty.lua"));

    ClearErrorLog();
    model.SetSegmentTexture(L"Head", Folder("Runner"));
    model.SetSegmentColors(L"Head", Vector4(), Vector4());
    // The texture and the colour call log the same text, hence a count of 2 after the log was
    // cleared.
    EXPECT_EQ(2, ErrorLogCount("Could not set segment Head in Anim2DModel"));
    // A default-constructed matrix is the identity, which is also the answer for a segment that
    // doesn't exist.
    Matrix44 identity;
    Matrix44 t = model.GetSegmentTransform(L"Head");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(identity.m[i], t.m[i]);
    EXPECT_TRUE(ErrorLogHas("Could not find segment 'Head' in Anim2DModel when getting segment transform"));
    model.GetLocalSegmentTransform(L"Run", L"Head", 0.0f);
    EXPECT_TRUE(ErrorLogHas("Could not find segment 'Head' in Anim2DModel when getting local segment transform"));
    // Updating and collecting the draw order must also cope with a model that has no segments at
    // all.
    model.Update(0.1f);
    Vector<Anim2DModelSegment*> order;
    model.GetDrawOrder(order);
    EXPECT_TRUE(order.empty());
}

// PlayAnimation can be called every frame with the same name: it leaves clock and direction alone.
// A different name puts the clock back to 0 and the direction to forward.
TEST_F(ModelTest, PlayingTheCurrentAnimationContinuesAndAnotherRestarts)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    Anim2DModelSegment* torso = Segment(*model, L"Torso");
    model->PlayAnimation(L"Run");
    model->Update(0.3f);
    // The direction is reversed first, so that a restart by the next call would show in the
    // direction as well as in the time.
    model->SetAnimationForward(L"Run", false);
    model->PlayAnimation(L"Run");
    EXPECT_NEAR(0.3f, torso->GetTime(), Tolerance);
    EXPECT_FALSE(torso->IsForward());

    model->PlayAnimation(L"Idle");
    EXPECT_EQ(0.0f, torso->GetTime());
    EXPECT_TRUE(torso->IsForward());
    model->Update(0.2f);
    model->PlayAnimation(L"Run");
    EXPECT_EQ(0.0f, torso->GetTime());
    EXPECT_TRUE(torso->IsForward());
    EXPECT_TRUE(torso->IsLooping());
    EXPECT_EQ(L"Run", torso->GetCurrentAnimation());
    // Head is not moved by "Run" and keeps showing "Idle".
    EXPECT_EQ(L"Idle", Segment(*model, L"Head")->GetCurrentAnimation());

    // An unknown name is logged and the segments go on with what they were playing.
    model->PlayAnimation(L"Swim");
    EXPECT_TRUE(ErrorLogHas("Animation [Swim] is not supported by this model"));
    EXPECT_EQ(L"Run", torso->GetCurrentAnimation());
}

// Progress, direction and stop act on a segment only if the given name is the animation it is
// playing, compared without regard to case.
TEST_F(ModelTest, NamesDifferingInCaseCountAsTheCurrentAnimation)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    Anim2DModelSegment* torso = Segment(*model, L"Torso");
    Anim2DModelSegment* leg = Segment(*model, L"Leg");
    model->PlayAnimation(L"Run");

    // Progress is a fraction of the length. "Run" lasts 1 second here, so 0.5 puts the clock at
    // 0.5 s.
    model->SetAnimationProgress(L"rUN", 0.5f);
    EXPECT_NEAR(0.5f, torso->GetTime(), Tolerance);
    EXPECT_NEAR(0.5f, leg->GetTime(), Tolerance);
    model->SetAnimationForward(L"RUN", false);
    EXPECT_FALSE(torso->IsForward());
    model->StopAnimation(L"run");
    EXPECT_FALSE(torso->IsPlaying());
    EXPECT_FALSE(leg->IsPlaying());

    // Another name changes nothing.
    model->PlayAnimation(L"Run");
    // Playing "Run" again resumed the stopped clock without rewinding it, so 0.5 s is the value
    // the calls for "Idle" must leave untouched.
    model->SetAnimationProgress(L"Idle", 0.9f);
    model->StopAnimation(L"Idle");
    EXPECT_NEAR(0.5f, torso->GetTime(), Tolerance);
    EXPECT_TRUE(torso->IsPlaying());
}

// Progress has to be worked out from what each segment is playing at that moment. The steps below
// change the animation, the model and the art between writes of the same name, so anything
// remembered from an earlier write would show up as a wrong time.
TEST_F(ModelTest, ProgressWrittenEveryFrameFollowsTheAnimationEachSegmentPlays)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    Anim2DModelSegment* torso = Segment(*model, L"Torso");
    Anim2DModelSegment* leg = Segment(*model, L"Leg");
    float runLength = 0.0f, fallLength = 0.0f;
    model->PlayAnimation(L"Run");
    // The lengths are asked from the segment instead of being written down here. The call returns
    // false when there is no length, hence the ASSERT.
    ASSERT_TRUE(torso->GetCurrentLength(runLength));
    model->SetAnimationProgress(L"Run", 0.5f);
    // Progress is absolute: the second write replaces the first instead of adding to it.
    model->SetAnimationProgress(L"Run", 0.25f);
    EXPECT_NEAR(0.25f * runLength, torso->GetTime(), Tolerance);
    EXPECT_NEAR(0.25f * runLength, leg->GetTime(), Tolerance);

    // The torso goes over to "Fall": the same name written again no longer reaches it,
    // and the other name reaches only it.
    model->PlayAnimation(L"Fall");
    ASSERT_TRUE(torso->GetCurrentLength(fallLength));
    // "Fall" lists only the torso, so the leg is still on "Run" and moves to 0.75 s while the
    // torso stays at the 0 that the change of animation gave it.
    model->SetAnimationProgress(L"Run", 0.75f);
    EXPECT_EQ(0.0f, torso->GetTime());
    EXPECT_NEAR(0.75f * runLength, leg->GetTime(), Tolerance);
    // Six frames at 10 per second without looping last 0.6 s, so the torso goes to 0.3 s.
    model->SetAnimationProgress(L"fALL", 0.5f);
    EXPECT_NEAR(0.5f * fallLength, torso->GetTime(), Tolerance);
    EXPECT_NEAR(0.75f * runLength, leg->GetTime(), Tolerance);

    // Back on "Run", after frames of writing "Fall".
    model->PlayAnimation(L"Run");
    model->SetAnimationProgress(L"Run", 0.5f);
    EXPECT_NEAR(0.5f * runLength, torso->GetTime(), Tolerance);
    EXPECT_NEAR(0.5f * runLength, leg->GetTime(), Tolerance);

    // A copy writes its own segments.
    Anim2DModel copy(*model, nullptr);
    // The copy goes to 0.25 s and the original must stay at 0.5 s; a copy still pointing at the
    // original's segments would move both.
    copy.SetAnimationProgress(L"Run", 0.25f);
    EXPECT_NEAR(0.25f * runLength, Segment(copy, L"Torso")->GetTime(), Tolerance);
    EXPECT_NEAR(0.5f * runLength, torso->GetTime(), Tolerance);

    // The leg's art reloaded with a run twice as long (clothing put on): the same name
    // written again takes the new length. Reset, the leg has no length and is left alone.
    WriteAnimation("Longer", "Run", "Leg", Timeline(21, 10.0f));
    // 21 looping frames at 10 per second last 2 seconds, against 1 second for the 11 frames
    // before. Progress 0.5 then means 1.0 s for the leg and still 0.5 s for the torso.
    model->SetSegment(L"Leg", Folder("Longer"));
    float longerLength = 0.0f;
    ASSERT_TRUE(leg->GetCurrentLength(longerLength));
    ASSERT_NEAR(2.0f * runLength, longerLength, Tolerance);
    model->SetAnimationProgress(L"Run", 0.5f);
    EXPECT_NEAR(0.5f * longerLength, leg->GetTime(), Tolerance);
    EXPECT_NEAR(0.5f * runLength, torso->GetTime(), Tolerance);
    model->ResetSegment(L"Leg");
    model->SetAnimationProgress(L"Run", 0.25f);
    // The leg keeps the 1.0 s from the previous write, because a fraction can't be turned into a
    // time without a length.
    EXPECT_NEAR(0.5f * longerLength, leg->GetTime(), Tolerance);
    EXPECT_NEAR(0.25f * runLength, torso->GetTime(), Tolerance);
}

// The clock itself is not limited to the animation's length; only the sampling is held at the
// first and last frame.
TEST_F(ModelTest, ClockMovesWithSpeedAndDirectionAndRestsAtTheEnds)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    Anim2DModelSegment* torso = Segment(*model, L"Torso");
    model->SetSpeed(2.0f);
    model->PlayAnimation(L"Fall"); // 6 frames at 10 per second, not looping: 0.6 s
    model->Update(0.1f);
    // 0.1 s at speed 2 moves the clock by 0.2 s.
    EXPECT_NEAR(0.2f, torso->GetTime(), Tolerance);
    EXPECT_FALSE(model->IsAnimationFinished());
    model->Update(1.0f);
    // 0.2 + 1.0 x 2 = 2.2 s, well past the end at 0.6 s.
    EXPECT_NEAR(2.2f, torso->GetTime(), Tolerance);
    EXPECT_TRUE(model->IsAnimationFinished());
    EXPECT_TRUE(torso->IsPlaying()); // reaching the end does not stop the clock
    // The last frame holds: x of keyframe 5.
    EXPECT_NEAR(5.0f, torso->GetAnimationTransform().m[12], Tolerance);

    model->SetAnimationForward(L"Fall", false);
    model->Update(1.5f);
    // The same speed applies backwards: 2.2 - 1.5 x 2 = -0.8 s. Before the start, the first frame
    // holds.
    EXPECT_NEAR(-0.8f, torso->GetTime(), Tolerance);
    EXPECT_NEAR(0.0f, torso->GetAnimationTransform().m[12], Tolerance);
}

// Code that waits for an animation to finish must not wait forever, so a stopped animation and one
// without any loaded timeline both count as finished.
TEST_F(ModelTest, FinishedWhenStoppedOrNothingLoaded)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    model->PlayAnimation(L"Run");
    model->Update(0.1f);
    EXPECT_FALSE(model->IsAnimationFinished());
    model->StopAnimation(L"Run");
    EXPECT_TRUE(model->IsAnimationFinished());

    // A model whose segments have no files for the animation.
    WriteRootFile("Data/Animations/Bare/Bare.lua", RunnerModel);
    // The folder holds the model file alone, so "Run" is known to the model but SetSegment finds
    // no timeline for it.
    Anim2DModel bare(L"../Data/Animations/Bare/Bare.lua", nullptr);
    bare.SetSegment(L"Torso", Folder("Bare"));
    bare.PlayAnimation(L"Run");
    bare.Update(0.1f);
    EXPECT_TRUE(bare.IsAnimationFinished());
    EXPECT_EQ(0, bare.GetAnimationFrameCount(L"Run"));
}

// Both timelines have 13 frames. The looping one counts 12, since its last frame stands for the
// first one again; the other counts all 13.
TEST_F(ModelTest, FrameCountLeavesOutTheRepeatedFrameOfALoop)
{
    WriteRootFile("Data/Animations/Counter/Counter.lua", RunnerModel);
    WriteAnimation("Counter", "Run", "Leg", Timeline(13, 10.0f));
    WriteAnimation("Counter", "Fall", "Torso", Timeline(13, 10.0f));
    Anim2DModel model(L"../Data/Animations/Counter/Counter.lua", nullptr);
    model.SetSegment(L"Leg", Folder("Counter"));
    model.SetSegment(L"Torso", Folder("Counter"));
    // "Run" lists the torso first, but only the leg has a file for it, so the count has to come
    // from a segment that really has the timeline.
    EXPECT_EQ(12, model.GetAnimationFrameCount(L"Run"));
    EXPECT_EQ(13, model.GetAnimationFrameCount(L"Fall"));
    // "Idle" has no file for either segment, which gives 0.
    EXPECT_EQ(0, model.GetAnimationFrameCount(L"Idle"));
}

TEST_F(ModelTest, SegmentImagesStopAtTheFirstMissingFileAndHideWhatIsMissing)
{
    WriteRootFile("Data/Animations/Runner/Runner.lua", RunnerModel);
    // Five source frames; images 1 to 3 (index 0 to 2) exist, 4 is missing.
    WriteImage("Runner", "Leg", 1, true);
    // Has no colour mask. It still counts as an image and doesn't end the search.
    WriteImage("Runner", "Leg", 2, false);
    WriteImage("Runner", "Leg", 3, true);
    WriteImage("Runner", "Leg", 5, true); // after the gap: never reached

    // Image indexes against files: 0 is Leg_1 and 2 is Leg_3, the last one loaded. 3 is the
    // missing Leg_4, and 4 is Leg_5, which exists but lies behind the gap.
    struct Case
    {
        int image;
        bool visible;
    } cases[] = {{0, true}, {2, true}, {3, false}, {4, false}};
    for (const Case& c : cases)
    {
        WriteAnimation("Runner", "Run", "Leg", ShowImage(c.image, 5));
        // The manager keeps the animations it has loaded, so without this the rewritten file would
        // not be read and every round would show the first image. The model of the round before is
        // already gone here.
        AnimationManager::GetInstance()->ReleaseAll();
        ClearErrorLog();
        Anim2DModel model(L"../Data/Animations/Runner/Runner.lua", nullptr);
        model.SetSegment(L"Leg", Folder("Runner"));
        model.SetSegmentTexture(L"Leg", Folder("Runner"));
        Anim2DModelSegment* leg = Segment(model, L"Leg");
        ASSERT_EQ(3u, leg->GetTextures().size());
        EXPECT_TRUE(ErrorLogHas("Missing texture ../Data/Animations/Runner/Leg_4.dds while loading segment Leg "));
        model.PlayAnimation(L"Run");
        model.Update(0.1f);
        EXPECT_EQ(c.visible, leg->IsVisible()) << "image " << c.image;
        Vector<Anim2DModelSegment*> order;
        model.GetDrawOrder(order);
        // No other segment has been given images or a timeline, so the list holds the leg or
        // nothing.
        EXPECT_EQ(c.visible ? 1u : 0u, order.size());
    }
}

// Resetting a segment must give back its reference to the shared animation, not just empty its
// lists. The reference count shows this.
TEST_F(ModelTest, ResetSegmentDropsImagesAndAnimations)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    WriteImage("Runner", "Leg", 1, true);
    model->SetSegmentTexture(L"Leg", Folder("Runner"));
    Anim2DModelSegment* leg = Segment(*model, L"Leg");
    EXPECT_EQ(1u, leg->GetTextures().size());
    Anim2DModelSegmentAnimation* run = leg->FindAnimation(L"Run")->animation;
    // Taken before the copy exists, so the later check also proves that the copy returned its own
    // reference when it was destroyed.
    int held = run->GetReferenceCount();
    {
        Anim2DModel copy(*model, nullptr);
        EXPECT_EQ(1u, copy.GetSegment(L"Leg")->GetTextures().size());
    }
    model->ResetSegment(L"Leg");
    // Exactly one less: the leg's reference is gone, while the manager still holds the animation.
    EXPECT_EQ(held - 1, run->GetReferenceCount());
    EXPECT_TRUE(leg->GetTextures().empty());
    EXPECT_TRUE(leg->GetAnimations().empty());
    // A segment without images or animations stays in the model, and playing and updating must get
    // past it.
    model->PlayAnimation(L"Run");
    model->Update(0.1f);
    EXPECT_FALSE(model->IsSegmentInAnimation(L"Leg", L"Run"));
    model->ResetSegment(L"Nobody"); // nothing happens
}

TEST_F(ModelTest, SegmentsAreDrawnByDepthThenName)
{
    WriteRootFile("Data/Animations/Layers/Layers.lua",
                  "scale = {1, 1}\nSegments = {\"A\", \"B\", \"C\", \"D\"}\n"
                  "Animations = {Run = {segments = {\"A\", \"B\", \"C\", \"D\"}}}\n");
    // Depth values (1 - depth): A 0.5, B 0.2, C 0.5, D 0.9.
    WriteAnimation("Layers", "Run", "A", Timeline(11, 10.0f, 0.5f));
    // The file's depth is turned round: 0.8 here becomes 0.2, which puts "B" first in the order.
    WriteAnimation("Layers", "Run", "B", Timeline(11, 10.0f, 0.8f));
    WriteAnimation("Layers", "Run", "C", Timeline(11, 10.0f, 0.5f));
    WriteAnimation("Layers", "Run", "D", Timeline(11, 10.0f, 0.1f));
    Anim2DModel model(L"../Data/Animations/Layers/Layers.lua", nullptr);
    for (const char* name : {"A", "B", "C", "D"})
    {
        // Every segment needs an image, as one whose image is missing is left out of the draw
        // order.
        WriteImage("Layers", name, 1, false);
        model.SetSegment(NarrowToWide(name), Folder("Layers"));
        model.SetSegmentTexture(NarrowToWide(name), Folder("Layers"));
    }
    model.PlayAnimation(L"Run");
    model.Update(0.0f);
    Vector<Anim2DModelSegment*> order;
    model.GetDrawOrder(order);
    std::wstring names;
    for (Anim2DModelSegment* segment : order)
        names += segment->GetName();
    // Ascending by depth value: B 0.2, then A and C with 0.5 each, then D 0.9. The tie is settled
    // by name, which keeps the order of equal depths from changing between frames.
    EXPECT_EQ(L"BACD", names);
    // Further back for a larger depth value.
    EXPECT_NEAR(0.41f - 0.0099999905f * 0.9f, model.GetSegment(L"D")->GetWorldTransform().m[14], 1e-6f);
    // The depth value shifts z by less than 0.01 in total: about 0.408 for B and 0.401 for D.
    EXPECT_NEAR(0.41f - 0.0099999905f * 0.2f, model.GetSegment(L"B")->GetWorldTransform().m[14], 1e-6f);
}

TEST_F(ModelTest, SegmentPlacementCombinesScaleTransformAndAnimation)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    Matrix44 placement;
    // Elements 12 and 13 hold the x and y translation; the rest of the matrix stays the identity.
    placement.m[12] = 10.0f;
    placement.m[13] = 20.0f;
    model->SetTransform(placement);
    model->UpdateTransform();
    model->PlayAnimation(L"Run");
    // Looping 11 frames: timeline frame 9 t, and x follows the frame.
    model->SetAnimationProgress(L"Run", 0.5f);
    // An update of zero seconds applies the progress just set to the matrices without moving the
    // clock.
    model->Update(0.0f);
    Anim2DModelSegment* torso = Segment(*model, L"Torso");
    // Animation first (x 4.5), then the model scale 2, then the placement.
    EXPECT_NEAR(19.0f, torso->GetCombinedTransform().m[12], Tolerance);
    // x is 4.5 x 2 + 10 = 19. The animation doesn't move y, so only the placement's 20 remains
    // there.
    EXPECT_NEAR(20.0f, torso->GetCombinedTransform().m[13], Tolerance);
    EXPECT_NEAR(2.0f, torso->GetCombinedTransform().m[0], Tolerance);
    // The sprite is sized by the image (1 x 2) on top.
    EXPECT_NEAR(2.0f, torso->GetWorldTransform().m[0], Tolerance);
    // Image height 2 times model scale 2. The combined transform above leaves the image size out,
    // so it suits attaching things, while the world transform suits drawing.
    EXPECT_NEAR(4.0f, torso->GetWorldTransform().m[5], Tolerance);
    // The segment transform takes the model scale back out of the animation.
    Matrix44 segment = model->GetSegmentTransform(L"Torso");
    // Only the axes lose the scale, 2 / 2 = 1; the translation stays at 19, where the segment
    // really is.
    EXPECT_NEAR(1.0f, segment.m[0], Tolerance);
    EXPECT_NEAR(19.0f, segment.m[12], Tolerance);
    // The local transform samples the file at a timeline frame and applies the scale.
    Matrix44 local = model->GetLocalSegmentTransform(L"Run", L"Torso", 4.0f);
    // The last argument is a timeline frame, not a time or a fraction. Frame 4 has x = 4, times
    // scale 2 gives 8, and neither the placement nor the running clock plays a part.
    EXPECT_NEAR(8.0f, local.m[12], Tolerance);
    EXPECT_NEAR(2.0f, local.m[0], Tolerance);
    model->GetLocalSegmentTransform(L"Idle", L"Leg", 0.0f);
    EXPECT_TRUE(ErrorLogHas("Could not find segment animation 'Idle' for segment 'Leg'"));
}

TEST_F(ModelTest, AttachedModelFollowsTheParentSegment)
{
    // Declared outside the loop so that it outlives the attached models, which are given a pointer
    // to it.
    std::unique_ptr<Anim2DModel> legs = MakeRunner();
    WriteRootFile("Data/Animations/Runner/Upper.lua", "scale = {1, 1}\noriginSegment = \"Torso\"\n"
                                                      "Segments = {\"Torso\", \"Arm\"}\n"
                                                      "Animations = {Run = {segments = {\"Torso\", \"Arm\"}}}\n");
    // The parent's torso: turned by 120 degrees through its skew pair and moved to x = 3.
    WriteAnimation("Parent", "Run", "Torso",
                   "<A duration=\"11\" frameRate=\"10\"><Keyframe index=\"0\" x=\"3\" skewX=\"120\" skewY=\"120\"/></A>");
    // Replaces the torso's timelines with those of another folder; the other segments keep theirs.
    legs->SetSegment(L"Torso", Folder("Parent"));
    legs->PlayAnimation(L"Run");
    // The parent is updated first, because the attached model reads the parent's segment as it
    // stands.
    legs->Update(0.0f);

    for (bool follow : {true, false})
    {
        Anim2DModel upper(L"../Data/Animations/Runner/Upper.lua", legs.get());
        EXPECT_EQ(L"Torso", upper.GetOriginSegment());
        upper.SetFollowParentRotation(follow);
        upper.Update(0.0f);
        const Matrix44& attach = upper.GetParentTransform();
        // Parent segment transform: scale 2 taken back out, so the translation is 2 x 3.
        EXPECT_NEAR(6.0f, attach.m[12], Tolerance);
        if (follow)
        {
            // The cosine of 120 degrees is -0.5 and the sine 0.866. The values are free of the
            // parent's scale of 2, so the attached model isn't enlarged by it.
            EXPECT_NEAR(-0.5f, attach.m[0], Tolerance);
            EXPECT_NEAR(-0.8660254f, attach.m[1], Tolerance);
        }
        else
        {
            // Rotation dropped; the x axis pointed left, so it stays mirrored.
            EXPECT_EQ(-1.0f, attach.m[0]);
            EXPECT_EQ(0.0f, attach.m[1]);
            EXPECT_EQ(1.0f, attach.m[5]);
        }
    }
}

TEST_F(ModelTest, EventsFireOncePerCycleIncludingAcrossTheWrap)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    std::vector<std::string> fired;
    int deleted = 0;
    // The model takes ownership of the events. They count their deletion in a local that is
    // destroyed before the model, so they have to be gone by the end of the test; reloading the
    // leg at the bottom sees to that.
    model->AddSegmentEvent(L"Run", L"Leg", new RecordingEvent(0.25f, "a", &fired, &deleted));
    model->AddSegmentEvent(L"Run", L"Leg", new RecordingEvent(0.75f, "b", &fired, &deleted));
    model->AddSegmentEvent(L"Run", L"Leg", new RecordingEvent(0.95f, "c", &fired, &deleted));
    // An event at 0 is missing from the expected lists: neither the start of play nor the wrap
    // fires it.
    model->AddSegmentEvent(L"Run", L"Leg", new RecordingEvent(0.0f, "zero", &fired, &deleted));
    model->PlayAnimation(L"Run");

    // 1-second loop, steps of 1/8 s: "c" at 0.95 is crossed in the step that wraps.
    std::vector<std::string> perCycle[3];
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        // Steps of 1/8 add up without rounding. The second step ends exactly on "a" at 0.25 and
        // the sixth on "b" at 0.75, so an event that lies on a step's edge must fire in one of the
        // two steps it touches, not in both.
        for (int step = 0; step < 8; ++step)
            model->Update(0.125f);
        perCycle[cycle] = fired;
        fired.clear();
    }
    for (const std::vector<std::string>& cycle : perCycle)
        EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), cycle);

    // Backwards fires nothing, also when turning back across the start of the loop.
    model->SetAnimationForward(L"Run", false);
    // Ten steps of 0.1 s go back a whole cycle, past the position of every event.
    for (int step = 0; step < 10; ++step)
        model->Update(0.1f);
    EXPECT_TRUE(fired.empty());

    // Events go with the animation set when it is reloaded.
    EXPECT_EQ(0, deleted);
    model->SetSegment(L"Leg", Folder("Runner"));
    EXPECT_EQ(4, deleted);
}

TEST_F(ModelTest, LongFramesFireEachEventOnceAndLongPlayStaysInStep)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    std::vector<std::string> fired;
    // These events get no deletion counter: they live until the model is destroyed, which happens
    // after the locals declared below it are gone.
    model->AddSegmentEvent(L"Run", L"Leg", new RecordingEvent(0.25f, "a", &fired));
    model->AddSegmentEvent(L"Run", L"Leg", new RecordingEvent(0.75f, "b", &fired));
    model->PlayAnimation(L"Run");
    model->Update(0.5f);
    EXPECT_EQ((std::vector<std::string>{"a"}), fired);
    fired.clear();
    model->Update(2.6f); // 0.5 -> 3.1: several cycles in one update
    // The clock passes "b" three times and "a" twice, yet each is reported once, and "a" comes
    // first although "b" was the first to be passed.
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), fired);

    // Hours into the loop the clock still samples the right place.
    fired.clear();
    // 36000 lengths of 1 second are ten hours. Floats of that size lie about 0.004 s apart, which
    // at 9 frames per second makes an error of up to about 0.018 in x, hence the wider tolerance
    // below.
    model->SetAnimationProgress(L"Run", 36000.0f);
    model->Update(0.3f);
    EXPECT_NEAR(2.7f, Segment(*model, L"Leg")->GetAnimationTransform().m[12], 2e-2f);
    EXPECT_EQ((std::vector<std::string>{"a"}), fired);
}

TEST_F(ModelTest, EventsForMissingSegmentsOrAnimationsAreDeleted)
{
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    std::vector<std::string> fired;
    int deleted = 0;
    // Ownership passes to the model even when it has no place for the event. The first names a
    // segment that doesn't exist, the second an animation that the leg has no file for, and both
    // must be deleted at once.
    model->AddSegmentEvent(L"Run", L"Tail", new RecordingEvent(0.5f, "x", &fired, &deleted));
    model->AddSegmentEvent(L"Idle", L"Leg", new RecordingEvent(0.5f, "y", &fired, &deleted));
    EXPECT_EQ(2, deleted);
    EXPECT_TRUE(ErrorLogHas("Couldn't find segment to add event to: Tail"));
    EXPECT_TRUE(ErrorLogHas("Couldn't find animation to add event to: Idle"));
}

TEST_F(ModelTest, CopyKeepsTheClockAndSharesAnimationsButNotEvents)
{
    // The event counts its deletion when the model goes: the counter outlives the model.
    std::vector<std::string> fired;
    int deleted = 0;
    std::unique_ptr<Anim2DModel> model = MakeRunner();
    model->AddSegmentEvent(L"Run", L"Leg", new RecordingEvent(0.5f, "a", &fired, &deleted));
    model->SetSpeed(1.5f);
    model->PlayAnimation(L"Run");
    model->Update(0.2f);

    Anim2DModelSegmentAnimation* run = Segment(*model, L"Leg")->FindAnimation(L"Run")->animation;
    // The animation is shared by reference, so a living copy raises this count by one and
    // destroying it brings the count back.
    int held = run->GetReferenceCount();
    {
        Anim2DModel copy(*model, nullptr);
        EXPECT_EQ(held + 1, run->GetReferenceCount());
        EXPECT_EQ(1.5f, copy.GetSpeed());
        Anim2DModelSegment* leg = copy.GetSegment(L"Leg");
        ASSERT_NE(nullptr, leg);
        // 0.2 s at speed 1.5.
        EXPECT_NEAR(0.3f, leg->GetTime(), Tolerance);
        EXPECT_TRUE(leg->IsPlaying());
        EXPECT_TRUE(leg->FindAnimation(L"Run")->events.empty());
        // Takes the copy's clock from 0.3 to 0.75 s, past the 0.5 at which the original has its
        // event. Nothing may fire, since the copy was made without events.
        copy.Update(0.3f);
        EXPECT_TRUE(fired.empty());
    }
    EXPECT_EQ(held, run->GetReferenceCount());
    // The original's event must survive the destruction of the copy.
    EXPECT_EQ(0, deleted);
}
