// The program started over a data folder that lacks one file (every other file is the real
// one, linked): a page, the start area or a picture that cannot be read is named to the
// player on the error page, and closing it leads back to a page the player can use.
#include "MenuProgramFixture.h"

#include "Core/IO/FileUtilities.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/MissingFileReporter.h"
#include "Platform/FileSystem.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureManager.h"

#include <filesystem>
#include <functional>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Fills target with links to the entries of source, leaving out the pack (so every read
// goes to the folder) and the file at missing (relative to source); the folders on the
// way to it are made real so that its siblings stay.
bool LinkAllBut(const fs::path& source, const fs::path& target, const std::string& missing)
{
    std::error_code error;
    fs::create_directories(target, error);
    if (error)
        return false;
    const size_t slash = missing.find('/');
    const std::string head = missing.substr(0, slash);
    for (const fs::directory_entry& entry : fs::directory_iterator(source, error))
    {
        const std::string name = entry.path().filename().string();
        if (name == "BIG.FILE")
            continue;
        if (name == head)
        {
            if (slash == std::string::npos)
                continue;
            if (!LinkAllBut(entry.path(), target / name, missing.substr(slash + 1)))
                return false;
            continue;
        }
        fs::create_symlink(entry.path(), target / name, error);
        if (error)
            return false;
    }
    return !error;
}

class MissingDataTest : public MenuProgramTest
{
protected:
    // The file left out, relative to the data folder.
    virtual const char* MissingFile() const = 0;

    void SetUp() override
    {
        std::error_code error;
        const fs::path data = fs::canonical("../Data", error);
        ASSERT_FALSE(error) << "no data folder";
        m_savedDirectory = Platform::GetWorkingDirectory();
        m_root = TestSupport::MakeTempFolder();
        ASSERT_FALSE(m_root.empty());
        ASSERT_TRUE(fs::create_directories(fs::path(m_root) / "bin", error));
        ASSERT_TRUE(LinkAllBut(data, fs::path(m_root) / "Data", MissingFile()));
        ASSERT_FALSE(fs::exists(fs::path(m_root) / "Data" / MissingFile()));
        ASSERT_TRUE(Platform::SetWorkingDirectory(NarrowToWide(m_root + "/bin")));
        MenuProgramTest::SetUp();
    }

    void TearDown() override
    {
        MenuProgramTest::TearDown();
        Platform::SetWorkingDirectory(m_savedDirectory);
        TestSupport::RemoveTree(m_root);
    }

    bool Visible(const char* page)
    {
        UIPage* loaded = ui->GetPageMap().count(page) ? ui->GetPage(page) : nullptr;
        return loaded && loaded->IsVisible();
    }
    FriendlyErrorPage* ErrorPage()
    {
        return dynamic_cast<FriendlyErrorPage*>(Page(GameManager::FriendlyErrorPagePath));
    }
    // The main menu with its buttons in reach.
    bool MainMenuUsable()
    {
        if (game->GetCurrentState() != game->GetMenuState() || !Visible(MenuState::MainMenuPagePath))
            return false;
        UIElement* buttons = Element(MenuState::MainMenuPagePath, L"MenuContainer");
        return buttons && buttons->IsVisible();
    }
    // Closes the error page as the player does: Escape, or the OK button.
    void CloseError(bool withEscape)
    {
        if (withEscape)
        {
            ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Escape", true));
            Frame();
            ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Escape", false));
            Frame();
            Frame();
        }
        else
        {
            ClickOn(Element(GameManager::FriendlyErrorPagePath, L"ErrorOkButton"));
        }
    }

private:
    std::wstring m_savedDirectory;
    std::string m_root;
};

class WithoutOptionsPage : public MissingDataTest
{
    const char* MissingFile() const override { return "UI/Pages/OptionsPage.lua"; }
};

class WithoutStartArea : public MissingDataTest
{
    const char* MissingFile() const override { return "Areas/StartIsland.lua"; }
};

class WithoutMainMenuPage : public MissingDataTest
{
    const char* MissingFile() const override { return "UI/Pages/MainMenuPage.lua"; }
};

TEST_F(WithoutOptionsPage, OptionsNamesTheMissingPageAndLeadsBackToTheMenu)
{
    ASSERT_TRUE(MainMenuUsable());
    for (bool withEscape : {true, false})
    {
        ClickOn(Element(MenuState::MainMenuPagePath, L"OptionsButton"));
        ASSERT_TRUE(Visible(GameManager::FriendlyErrorPagePath)) << withEscape;
        FriendlyErrorPage* error = ErrorPage();
        ASSERT_NE(nullptr, error);
        EXPECT_EQ(MissingFileReporter::PageText("../Data/UI/Pages/OptionsPage.lua"), error->GetMessage());
        EXPECT_NE(std::wstring::npos, error->GetMessage().find(L"../Data/UI/Pages/OptionsPage.lua"));
        CloseError(withEscape);
        EXPECT_FALSE(Visible(GameManager::FriendlyErrorPagePath)) << withEscape;
        EXPECT_TRUE(MainMenuUsable()) << withEscape;
    }
    EXPECT_TRUE(ErrorLogHas("Can't display page: ../Data/UI/Pages/OptionsPage.lua"));
}

TEST_F(WithoutOptionsPage, OptionsInPlayLeadsBackToThePausePage)
{
    MainGameState* play = game->GetMainGameState();
    ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
    // In play once the new character is made.
    ASSERT_TRUE(RunUntil([&] { return game->GetCurrentState() == play && InPlay(); }, 240));
    for (bool withEscape : {true, false})
    {
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Escape", true));
        Frame();
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Escape", false));
        ASSERT_TRUE(RunUntil([&] { return Visible(MainGameSubStates::PausePagePath); })) << withEscape;
        ClickOn(Element(MainGameSubStates::PausePagePath, L"OptionsButton"));
        ASSERT_TRUE(RunUntil([&] { return Visible(GameManager::FriendlyErrorPagePath); })) << withEscape;
        EXPECT_EQ(MissingFileReporter::PageText("../Data/UI/Pages/OptionsPage.lua"), ErrorPage()->GetMessage());
        CloseError(withEscape);
        ASSERT_TRUE(RunUntil([&] { return Visible(MainGameSubStates::PausePagePath); })) << withEscape;
        EXPECT_FALSE(Visible(GameManager::FriendlyErrorPagePath)) << withEscape;
        EXPECT_EQ(MainGameSubState::PauseMenu, play->GetSubState()) << withEscape;
        // Back to play for the next round.
        ClickOn(Element(MainGameSubStates::PausePagePath, L"ResumeButton"));
        ASSERT_TRUE(RunUntil([&] { return play->GetSubState() == MainGameSubState::Play; })) << withEscape;
    }
}

TEST_F(WithoutOptionsPage, AMissingPictureIsNamedWithForwardSlashes)
{
    LastFileError = 0;
    Texture* texture = TextureManager::GetInstance()->GetTexture(TextureDescription(L"..\\Data\\Textures\\Gone.tga"));
    ASSERT_NE(nullptr, texture); // blank, as before
    EXPECT_TRUE(texture->LoadFailed());
    texture->RemoveReference();
    ASSERT_TRUE(Visible(GameManager::FriendlyErrorPagePath));
    EXPECT_EQ(std::wstring::npos, ErrorPage()->GetMessage().find(L'\\'));
    EXPECT_NE(std::wstring::npos, ErrorPage()->GetMessage().find(L"../Data/Textures/Gone.tga"));
    // The picture's message replaces the bare reason the file layer kept.
    EXPECT_EQ(0, LastFileError);
    Frame();
    EXPECT_NE(std::wstring::npos, ErrorPage()->GetMessage().find(L"Gone.tga"));
    CloseError(false);
    EXPECT_TRUE(MainMenuUsable());
}

TEST_F(WithoutStartArea, NewGameNamesTheMissingAreaAndReturnsToTheMenu)
{
    for (bool withEscape : {false, true})
    {
        ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
        ASSERT_TRUE(RunUntil([&] { return Visible(GameManager::FriendlyErrorPagePath); })) << withEscape;
        FriendlyErrorPage* error = ErrorPage();
        ASSERT_NE(nullptr, error);
        EXPECT_EQ(MissingFileReporter::AreaText(L"../Data/Areas/StartIsland.lua"), error->GetMessage());
        CloseError(withEscape);
        ASSERT_TRUE(RunUntil([&] { return MainMenuUsable(); })) << withEscape;
        EXPECT_FALSE(Visible(GameManager::FriendlyErrorPagePath)) << withEscape;
    }
}

TEST_F(WithoutMainMenuPage, TheMissingMenuIsNamedAndOkEndsTheProgram)
{
    Frame();
    ASSERT_TRUE(Visible(GameManager::FriendlyErrorPagePath));
    EXPECT_EQ(MissingFileReporter::PageText("../Data/UI/Pages/MainMenuPage.lua"), ErrorPage()->GetMessage());
    CloseError(false);
    // Nothing to go back to: the window goes, which ends the frame loop.
    EXPECT_TRUE(Platform::IsNativeWindowDestroyed(window->GetHandle()));
}
} // namespace
