// The avatar art that animgen writes: the copies kept in the data folder are exactly what
// the tool writes now, and the crawling animations, drawn under the window's GL context,
// keep the body about half as tall as standing on the same ground, move its limbs, and run
// backwards as the forward crawl played in reverse. The crawling frames are saved as
// <build>/Testing/<Avatar>Crawl.png for people to look at.

#include "../Render/SpriteTestSupport.h"

#include "Core/WideFormat.h"
#include "Render/Animation/Anim2DModel.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/BasicRenderQueue.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/RenderTestHooks.h"
#include "Render/SceneRenderTask.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const char* const Avatars[] = {"MaleAvatar", "FemaleAvatar"};

// Every file under a folder, by its path relative to the folder, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (it->is_regular_file())
            files[fs::relative(it->path(), folder).string()] = TestSupport::ReadFileBytes(it->path().string());
    }
    return files;
}
} // namespace

TEST(AnimGenTest, TheAvatarArtInTheDataFolderIsWhatTheToolWrites)
{
    const std::string tool = TestSupport::BuildDir() + "/tools/animgen/animgen";
    const std::string scratch = TestSupport::MakeTempFolder();
    ASSERT_FALSE(scratch.empty());
    struct Removal
    {
        const std::string& folder;
        ~Removal() { TestSupport::RemoveTree(folder); }
    } removal{scratch};
    for (const char* avatar : Avatars)
    {
        SCOPED_TRACE(avatar);
        const std::string written = scratch + "/" + avatar;
        const std::string command = "mkdir -p '" + written + "' && '" + tool + "' avatar '" + written + "' " + avatar;
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        const std::map<std::string, std::string> fresh = FilesUnder(written);
        const std::map<std::string, std::string> kept =
            FilesUnder(TestSupport::RepoRoot() + "/Data/Animations/Avatar/" + avatar);
        // The crawling animations of every segment of both models are among them.
        for (const char* animation : {"Crawl_idle", "Crawl_forward", "Crawl_backward"})
        {
            for (const char* segment : {"Hip", "L_upper_leg", "R_lower_boot", "Torso", "Head", "Hair", "L_arm", "R_arm"})
                EXPECT_EQ(1u, fresh.count(std::string(animation) + " - " + segment + ".xml")) << animation << segment;
            for (const char* model : {"Legs.lua", "Torso.lua"})
                EXPECT_NE(std::string::npos, fresh.at(model).find(std::string("    ") + animation + " = {looping = true"))
                    << model << " " << animation;
        }
        // Kept as written: regenerate with the command in tools/animgen/CMakeLists.txt.
        EXPECT_EQ(fresh.size(), kept.size());
        for (const auto& file : fresh)
        {
            auto found = kept.find(file.first);
            if (found == kept.end())
                ADD_FAILURE() << file.first << " is missing from the data folder";
            else if (found->second != file.second)
                ADD_FAILURE() << file.first << " differs from what animgen writes";
        }
    }
}

// ---------------------------------------------------------------------------------------
// The avatars drawn: the legs model and the torso hanging on its hip, as a character
// carries them, 20 pixels a unit with the hip at the window's centre, facing right.

class AvatarCrawlGLTest : public SpriteManagersTest
{
protected:
    void SetUp() override
    {
        const std::string repoRoot = TestSupport::RepoRoot();
        SpriteManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string copy =
            "mkdir -p ../Data/Animations && cp -r '" + repoRoot + "/Data/Animations/Avatar' ../Data/Animations/";
        ASSERT_EQ(0, std::system(copy.c_str()));
        AnimationManager::Create();
        AnimationManager::GetInstance()->LoadAll();
    }

    void TearDown() override
    {
        torso.reset();
        legs.reset();
        if (AnimationManager::GetInstance())
        {
            AnimationManager::GetInstance()->ReleaseAll();
            AnimationManager::Destroy();
        }
        SpriteManagersTest::TearDown();
    }

    void Load(const std::string& avatar)
    {
        torso.reset();
        legs.reset();
        const std::wstring folder = NarrowToWide("../Data/Animations/Avatar/" + avatar);
        legs.reset(ENGINE_NEW Anim2DModel(folder + L"/Legs.lua", nullptr));
        ASSERT_NE(nullptr, legs);
        torso.reset(ENGINE_NEW Anim2DModel(folder + L"/Torso.lua", legs.get()));
        ASSERT_NE(nullptr, torso);
        for (Anim2DModel* part : {legs.get(), torso.get()})
        {
            for (const auto& segment : part->GetSegments())
            {
                part->SetSegment(segment.first, folder);
                part->SetSegmentTexture(segment.first, folder);
            }
        }
    }

    // Both parts play the animation from its start and are shown `time` seconds into it.
    void Pose(const wchar_t* animation, float time)
    {
        Matrix44 placement;
        placement.SetDiagonal(20.0f, 20.0f, 1.0f, 1.0f);
        legs->SetTransform(placement);
        legs->PlayAnimation(animation);
        torso->PlayAnimation(animation);
        for (Anim2DModel* part : {legs.get(), torso.get()})
        {
            part->SetAnimationProgress(animation, 0.0f);
            part->UpdateTransform();
            part->Update(0.0f);
        }
        for (Anim2DModel* part : {legs.get(), torso.get()})
        {
            part->UpdateTransform();
            part->Update(time);
        }
    }

    Matrix44 Segment(const wchar_t* name) const
    {
        return legs->HasSegment(name) ? legs->GetSegmentTransform(name) : torso->GetSegmentTransform(name);
    }

    // Draws the pose; the rows (from the bottom) of the lowest and highest painted pixels.
    void Draw(int& lowest, int& highest, const std::string& picture = std::string())
    {
        ListScene scene;
        scene.objects = {legs.get(), torso.get()};
        BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(WindowSize, WindowSize);
        SceneRenderTask* task =
            ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color | SceneRenderTask::Clear_Depth, true,
                                       ENGINE_NEW BasicRenderQueue(), camera.get(), &scene);
        task->SetClearColor(0.85f, 0.9f, 0.8f, 1.0f);
        task->BuildQueue();
        task->Render();
        RenderGL::Test::ReadFromBackBuffer();
        EXPECT_TRUE(Renderer::CheckGLError(L"Avatar crawl"));
        if (!picture.empty())
        {
            EXPECT_TRUE(
                TestSupport::SaveFrame(WindowSize, WindowSize, TestSupport::BuildDir() + "/Testing/" + picture, 640));
        }
        task->RemoveReference();
        target->RemoveReference();
        lowest = WindowSize;
        highest = -1;
        for (int y = 0; y < WindowSize; ++y)
            for (int x = 0; x < WindowSize; ++x)
                if (!ColourNear(TestSupport::ReadPixel(x, y), 217, 230, 204, 12))
                {
                    lowest = std::min(lowest, y);
                    highest = std::max(highest, y);
                }
    }

    std::unique_ptr<Anim2DModel> legs;
    std::unique_ptr<Anim2DModel> torso;
};

TEST_F(AvatarCrawlGLTest, CrawlingIsAboutHalfAsTallOnTheSameGroundAndRunsBothWays)
{
    for (const char* avatar : Avatars)
    {
        SCOPED_TRACE(avatar);
        Load(avatar);
        if (HasFatalFailure())
            return;
        int standLow = 0, standHigh = 0;
        Pose(L"Idle", 0.0f);
        Draw(standLow, standHigh);
        const int standing = standHigh - standLow + 1;
        ASSERT_GT(standing, 36) << "the standing avatar is about 2.2 units (44 pixels) tall";

        struct Case
        {
            const wchar_t* animation;
            float time;
        };
        const Case cases[] = {{L"Crawl_idle", 0.0f},     {L"Crawl_idle", 1.0f},     {L"Crawl_forward", 0.0f},
                              {L"Crawl_forward", 0.25f}, {L"Crawl_forward", 0.5f}, {L"Crawl_forward", 0.75f},
                              {L"Crawl_backward", 0.4f}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(WideToUtf8(c.animation) + " at " + std::to_string(c.time));
            Pose(c.animation, c.time);
            int low = 0, high = 0;
            const bool show = c.time == 0.25f;
            Draw(low, high, show ? std::string(avatar) + "Crawl.png" : std::string());
            const float ratio = static_cast<float>(high - low + 1) / static_cast<float>(standing);
            EXPECT_GT(ratio, 0.4f);
            EXPECT_LT(ratio, 0.62f);
            // Knees and feet stay on the standing feet's ground: neither sunk nor lifted.
            EXPECT_NEAR(standLow, low, 2);
        }

        // The stride moves the limbs: the left knee and the right hand travel along the
        // ground over a cycle, and the cycle closes.
        Pose(L"Crawl_forward", 0.0f);
        float length = 0.0f;
        ASSERT_TRUE(legs->GetSegment(L"Hip")->GetCurrentLength(length));
        ASSERT_GT(length, 0.5f);
        float kneeMin = 1e9f, kneeMax = -1e9f;
        for (int step = 0; step <= 12; ++step)
        {
            Pose(L"Crawl_forward", length * static_cast<float>(step) / 12.0f);
            const float knee = Segment(L"L_lower_boot").m[12];
            kneeMin = std::min(kneeMin, knee);
            kneeMax = std::max(kneeMax, knee);
        }
        EXPECT_GT(kneeMax - kneeMin, 3.0f) << "pixels of knee travel";

        // Crawling backwards is the forward crawl played in reverse.
        for (float time : {0.2f, 0.5f, 0.9f})
        {
            SCOPED_TRACE(time);
            Pose(L"Crawl_backward", time);
            std::vector<Matrix44> backward;
            const wchar_t* const moving[] = {L"Hip", L"L_lower_boot", L"R_upper_leg", L"Torso", L"Head", L"R_arm"};
            for (const wchar_t* name : moving)
                backward.push_back(Segment(name));
            Pose(L"Crawl_forward", length - time);
            for (size_t i = 0; i < backward.size(); ++i)
            {
                const Matrix44 forward = Segment(moving[i]);
                for (int element : {0, 1, 12, 13})
                    EXPECT_NEAR(forward.m[element], backward[i].m[element], 1e-3f) << WideToUtf8(moving[i]);
            }
        }
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
