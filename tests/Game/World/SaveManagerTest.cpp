// Save slots: the save folder, names with and without extension, the list the screens
// show, typed names that would leave the folder, the quicksave and the autosave timer.

#include "WorldSaveTestSupport.h"

#include "Game/World/SaveManager.h"

#include <string>

namespace
{
class SaveManagerTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeWorld();
        SaveManager::Create();
        saves = SaveManager::GetInstance();
        saves->Init();
        folder = AppFolder() + "Saves/";
    }

    void TearDown() override
    {
        SaveManager::Destroy();
        GameWorldTest::TearDown();
    }

    bool Exists(const std::string& name) const { return Platform::FileExists(NarrowToWide(folder + name)); }

    SaveManager* saves = nullptr;
    std::string folder;
};
} // namespace

TEST_F(SaveManagerTest, NamedSavesAndTheListTheScreensShow)
{
    EXPECT_TRUE(Platform::DirectoryExists(NarrowToWide(folder)));
    EXPECT_TRUE(saves->GetSaves().empty());

    ASSERT_TRUE(saves->SaveGame(L"Before the storm", world));
    EXPECT_TRUE(Exists("Before the storm.bin"));
    EXPECT_TRUE(saves->IsInSaveList(L"before THE storm"));
    ASSERT_TRUE(saves->SaveGame(L"Dock.bin", world));
    EXPECT_TRUE(Exists("Dock.bin"));
    EXPECT_FALSE(Exists("Dock.bin.bin"));
    EXPECT_EQ(2u, saves->GetSaves().size());

    for (const char* standard : {"Save.bin", "Autosave.bin", "Quicksave.bin"})
        TestSupport::WriteFileBytes(folder + standard, "x");
    TestSupport::WriteFileBytes(folder + "notes.txt", "x");
    saves->RefreshSaveList(false);
    EXPECT_FALSE(saves->IsInSaveList(L"Save.bin"));
    EXPECT_FALSE(saves->IsInSaveList(L"Autosave.bin"));
    EXPECT_TRUE(saves->IsInSaveList(L"Quicksave.bin"));
    EXPECT_TRUE(saves->IsInSaveList(L"Before the storm.bin"));
    EXPECT_FALSE(saves->IsInSaveList(L"Before the storm"));
    EXPECT_FALSE(saves->IsInSaveList(L"notes.txt"));
    saves->RefreshSaveList(true);
    EXPECT_EQ(5u, saves->GetSaves().size());
    EXPECT_EQ(saves->GetSaveFolder() + L"Dock.bin", saves->GetSavePath(L"Dock.bin"));
    EXPECT_EQ(L"", saves->GetSavePath(L"Elsewhere.bin"));

    // Typed names that would lead out of the folder are refused.
    ClearErrorLog();
    for (const wchar_t* name : {L"../escape", L"sub/save", L"..", L"a\\b", L""})
        EXPECT_FALSE(saves->SaveGame(name, world));
    EXPECT_EQ(5, ErrorLogCountStartingWith("Error saving file ")) << ReadErrorLog();
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(AppFolder() + "escape.bin")));

    // A save's path is spelled with "/" throughout, so the error log names a refused save
    // as it stands on the disk.
    EXPECT_EQ(NarrowToWide(folder + "Dock.bin"), saves->GetSavePath(L"Dock.bin"));
    TestSupport::WriteFileBytes(folder + "Broken.bin", "not a save at all");
    saves->RefreshSaveList(true);
    ClearErrorLog();
    EXPECT_FALSE(world->CheckSave(saves->GetSavePath(L"Broken.bin")));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error loading file " + folder + "Broken.bin: ")) << ReadErrorLog();
}

TEST_F(SaveManagerTest, QuicksaveOnlyInPlayAndTheAutosaveRetriesAfterLeavingPlay)
{
    saves->QuickSave(world, false);
    EXPECT_FALSE(Exists("Quicksave.bin"));
    saves->QuickSave(world, true);
    EXPECT_TRUE(Exists("Quicksave.bin"));

    saves->UpdateAutosave(599.0f, world, true);
    EXPECT_FALSE(Exists("Autosave.bin"));
    // Past the interval on a screen other than play: nothing, and another try five
    // seconds later.
    saves->UpdateAutosave(2.0f, world, false);
    EXPECT_FALSE(Exists("Autosave.bin"));
    EXPECT_FLOAT_EQ(595.0f, saves->GetAutosaveTimer());
    saves->UpdateAutosave(4.0f, world, true);
    EXPECT_FALSE(Exists("Autosave.bin"));
    saves->UpdateAutosave(1.5f, world, true);
    EXPECT_TRUE(Exists("Autosave.bin"));
    EXPECT_FLOAT_EQ(0.0f, saves->GetAutosaveTimer());
    // The autosave is no entry of the list.
    saves->RefreshSaveList(false);
    EXPECT_FALSE(saves->IsInSaveList(L"Autosave.bin"));
    EXPECT_EQ(0, ErrorLogCountStartingWith("Error saving file")) << ReadErrorLog();
}
