// The tweak values as the scripts of the global script space see them.

#include "TestSupport.h"

#include "Core/IO/GameFileSystem.h"
#include "Game/Debug/TweakManager.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

namespace
{
// Checks the tweak functions from the script side: a test fills the manager through its C++ calls
// or lets a script call Tweak, then compares what Lua gives back, as text, with the expected
// value. Run executes a script and fails the test if it stops with an error; Eval builds on it to
// fetch the value of one expression. The manager is handed the addresses of floats local to the
// test, so a script's write can be seen directly in C++. Most tests end by looking at the error
// log, because a wrong call is reported there and not raised as a Lua error.
class TweakManagerTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        // The tweaks register their script functions as they start.
        bringUp.Start(GameBringUp::Files()
                          .With(GameBringUp::Entry::GlobalScriptSpace)
                          .With(GameBringUp::Entry::TweakManager));
        tweaks = TweakManager::GetInstance();
        space = GlobalScriptSpace::GetInstance();
        ASSERT_NE(tweaks, nullptr);
        ASSERT_NE(space, nullptr);
    }
    void TearDown() override
    {
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    void Run(const std::string& text)
    {
        const int status = space->RunString(text.c_str());
        // On a non-zero status the message lies on top of the script stack; it is read here for
        // the failure text and popped below, so the next script finds the stack balanced.
        EXPECT_EQ(status, 0) << text << ": " << (status ? space->GetString(-1, std::string(), false) : "");
        if (status)
            space->SetTop(space->GetTop() - 1);
    }
    // The value of a script expression, as Lua's tostring gives it.
    std::string Eval(const std::string& expression)
    {
        // RunString gives back only a status, so the value travels through the global variable
        // result.
        Run("result = tostring(" + expression + ")");
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*space);
        // The default differs from the empty string, so a missing result cannot pass for an empty
        // answer.
        return globals.GetString("result", "<none>", false);
    }

    TweakManager* tweaks = nullptr;
    GlobalScriptSpace* space = nullptr;
};
} // namespace

TEST_F(TweakManagerTest, EmptyTablesAnswerZeroAndTheEmptyString)
{
    EXPECT_EQ(Eval("GetFloatDisplayValue('fps')"), "0");
    EXPECT_EQ(Eval("GetStringDisplayValue('area')"), "");
    EXPECT_EQ(Eval("type(GetStringDisplayValue('area'))"), "string");
    EXPECT_EQ(Eval("GetTweakValue('speed')"), "0");
    // select('#', ...) counts the values handed back: Tweak returns none, not even a nil.
    EXPECT_EQ(Eval("select('#', Tweak('speed', 3))"), "0");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(TweakManagerTest, DisplayValuesAreFoundByTheirExactName)
{
    tweaks->SetFloatDisplayValue(L"fps", 59.5f);
    tweaks->SetStringDisplayValue(L"area", L"Cloud Reach");
    // Setting a name again replaces its value, so 61.25 is read below and not 59.5.
    tweaks->SetFloatDisplayValue(L"fps", 61.25f);

    EXPECT_EQ(Eval("GetFloatDisplayValue('fps')"), "61.25");
    EXPECT_EQ(Eval("GetStringDisplayValue('area')"), "Cloud Reach");
    // Names are compared with their case; a float name is no string name.
    EXPECT_EQ(Eval("GetFloatDisplayValue('FPS')"), "0");
    EXPECT_EQ(Eval("GetStringDisplayValue('fps')"), "");
    EXPECT_EQ(Eval("GetFloatDisplayValue('area')"), "0");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(TweakManagerTest, TweakSetsEveryTweakerOfTheNameAndReadsTheFirst)
{
    float speed = 1.0f, speedCopy = 2.0f, gravity = 9.8f;
    tweaks->AddFloatTweaker(L"speed", &speed);
    tweaks->AddFloatTweaker(L"speed", &speedCopy);
    tweaks->AddFloatTweaker(L"gravity", &gravity);

    // Two floats share the name; the one added first answers, so this is 1 and not 2.
    EXPECT_EQ(Eval("GetTweakValue('speed')"), "1");
    Run("Tweak('speed', 4.5)");
    EXPECT_FLOAT_EQ(speed, 4.5f);
    EXPECT_FLOAT_EQ(speedCopy, 4.5f);
    EXPECT_FLOAT_EQ(gravity, 9.8f);
    // Changed without the manager knowing: the read that follows gives 7 because it goes through
    // the pointer.
    speed = 7.0f;
    EXPECT_EQ(Eval("GetTweakValue('speed')"), "7");
    // A numeric string is a number to Lua.
    Run("Tweak('gravity', '3')");
    EXPECT_FLOAT_EQ(gravity, 3.0f);

    // Name and address together pick the entry, so speedCopy stays registered and alone receives
    // the -1.
    tweaks->RemoveFloatTweaker(L"speed", &speed);
    Run("Tweak('speed', -1)");
    EXPECT_FLOAT_EQ(speed, 7.0f);
    EXPECT_FLOAT_EQ(speedCopy, -1.0f);
    EXPECT_EQ(Eval("GetTweakValue('speed')"), "-1");
    tweaks->RemoveFloatTweaker(L"speed", &speedCopy);
    EXPECT_EQ(Eval("GetTweakValue('speed')"), "0");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(TweakManagerTest, TweakersWithoutAFloatAreReportedAndSkipped)
{
    float zoom = 1.0f;
    tweaks->AddFloatTweaker(L"zoom", nullptr);
    tweaks->AddFloatTweaker(L"zoom", &zoom);

    // The first entry of the name decides the read: it has no float, so the answer is 0 although
    // zoom holds 1.
    EXPECT_EQ(Eval("GetTweakValue('zoom')"), "0");
    EXPECT_EQ(ErrorLogCount("Float tweaker not initialized"), 1) << ReadErrorLog();

    Run("Tweak('zoom', 2)");
    EXPECT_FLOAT_EQ(zoom, 2.0f);
    // The count includes the message from the read above; the write adds one and still goes on to
    // zoom.
    EXPECT_EQ(ErrorLogCount("Float tweaker not initialized"), 2) << ReadErrorLog();
}

TEST_F(TweakManagerTest, BadArgumentsAreReportedAndChangeNothing)
{
    float speed = 1.0f;
    tweaks->AddFloatTweaker(L"speed", &speed);

    // The last assignment is reached only if none of the four bad calls raises a Lua error.
    Run("a = GetTweakValue() b = GetFloatDisplayValue({}) c = GetStringDisplayValue(nil) Tweak() reached = true");
    EXPECT_EQ(Eval("reached"), "true");
    EXPECT_EQ(Eval("a"), "0");
    EXPECT_EQ(Eval("b"), "0");
    EXPECT_EQ(Eval("c"), "");
    // Without a value, the float keeps its own rather than dropping to 0.
    Run("Tweak('speed') Tweak('speed', 'fast')");
    EXPECT_FLOAT_EQ(speed, 1.0f);
    // One for each of the four calls in the first script; both later Tweak calls have a valid
    // name.
    EXPECT_EQ(ErrorLogCount("Error getting string"), 4) << ReadErrorLog();
    // Tweak() lacks its value as well as its name; with the missing value and 'fast' that makes
    // three.
    EXPECT_EQ(ErrorLogCount("Error getting float"), 3) << ReadErrorLog();
}

TEST_F(TweakManagerTest, TheFunctionsOutliveTheManagerAndAnswerDefaults)
{
    float speed = 1.0f;
    tweaks->AddFloatTweaker(L"speed", &speed);
    // Only the manager goes; the script space stays up, so its functions can still be called.
    bringUp.TakeDown(GameBringUp::Set().With(GameBringUp::Entry::TweakManager));

    EXPECT_EQ(Eval("GetTweakValue('speed')"), "0");
    EXPECT_EQ(Eval("GetStringDisplayValue('area')"), "");
    Run("Tweak('speed', 3)");
    EXPECT_FLOAT_EQ(speed, 1.0f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
