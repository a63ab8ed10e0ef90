// Loading the animation files at start-up, from loose files and from the pack, and
// handing them out by animation, segment and folder.

#include "AnimationTestSupport.h"

#include "Render/Animation/Anim2DModelSegmentAnimation.h"

#include <cstdio>
#include <string>

namespace
{
const char* SmallAnimation = "<A duration=\"3\" frameRate=\"10\"><Keyframe index=\"0\"/></A>";
}

class AnimationManagerTest : public AnimationFolderTest
{
protected:
    AnimationManager* Manager() { return AnimationManager::GetInstance(); }

    void WriteCharacter()
    {
        WriteAnimation("Hero", "Run", "L_lower_boot", SmallAnimation);
        WriteAnimation("Hero", "Run", "Torso", "<A duration=\"7\" frameRate=\"10\"/>");
        WriteAnimation("Hero/Extra", "Wave", "Arm", SmallAnimation);
        WriteRootFile("Data/Animations/Hero/Hero.lua", "scale = {1, 1}\n");
        WriteRootFile("Data/Animations/Hero/Notes.txt", "not an animation");
    }
};

TEST_F(AnimationManagerTest, LoadsEveryXmlFileUnderTheFolder)
{
    WriteCharacter();
    Files()->SetFileMode(GameFileSystem::DiskOnly);
    Manager()->LoadAll();
    EXPECT_EQ(3u, Manager()->GetAnimations().size());

    Anim2DModelSegmentAnimation* boot =
        Manager()->GetAnimation(L"Run", L"L_lower_boot", L"../Data/Animations/Hero");
    ASSERT_NE(nullptr, boot);
    EXPECT_EQ(3, boot->GetDuration());
    // Held by the manager only: the caller adds its own reference when it keeps it.
    EXPECT_EQ(1, boot->GetReferenceCount());
    // Whatever the case of the request.
    EXPECT_EQ(boot, Manager()->GetAnimation(L"RUN", L"l_lower_BOOT", L"../data/animations/hero"));
    EXPECT_NE(nullptr, Manager()->GetAnimation(L"Wave", L"Arm", L"../Data/Animations/Hero/Extra"));
    EXPECT_EQ(nullptr, Manager()->GetAnimation(L"Jump", L"Torso", L"../Data/Animations/Hero"));

    // A file that appears later is loaded on its first request.
    WriteAnimation("Hero", "Jump", "Torso", SmallAnimation);
    EXPECT_NE(nullptr, Manager()->GetAnimation(L"Jump", L"Torso", L"../Data/Animations/Hero"));
    EXPECT_EQ(4u, Manager()->GetAnimations().size());

    Manager()->ReleaseAll();
    EXPECT_TRUE(Manager()->GetAnimations().empty());
}

TEST_F(AnimationManagerTest, UnreadableFilesAreLoggedAndLeftOut)
{
    WriteCharacter();
    WriteAnimation("Hero", "Run", "Head", "this is not an animation file");
    // Cut off in the middle: the keyframes read so far must not pass for the animation.
    WriteAnimation("Hero", "Run", "Hair", "<A duration=\"9\" frameRate=\"10\"><Keyframe index=\"0\"/><Keyfr");
    WriteAnimation("Hero", "Run", "Hat", "");
    Files()->SetFileMode(GameFileSystem::DiskOnly);
    Manager()->LoadAll();
    EXPECT_EQ(3u, Manager()->GetAnimations().size());
    EXPECT_TRUE(ErrorLogHas("Could not read animation file ../Data/Animations/Hero/Run - Head.xml"));
    EXPECT_TRUE(ErrorLogHas("Could not read animation file ../Data/Animations/Hero/Run - Hair.xml"));
    EXPECT_TRUE(ErrorLogHas("Could not read animation file ../Data/Animations/Hero/Run - Hat.xml"));
    ClearErrorLog();
    EXPECT_EQ(nullptr, Manager()->GetAnimation(L"Run", L"Head", L"../Data/Animations/Hero"));
    EXPECT_TRUE(ErrorLogHas("Could not read animation file ../Data/Animations/Hero/Run - Head.xml"));
    // The rest of the character is unaffected.
    EXPECT_NE(nullptr, Manager()->GetAnimation(L"Run", L"Torso", L"../Data/Animations/Hero"));
}

TEST_F(AnimationManagerTest, LoadsFromThePackWhenThePackIsInUse)
{
    WriteCharacter();
    ASSERT_TRUE(BuildPack());
    // Only the pack holds the character from here on.
    TestSupport::RemoveTree(Root() + "/Data/Animations/Hero");
    Files()->LoadPack();
    ASSERT_TRUE(Files()->IsPackFound());
    Files()->SetFileMode(GameFileSystem::PackThenDisk);

    Manager()->LoadAll();
    EXPECT_EQ(3u, Manager()->GetAnimations().size());
    Anim2DModelSegmentAnimation* boot =
        Manager()->GetAnimation(L"Run", L"L_lower_boot", L"..\\Data\\Animations\\Hero");
    ASSERT_NE(nullptr, boot);
    EXPECT_EQ(3, boot->GetDuration());
    EXPECT_EQ(boot, Manager()->GetAnimation(L"Run", L"L_lower_boot", L"../Data//Animations/Hero"));
    EXPECT_EQ(7, Manager()->GetAnimation(L"Run", L"Torso", L"../Data/Animations/Hero")->GetDuration());
    EXPECT_EQ(nullptr, Manager()->GetAnimation(L"Jump", L"Torso", L"../Data/Animations/Hero"));
}
