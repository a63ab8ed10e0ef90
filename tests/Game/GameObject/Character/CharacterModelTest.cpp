// The character model: its name tables, its look from the character's table, the two
// parts' animations (the legs' hold time), the copy of a random avatar, and the torso
// holding the aiming pose that points at the aim point.

#include "../../../Render/Animation/AnimationTestSupport.h"

#include "Core/Math/MathUtils.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/ClothingItem.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/SpriteCollection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Five frames of one segment at (0, y) turned by the given angles (degrees; the file's
// y counts downwards).
std::string Timeline(const float degrees[5], float y)
{
    // One image of 0.2 by 0.5 serves all the frames; with no turn and no scaling these sizes
    // appear as m[0] and m[5] of the segment's world transform, which the enlargement test relies
    // on.
    std::string xml = "<Animation duration=\"5\" frameRate=\"10\"><source>"
                      "<Frame index=\"0\" width=\"0.2\" height=\"0.5\"/></source>";
    // Both skews carry the same angle, which turns the image without shearing it. The position
    // stays fixed, so the five frames differ only in their angle.
    for (int i = 0; i < 5; ++i)
        xml += "<Keyframe index=\"" + std::to_string(i) + "\" x=\"0\" y=\"" + std::to_string(y) + "\" skewX=\"" +
               std::to_string(degrees[i]) + "\" skewY=\"" + std::to_string(degrees[i]) + "\"/>";
    return xml + "</Animation>";
}

// The globals every model here starts from. Make() appends its extra text to this, so a later
// assignment such as a second characterType replaces the one given here.
const char* ModelTable = "characterType = 'MaleAvatar'\n"
                         "torsoConfig = '../Data/Animations/Avatar/Torso.lua'\n"
                         "legsConfig = '../Data/Animations/Avatar/Legs.lua'\n"
                         "characterModelOffset = {0, -0.25, 0.5}\n"
                         "characterDefaultAimOffset = 0.5\n"
                         "skinColour = {1, 0.8, 0.6, 1}\n"
                         "hairColour = {0.3, 0.2, 0.1, 1}\n";

// A main game world with the catalogue of the program's folder, for as long as it lives.
class MainWorld
{
public:
    MainWorld() : m_world(ENGINE_NEW GameWorld())
    {
        if (!m_world)
            return;
        m_world->SetItems(ENGINE_NEW ItemPickupFactory());
        ActiveWorld::SetMain(m_world);
    }
    // The world is taken out of ActiveWorld before it is deleted, so that no pointer to a dead
    // world stays registered.
    ~MainWorld()
    {
        ActiveWorld::ClearMain(m_world);
        delete m_world;
    }
    // Null when the world could not be made, so a test has to check the result before using it.
    ItemFactory* Items() const { return m_world ? m_world->GetItemFactory() : nullptr; }

private:
    GameWorld* m_world;
};

// Gives each test a small avatar in a temporary folder tree: SetUp() writes the model files,
// timelines and images, and Make() builds a model from script text. The two parts share the
// segment name Torso, which is where the upper part hangs on the legs. A test that needs clothes
// or other art writes those files itself before it dresses the model.
class CharacterModelTest : public AnimationFolderTest
{
protected:
    void SetUp() override
    {
        AnimationFolderTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so it has to be
        // asked for here before files are written below a root that may not exist.
        if (HasFatalFailure())
            return;
        const float still[5] = {0, 0, 0, 0, 0};
        // An even fan from -90 to 90 degrees in steps of 45. Frame 2 of 0..4 lies level, so a
        // level aim is expected at a progress of 2 / 4 = 0.5.
        const float fan[5] = {-90, -45, 0, 45, 90};
        // Idle and Run use the same two segments, so switching between them changes the legs'
        // animation name and nothing about which segments are shown.
        WriteRootFile("Data/Animations/Avatar/Legs.lua",
                      "scale = {1, 1}\n"
                      "Segments = {'Torso', 'L_upper_leg'}\n"
                      "Animations = { Idle = {looping = true, segments = {'Torso', 'L_upper_leg'}},\n"
                      "               Run = {looping = true, segments = {'Torso', 'L_upper_leg'}} }\n");
        // Hair is only in Idle and R_arm only in Pistol_Aiming, which lets a test tell from a
        // segment which torso animation is playing.
        WriteRootFile("Data/Animations/Avatar/Torso.lua",
                      "scale = {1, 1}\n"
                      "originSegment = 'Torso'\n"
                      "Segments = {'Torso', 'R_arm', 'Hair'}\n"
                      "Animations = { Idle = {looping = true, segments = {'Torso', 'Hair'}},\n"
                      "               Pistol_Aiming = {looping = false, segments = {'Torso', 'R_arm'}} }\n");
        // The Torso timeline written for Idle serves both parts, since both model files list that
        // segment in the same folder. Its y of -1 puts it 1 up in the world.
        for (const char* animation : {"Idle", "Run"})
        {
            WriteAnimation("Avatar", animation, "Torso", Timeline(still, -1.0f));
            WriteAnimation("Avatar", animation, "L_upper_leg", Timeline(still, 0.0f));
        }
        WriteAnimation("Avatar", "Idle", "Hair", Timeline(still, -2.0f));
        WriteAnimation("Avatar", "Pistol_Aiming", "Torso", Timeline(still, -1.0f));
        // The arm turns about a point 1.5 up; the level aim points of the aiming test use that
        // same height.
        WriteAnimation("Avatar", "Pistol_Aiming", "R_arm", Timeline(fan, -1.5f));
        for (const char* segment : {"Torso", "L_upper_leg", "R_arm", "Hair"})
            WriteImage("Avatar", segment, 1, true);
    }

    // Builds a model from ModelTable plus the extra script text. With a catalogue given, the model
    // takes it through its second constructor argument; without one, the constructor with the
    // table alone is used.
    std::unique_ptr<CharacterModel> Make(const std::string& extra = "", ItemFactory* items = nullptr)
    {
        // The script space and the accessor end with this function, so the model can read them
        // only while it is being constructed.
        ScriptSpace space;
        // An EXPECT and not an ASSERT, because the fatal form needs a function that returns
        // nothing.
        EXPECT_EQ(0, space.RunString((std::string(ModelTable) + extra).c_str()));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        return std::unique_ptr<CharacterModel>(items ? new CharacterModel(table, items) : new CharacterModel(table));
    }
};
} // namespace

TEST(CharacterNameTablesTest, NamesGiveTheirValuesAndUnknownNamesGiveInvalid)
{
    struct Case
    {
        const char* name;
        int32_t type;
        int32_t location;
    };
    // Each name is looked up in both tables, and a name of one table has to give -1 in the other.
    // The pockets run on without a gap, from Pocket1 = 8 to Pocket10 = 8 + 9 = 17. NumLocations is
    // itself a known name with the value 18, and the lookup minds upper and lower case.
    const Case cases[] = {
        {"MaleAvatar", CharacterType_MaleAvatar, -1},      {"FemaleAvatar", CharacterType_FemaleAvatar, -1},
        {"RandomAvatar", CharacterType_RandomAvatar, -1}, {"Head", -1, EquipLocation_Head},
        {"Feet", -1, EquipLocation_Feet},                  {"SecondaryItem", -1, EquipLocation_SecondaryItem},
        {"Pocket1", -1, 8},                                {"Pocket10", -1, 17},
        {"NumLocations", -1, 18},                          {"maleavatar", -1, -1},
        {"", -1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.type, CharacterTypesFromName(c.name)) << c.name;
        EXPECT_EQ(c.location, EquipLocationFromName(c.name)) << c.name;
    }
    EXPECT_EQ(-1, CharacterTypesFromName("Invalid"));
    EXPECT_EQ(-1, EquipLocationFromName("Invalid"));
    EXPECT_STREQ("FemaleAvatar", CharacterTypesToName(CharacterType_FemaleAvatar));
    // A value outside the table gives an empty string, not a null pointer, so the result can be
    // printed or compared directly.
    EXPECT_STREQ("", CharacterTypesToName(7));
}

// These lookups need the fixture because the error log is read. The message quotes the name that
// was asked for, so a spelling mistake in a script can be found.
TEST_F(CharacterModelTest, UnknownNamesAreLogged)
{
    EXPECT_EQ(-1, CharacterTypesFromName("Robot"));
    EXPECT_EQ(-1, EquipLocationFromName("Tail"));
    EXPECT_TRUE(ErrorLogHas("CharacterTypes type not found for: Robot"));
    EXPECT_TRUE(ErrorLogHas("EquipLocation type not found for: Tail"));
}

TEST_F(CharacterModelTest, TheLookComesFromTheTable)
{
    std::unique_ptr<CharacterModel> model = Make();
    ASSERT_NE(nullptr, model->GetLegs());
    ASSERT_NE(nullptr, model->GetTorso());
    // The torso is a child of the legs, which is how it follows them when they move.
    EXPECT_EQ(model->GetLegs(), model->GetTorso()->GetParent());
    EXPECT_EQ(CharacterType_MaleAvatar, model->GetCharacterType());
    EXPECT_FALSE(model->IsRandomType());
    EXPECT_EQ(0.5f, model->GetModelOffset().z);
    EXPECT_EQ(0.5f, model->GetDefaultAimOffset());
    // Until something else sets it, the aim offset in use equals the default one from the table.
    EXPECT_EQ(0.5f, model->GetAimOffset());
    EXPECT_EQ(0.8f, model->GetSkinColour().y);
    EXPECT_EQ(0.3f, model->GetHairColour().x);
    EXPECT_TRUE(model->AreAimLimitsEnabled());
    // The folder for a piece is put together as base folder, then the name of the character type,
    // then the piece; here the type in the middle is MaleAvatar.
    EXPECT_EQ(L"../Data/Animations/Avatar/MaleAvatar/Boots", model->GetTypePath(L"../Data/Animations/Avatar", L"Boots"));

    // The tint replaces the hair colour of the model and is passed on at once to both colours of
    // the Hair segment, without an update in between.
    model->SetTint(0.9f, 0.1f, 0.1f, 1.0f);
    EXPECT_EQ(0.9f, model->GetHairColour().x);
    EXPECT_EQ(0.9f, model->GetTorso()->GetSegment(L"Hair")->GetPrimaryColor().x);
    EXPECT_EQ(0.9f, model->GetTorso()->GetSegment(L"Hair")->GetSecondaryColor().x);

    // The lower limit is held at -Pi, so -5 comes back as about -3.14, while 1 lies within the
    // range and is kept exactly.
    model->SetAimAngleLimits(-5.0f, 1.0f, false);
    EXPECT_NEAR(-Pi, model->GetAimAngleMin(), 1e-6f);
    EXPECT_EQ(1.0f, model->GetAimAngleMax());
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages());
}

TEST_F(CharacterModelTest, EnlargementScalesTheLegsAndWhereTheTorsoHangsButNotTheTorso)
{
    // Both models idle at the origin; the legs' torso segment sits 1 up, the leg at 0.
    struct Case
    {
        const char* extra;
        float enlargement;
    };
    // Without an entry in the table the enlargement is 1. The values 0.5, 1 and 2 are exact as
    // floats, so the scales can be compared for equality.
    const Case cases[] = {{"", 1.0f}, {"enlargement = 2", 2.0f}, {"enlargement = 0.5", 0.5f}};
    for (const Case& c : cases)
    {
        std::unique_ptr<CharacterModel> model = Make(c.extra);
        EXPECT_EQ(c.enlargement, model->GetLegs()->GetScale().x) << c.extra;
        EXPECT_EQ(c.enlargement, model->GetLegs()->GetScale().y) << c.extra;
        model->PlayAnimation(L"Idle", 0, true, 1.0f, false);
        // Steps of no time: the segments get their places while the animation stays at its start.
        model->Update(0.0f);
        model->Update(0.0f);
        const Matrix44& leg = model->GetLegs()->GetSegment(L"L_upper_leg")->GetWorldTransform();
        // With the timeline at zero degrees, m[0] and m[5] are plain width and height. An
        // enlargement of 2 gives 0.2 * 2 = 0.4 and 0.5 * 2 = 1.
        EXPECT_NEAR(0.2f * c.enlargement, leg.m[0], 1e-5f) << c.extra;
        EXPECT_NEAR(0.5f * c.enlargement, leg.m[5], 1e-5f) << c.extra;
        // The torso keeps its own size and follows the enlarged hip upwards.
        const Matrix44& torso = model->GetTorso()->GetSegment(L"Torso")->GetWorldTransform();
        EXPECT_NEAR(0.2f, torso.m[0], 1e-5f) << c.extra;
        EXPECT_NEAR(0.5f, torso.m[5], 1e-5f) << c.extra;
        // Only the place is scaled here: the hip 1 up moves to 2 at an enlargement of 2 and to 0.5
        // at 0.5, while the size checked above stays 0.2 by 0.5.
        EXPECT_NEAR(1.0f * c.enlargement, torso.m[13], 1e-5f) << c.extra;
        // Both parts have a segment of this name and both stand at this height, so the expected
        // value is the same whichever part answers.
        EXPECT_NEAR(1.0f * c.enlargement, model->GetSegmentTransform(L"Torso").m[13], 1e-5f) << c.extra;
    }
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages());
}

TEST_F(CharacterModelTest, ARandomAvatarDrawsItsTypeAgainWhenCopied)
{
    // A fixed seed makes the draws below the same on every run, so the result does not depend on
    // luck.
    RandomSeed(1234);
    std::unique_ptr<CharacterModel> random = Make("characterType = 'RandomAvatar'");
    EXPECT_TRUE(random->IsRandomType());
    std::unique_ptr<CharacterModel> fixed = Make();
    int males = 0, females = 0;
    for (int i = 0; i < 20; ++i)
    {
        CharacterModel copy(*random);
        EXPECT_TRUE(copy.IsRandomType());
        ASSERT_NE(nullptr, copy.GetTorso());
        // The torso of the copy has to hang on the legs of the copy. A parent pointer taken over
        // from the original would make it follow the wrong model.
        EXPECT_EQ(copy.GetLegs(), copy.GetTorso()->GetParent());
        (copy.GetCharacterType() == CharacterType_MaleAvatar ? males : females)++;
        // A model of a chosen type keeps it.
        CharacterModel fixedCopy(*fixed);
        EXPECT_EQ(CharacterType_MaleAvatar, fixedCopy.GetCharacterType());
        EXPECT_FALSE(fixedCopy.IsRandomType());
    }
    EXPECT_EQ(20, males + females);
    // Both types have to turn up among the twenty copies. A copy that merely took over the type
    // drawn for the original would give 20 of one and none of the other.
    EXPECT_GT(males, 0);
    EXPECT_GT(females, 0);
}

TEST_F(CharacterModelTest, TheLegsHoldTheirAnimationUntilTheHoldTimeRunsOut)
{
    std::unique_ptr<CharacterModel> model = Make();
    // Run is started with a hold time of 0.5 s, during which an unforced request for another
    // animation is refused.
    model->PlayLegsAnimation(L"Run", 0, false, 0.5f, 1.0f, false);
    EXPECT_EQ(L"Run", model->GetLegsAnimation());
    EXPECT_EQ(0.5f, model->GetLegsHoldTime());
    struct Step
    {
        float dt;
        bool force;
        const wchar_t* request;
        const wchar_t* playing;
    };
    // Traced through the steps, the hold goes 0.5, 0.2, 0.2 and is then used up by the second 0.3
    // s. The refused requests carry a hold of 0 themselves; had they overwritten the running one,
    // Idle would already play at the second step.
    const Step steps[] = {
        {0.0f, false, L"Idle", L"Run"}, // held
        {0.3f, false, L"Idle", L"Run"}, // 0.2 s left
        {0.0f, false, L"run", L"Run"},  // the same name under another case is no change
        {0.3f, false, L"Idle", L"Idle"}, // ran out
        {0.0f, true, L"Run", L"Run"},    // forced
    };
    for (const Step& s : steps)
    {
        // Time passes before the request is made, so each step is judged by the hold left after
        // its own dt.
        model->Update(s.dt);
        model->PlayLegsAnimation(s.request, 0, s.force, 0.0f, 2.0f, true);
        EXPECT_EQ(s.playing, model->GetLegsAnimation()) << s.request;
        // The speed and the facing follow every call.
        EXPECT_EQ(2.0f, model->GetLegs()->GetSpeed());
        EXPECT_TRUE(model->IsLegsFacingLeft());
    }
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages());
}

TEST_F(CharacterModelTest, TheCurrentTorsoAnimationOnlyChangesSpeed)
{
    std::unique_ptr<CharacterModel> model = Make();
    model->PlayTorsoAnimation(L"Idle", 0, false, 1.0f, false, false);
    Anim2DModelSegment* hair = model->GetTorso()->GetSegment(L"Hair");
    // Moves the hair's timeline away from zero; otherwise the next checks could not tell a restart
    // from a continued animation.
    model->Update(0.25f);
    const float before = hair->GetTime();
    // An unforced request for the animation already playing keeps its time and only takes the new
    // speed. Callers can therefore ask for the same animation every frame without freezing it at
    // its start.
    model->PlayTorsoAnimation(L"Idle", 0, false, 3.0f, false, false);
    EXPECT_EQ(before, hair->GetTime());
    EXPECT_EQ(3.0f, model->GetTorso()->GetSpeed());
    // Forced, the same request starts again from time zero.
    model->PlayTorsoAnimation(L"Idle", 0, true, 3.0f, false, false);
    EXPECT_EQ(0.0f, hair->GetTime());

    // A full-body animation marks both parts.
    model->PlayAnimation(L"Idle", 0, false, 1.0f, false);
    EXPECT_TRUE(model->IsWholeBody());
    EXPECT_FALSE(model->IsFullBodyAnimationDone());
    // The answer follows the segment list of the animation now playing: Idle names Hair but not
    // R_arm, although the torso part has both.
    EXPECT_TRUE(model->IsSegmentAnimated(L"Hair"));
    EXPECT_FALSE(model->IsSegmentAnimated(L"R_arm"));
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages());
}

TEST_F(CharacterModelTest, AMissingSegmentHasTheIdentityTransform)
{
    std::unique_ptr<CharacterModel> model = Make();
    const Matrix44 transform = model->GetSegmentTransform(L"Tail");
    // In a flat array of 16 the diagonal lies at 0, 5, 10 and 15, the indices divisible by 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, transform.m[i]) << i;
    EXPECT_TRUE(ErrorLogHas("Could not find segment transform for segment 'Tail'"));
}

TEST_F(CharacterModelTest, TheTorsoHoldsThePoseThatPointsAtTheAimPoint)
{
    std::unique_ptr<CharacterModel> model = Make();
    // Makes the arm the segment whose turning frames are used for aiming. It is set before the
    // pose is first updated.
    model->SetItemAnimation(L"R_arm", 0.0f);
    model->PlayLegsAnimation(L"Idle", 0, false, 0.0f, 1.0f, false);
    // The last argument turns on aiming for this animation, so its progress is chosen from the aim
    // point and not left to run with time.
    model->PlayTorsoAnimation(L"Pistol_Aiming", 0, false, 1.0f, false, true);
    model->Update(0.0f);

    // Far away at shoulder height, far up and far down, on either side.
    struct Case
    {
        Vector3 aim;
        bool facingLeft;
    };
    // From the arm at 1.5 up, the first two points are level. The point at (0.5, 100) lies 98.5
    // higher and 0.5 aside, an angle of about 89.7 degrees, close to the end of the fan. The small
    // x is there to decide the side faced.
    const Case cases[] = {
        {Vector3(100.0f, 1.5f, 0.0f), false},
        {Vector3(-100.0f, 1.5f, 0.0f), true},
        {Vector3(0.5f, 100.0f, 0.0f), false},
        {Vector3(0.5f, -100.0f, 0.0f), false},
        {Vector3(-0.5f, -100.0f, 0.0f), true},
    };
    float progress[5];
    for (int i = 0; i < 5; ++i)
    {
        // The aim point takes effect through the update, so the progress and the facing are read
        // only after it.
        model->SetAimPoint(cases[i].aim);
        model->Update(1.0f / 60.0f);
        progress[i] = model->GetAimProgress();
        EXPECT_EQ(cases[i].facingLeft, model->IsTorsoFacingLeft()) << i;
        // Aiming turns the torso alone; the legs keep the facing they were given when their
        // animation was started.
        EXPECT_FALSE(model->IsLegsFacingLeft());
    }
    // The pose ahead is the middle frame on both sides; up and down are the two ends,
    // whichever way the fan runs.
    EXPECT_NEAR(0.5f, progress[0], 0.05f);
    EXPECT_NEAR(0.5f, progress[1], 0.05f);
    // The absolute difference leaves open which end of the timeline is up. It only asks that up
    // and down lie a whole timeline apart.
    EXPECT_NEAR(1.0f, std::fabs(progress[2] - progress[3]), 0.1f);
    // Looking down to the left picks the same frame as looking down to the right, because the
    // torso is mirrored and needs no frames of its own for the left.
    EXPECT_NEAR(progress[3], progress[4], 0.05f);
    // One set of aim frames per torso animation; a new aim segment drops them.
    EXPECT_EQ(1u, model->GetAimFrameSets().size());
    // The stored frames were measured on the arm, so they no longer hold once another segment does
    // the aiming.
    model->SetItemAnimation(L"Torso", 0.0f);
    EXPECT_TRUE(model->GetAimFrameSets().empty());

    // A copy keeps the frames it was given.
    model->SetItemAnimation(L"R_arm", 0.0f);
    // The aim frames were dropped above; this update builds them anew for the arm, so that the
    // copy has a set to take over.
    model->Update(0.0f);
    CharacterModel copy(*model);
    EXPECT_EQ(1u, copy.GetAimFrameSets().size());
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages());
}

TEST_F(CharacterModelTest, EquipmentPutsTheTypesArtOnItsSegmentsAndTakesItOffAgain)
{
    std::unique_ptr<CharacterModel> model = Make();
    // Boots for the legs and a hat for the torso, in the male avatar's folders.
    const float still[5] = {0, 0, 0, 0, 0};
    // The art has to lie in the folder of the character type below the base folders given to the
    // equipment: Anim/MaleAvatar/Boots for the timeline and Tex/MaleAvatar/Boots for the image.
    WriteAnimation("Avatar/Anim/MaleAvatar/Boots", "Idle", "L_upper_leg", Timeline(still, 0.0f));
    WriteImage("Avatar/Tex/MaleAvatar/Boots", "L_upper_leg", 1, true);
    WriteImage("Avatar/Tex/MaleAvatar/Hat", "Hair", 1, false);

    EquipInfo boots;
    boots.SetBaseDirs(L"../Data/Animations/Avatar/Tex", L"../Data/Animations/Avatar/Anim");
    boots.SetColours(Vector4(0.2f, 0.3f, 0.4f, 1.0f), Vector4(0.5f, 0.6f, 0.7f, 1.0f));
    EquipSegment leg;
    leg.name = L"L_upper_leg";
    leg.texture = L"Boots";
    leg.animation = L"Boots";
    leg.loadTextures = true;
    leg.loadAnimations = true;
    boots.AddSegment(leg);
    // The hat names no animation and does not ask for one, so it changes the image and colours of
    // the hair and leaves its movement alone.
    EquipSegment hat;
    hat.name = L"Hair";
    hat.texture = L"Hat";
    hat.loadTextures = true;
    boots.AddSegment(hat);
    EquipSegment tail; // in neither part: passed over
    tail.name = L"Tail";
    tail.loadTextures = true;
    boots.AddSegment(tail);

    // These pointers are taken before dressing and used until after undressing: equipment changes
    // the segments in place and does not replace them.
    Anim2DModelSegment* legSegment = model->GetLegs()->GetSegment(L"L_upper_leg");
    Anim2DModelSegment* hair = model->GetTorso()->GetSegment(L"Hair");
    // The model's own art, from beside its model files.
    ASSERT_NE(nullptr, legSegment->FindAnimation(L"Idle"));
    // Kept only to compare identities later: a different pointer while the boots are worn, the
    // same one again afterwards.
    const void* ownIdle = legSegment->FindAnimation(L"Idle")->animation;
    ASSERT_NE(nullptr, ownIdle);
    EXPECT_EQ(1u, hair->GetTextures().size());
    model->AddEquipment(&boots);
    // Null equipment is accepted and changes nothing.
    model->AddEquipment(nullptr);
    struct Case
    {
        Anim2DModelSegment* segment;
        float primaryRed;
        bool animated;
    };
    const Case worn[] = {{legSegment, 0.2f, true}, {hair, 0.2f, false}};
    for (const Case& c : worn)
    {
        // Still one image on each segment: the worn art takes the place of the model's own and is
        // not added to it.
        EXPECT_EQ(1u, c.segment->GetTextures().size());
        EXPECT_EQ(c.primaryRed, c.segment->GetPrimaryColor().x);
        EXPECT_EQ(0.5f, c.segment->GetSecondaryColor().x);
    }
    ASSERT_NE(nullptr, legSegment->FindAnimation(L"Idle"));
    EXPECT_NE(ownIdle, legSegment->FindAnimation(L"Idle")->animation) << "the boots' own animation";

    // Taking it off brings the model's own art back.
    model->RemoveEquipment(&boots);
    EXPECT_EQ(1u, legSegment->GetTextures().size());
    EXPECT_EQ(1u, hair->GetTextures().size());
    ASSERT_NE(nullptr, legSegment->FindAnimation(L"Idle"));
    EXPECT_EQ(ownIdle, legSegment->FindAnimation(L"Idle")->animation);
    // Checked before the calls below, which write to the log on purpose.
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages());

    // The accessors refuse an index past the segments.
    EXPECT_EQ(L"", boots.GetSegmentName(3));
    EXPECT_FALSE(boots.SegmentLoadsTextures(-1));
    EXPECT_EQ(2, ErrorLogCountStartingWith("Segment index out of bounds ("));
}

TEST_F(CharacterModelTest, DefaultClothingIsWornCopiedAndOnlyTakenForRealLocations)
{
    // A shirt re-skinning the torso segment of both parts, and an item that is no clothing.
    WriteImage("Avatar/Tex/MaleAvatar/Shirt", "Torso", 1, true);
    WriteRootFile("Data/Objects/Items/Shirt.lua",
                  "itemType = 'Clothing'\n"
                  "equipInfo = { locations = {'Shirt'},\n"
                  "  segments = { {name = 'Torso', loadTextures = true, loadAnimations = false, textures = 'Shirt'} },\n"
                  "  textureBaseDir = '../Data/Animations/Avatar/Tex' }\n");
    const std::string setup = "inventorySetupInfo = { pickupIconFile = 'Icon.tga', pickupType = 'TwoColorPickupType', "
                              "iconPrimaryColor = 'White', iconSecondaryColor = 'White', weight = 1, "
                              "itemDisplayName = 'Thing', pickupSound = '', pickupScript = '' }";
    // The shirt brings a primary colour of its own, with a red of 0.9, and takes its secondary
    // colour from the skin of whoever wears it. The wood is a valid item but no clothing, for the
    // refusal below.
    WriteRootFile("Data/Objects/Crafting/CraftingItems.lua",
                  "ItemList = {\n"
                  "  { objectType = 'ClothingItem', name = 'Red Shirt', " + setup + ",\n"
                  "    configFile = '../Data/Objects/Items/Shirt.lua',\n"
                  "    equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {0.9, 0.1, 0.1, 1},\n"
                  "                       secondaryColorName = 'Skin', characterTraits = {},\n"
                  "                       airSupplyDecreaseRate = 1 } },\n"
                  "  { objectType = 'CraftItem', name = 'Wood', " + setup + " },\n"
                  "}\n");
    // The played world and its catalogue, which the model and its copy make their items with.
    MainWorld world;
    ItemFactory* items = world.Items();
    ASSERT_NE(nullptr, items);
    ASSERT_EQ(2u, items->GetCreateInfos().size()) << ReadErrorLog();
    // Whatever loading the catalogue may have logged is dropped, so the counts below cover the
    // model alone.
    ClearErrorLog();

    // Locations outside 0..17 (an unknown name, the count of locations) have no slot.
    std::unique_ptr<CharacterModel> model = Make(
        "defaultItems = { Shirt = 'Red Shirt', Tail = 'Red Shirt', NumLocations = 'Red Shirt', Feet = 'Wood' }");
    ClothingItem* shirt = model->GetDefaultItem(EquipLocation_Shirt);
    ASSERT_NE(nullptr, shirt);
    ASSERT_NE(nullptr, shirt->GetEquipInfo());
    EXPECT_TRUE(shirt->GetEquipInfo()->UsesLocation(EquipLocation_Shirt));
    for (int32_t location = 0; location < EquipLocation_NumLocations; ++location)
    {
        if (location != EquipLocation_Shirt)
        {
            EXPECT_EQ(nullptr, model->GetDefaultItem(location)) << location;
        }
    }
    EXPECT_EQ(nullptr, model->GetDefaultItem(-1));
    EXPECT_EQ(nullptr, model->GetDefaultItem(EquipLocation_NumLocations));
    // Dressing the model leaves its hair colour as the table gave it.
    EXPECT_EQ(0.3f, model->GetHairColour().x);
    EXPECT_EQ(1.0f, model->GetHairColour().w);
    EXPECT_TRUE(ErrorLogHas("EquipLocation type not found for: Tail"));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Default item is not a clothing item."));
    // Four entries give two messages: Tail is unknown and Wood is no clothing. NumLocations is a
    // known name with the value 18, so it is dropped without a message.
    EXPECT_EQ(2u, ErrorLogMessages().size());

    // Worn on both parts' torso segment: the shirt's image, its own red and the skin.
    for (Anim2DModel* part : {model->GetTorso(), model->GetLegs()})
    {
        Anim2DModelSegment* torso = part->GetSegment(L"Torso");
        EXPECT_EQ(0.9f, torso->GetPrimaryColor().x);
        EXPECT_EQ(0.8f, torso->GetSecondaryColor().y) << "the skin colour";
        EXPECT_EQ(1u, torso->GetTextures().size());
    }

    // A copy wears a clothing item of its own.
    CharacterModel copy(*model);
    ASSERT_NE(nullptr, copy.GetDefaultItem(EquipLocation_Shirt));
    // A separate object, so the original and the copy do not share one clothing item.
    EXPECT_NE(shirt, copy.GetDefaultItem(EquipLocation_Shirt));
    EXPECT_EQ(0.9f, copy.GetTorso()->GetSegment(L"Torso")->GetPrimaryColor().x);
    // Copying adds no message: the entries refused for the original are not reported a second
    // time.
    EXPECT_EQ(2u, ErrorLogMessages().size());
}

TEST_F(CharacterModelTest, TheGamesClothesFromItsCatalogueAreWornOnTheRealAvatar)
{
    // The game's item catalogue, item files and avatar art, copied from the repository
    // (whose bin/ the tests were started in).
    std::string data = WideToUtf8(SavedDirectory());
    // Turns a start folder such as /repo/bin into /repo, and so the data folder into /repo/Data. A
    // folder that does not end in /bin is used as it is.
    if (data.size() > 4 && data.compare(data.size() - 4, 4, "/bin") == 0)
        data.resize(data.size() - 4);
    data += "/Data";
    // The commands are joined with &&, so the first one that fails stops the rest and gives the
    // nonzero result the assertion looks for. The quotes keep paths with spaces in one piece.
    const std::string command = "mkdir -p '" + Root() + "/Data/Animations/Avatar' && cp -r '" + data + "/Objects' '" +
                                Root() + "/Data/' && cp -r '" + data + "/Animations/Avatar/MaleAvatar' '" + Root() +
                                "/Data/Animations/Avatar/'";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
    // Made after the files are in place and declared before the model, so it also outlives it.
    ItemFactory items;
    ClearErrorLog();

    // Locations outside 0..17 (the count of locations, an unknown name) have no slot, and
    // an item that is no clothing is refused.
    const std::string table = "characterType = 'MaleAvatar'\n"
                              "torsoConfig = '../Data/Animations/Avatar/MaleAvatar/Torso.lua'\n"
                              "legsConfig = '../Data/Animations/Avatar/MaleAvatar/Legs.lua'\n"
                              "characterModelOffset = {0, 0, 0}\n"
                              "characterDefaultAimOffset = 0\n"
                              "skinColour = {1, 0.8, 0.6, 1}\n"
                              "hairColour = {0.3, 0.2, 0.1, 1}\n"
                              "defaultItems = { Shirt = 'SuspenderShirt', Pants = 'BrownParatrooperPants',\n"
                              "  Feet = 'LeatherBoots', NumLocations = 'SuspenderShirt', Tail = 'LeatherBoots',\n"
                              "  Hands = 'RifleAmmo' }\n";
    // Declared outside the block below so that it outlives the script space it is built from.
    std::unique_ptr<CharacterModel> model;
    {
        ScriptSpace space;
        ASSERT_EQ(0, space.RunString(table.c_str()));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        model.reset(new CharacterModel(globals, &items));
    }
    // (A segment image missing from a piece's folder would be reported here too.)
    std::vector<std::string> reports = ErrorLogMessages();
    // Lua promises no order when going through a table with named keys, so the messages are sorted
    // before they are compared.
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(std::vector<std::string>({"Default item is not a clothing item.", "EquipLocation type not found for: Tail"}),
              reports);

    // Each piece is worn at its place, and its segments show the piece's own art.
    const struct
    {
        int32_t location;
        const char* folder;
        std::vector<const wchar_t*> segments;
    } worn[] = {{EquipLocation_Shirt, "SuspenderShirt", {L"Torso", L"L_arm", L"R_arm"}},
                {EquipLocation_Pants, "ParatrooperPants", {L"Hip", L"L_upper_leg", L"R_upper_leg"}},
                {EquipLocation_Feet, "LeatherBoots", {L"L_lower_boot", L"R_lower_boot"}}};
    for (const auto& piece : worn)
    {
        ClothingItem* clothing = model->GetDefaultItem(piece.location);
        ASSERT_NE(nullptr, clothing) << piece.folder;
        ASSERT_NE(nullptr, clothing->GetEquipInfo()) << piece.folder;
        EXPECT_TRUE(clothing->GetEquipInfo()->UsesLocation(piece.location)) << piece.folder;
        for (const wchar_t* name : piece.segments)
        {
            Anim2DModelSegment* segment = model->GetTorso()->GetSegment(name);
            // A piece may name segments of either part; the torso is asked first and the legs only
            // when it has no such segment.
            if (!segment)
                segment = model->GetLegs()->GetSegment(name);
            ASSERT_NE(nullptr, segment) << piece.folder;
            EXPECT_FALSE(segment->GetTextures().empty()) << piece.folder;
            // The colour is asked for with the wearer, since a piece may take a colour from the
            // model, as the skin-coloured shirt of the test above does.
            const Vector4 primary = clothing->GetEquipInfo()->GetPrimaryColour(model.get());
            EXPECT_EQ(primary.x, segment->GetPrimaryColor().x) << piece.folder;
            EXPECT_EQ(primary.w, segment->GetPrimaryColor().w) << piece.folder;
        }
    }
    // Every other slot stays empty, including Hands, whose ammunition was refused as no clothing.
    for (int32_t location = 0; location < EquipLocation_NumLocations; ++location)
    {
        if (location != EquipLocation_Shirt && location != EquipLocation_Pants && location != EquipLocation_Feet)
        {
            EXPECT_EQ(nullptr, model->GetDefaultItem(location)) << location;
        }
    }
}

TEST_F(CharacterModelTest, SpritesSetOnASegmentFollowItUntilRemoved)
{
    std::unique_ptr<CharacterModel> model = Make();
    model->PlayTorsoAnimation(L"Idle", 0, false, 1.0f, false, false);
    Matrix44 placement;
    // Element 12 is the shift along x, so the whole model is moved to x = 5, where the sprites
    // have to follow.
    placement.m[12] = 5.0f;
    model->SetWorldMatrix(placement);
    SpriteCollection pistol;
    // The model works on the caller's sprites through this pointer, so they have to live as long
    // as the override is set. Here the collection is destroyed before the model, but by then no
    // override is left.
    model->SetSegmentOverride(L"R_arm", &pistol);
    EXPECT_EQ(1u, model->GetSegmentOverrides().size());
    // The update writes the segment's transform into the sprites; all sixteen elements have to
    // match, not just the position.
    model->Update(0.1f);
    const Matrix44 arm = model->GetSegmentTransform(L"R_arm");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(arm.m[i], pistol.transform.m[i]) << i;
    EXPECT_NEAR(5.0f, pistol.transform.m[12], 1e-4f);

    // Removed, the sprites stay where they were.
    model->RemoveSegmentOverride(L"R_arm");
    placement.m[12] = -5.0f;
    model->SetWorldMatrix(placement);
    // The model is now at x = -5, and the sprites still read 5, because the update no longer
    // reaches them.
    model->Update(0.1f);
    EXPECT_NEAR(5.0f, pistol.transform.m[12], 1e-4f);
    model->SetSegmentOverride(L"R_arm", &pistol);
    // Setting null removes the entry instead of storing an empty one, so the list of overrides
    // ends up empty.
    model->SetSegmentOverride(L"R_arm", nullptr);
    EXPECT_TRUE(model->GetSegmentOverrides().empty());
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages());
}
