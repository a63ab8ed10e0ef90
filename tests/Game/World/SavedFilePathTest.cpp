// The one gate for file names a save holds: each kind only from its folders of the data,
// a Lua file there, never a way out of the data folder.

#include "GameFilesFixture.h"

#include "Game/World/SavedFilePath.h"

#include <string>

namespace
{
class SavedFilePathTest : public GameFilesTest
{
};
} // namespace

TEST_F(SavedFilePathTest, EachKindTakesOnlyLuaFilesOfItsOwnFolders)
{
    for (const char* file : {"Data/Objects/Crate.lua", "Data/Objects/IslandStamps/Rock.lua",
                             "Data/Areas/Descriptors/Wild.lua", "Data/Areas/Towns/Town.lua",
                             "Data/Areas/Towns/TownDescriptor.lua", "Data/Scripts/Start.lua",
                             "Data/EventScripts/Gate.lua", "Data/Materials/Color.lua", "Data/Objects/Rock.tga"})
        WriteRootFile(file, "x = 1\n");
    WriteRootFile("Data/Objects/Folder.lua/inside.lua", "x = 1\n");
    WriteRootFile("Evil.lua", "x = 1\n");
    using Kind = SavedFileKind;
    struct Case
    {
        Kind kind;
        std::string path;
        bool accepted;
    };
    const Case cases[] = {
        {Kind::ObjectFile, "../Data/Objects/Crate.lua", true},
        {Kind::ObjectFile, "..\\Data\\Objects\\Crate.lua", true},
        {Kind::ObjectFile, "../Data/Objects/IslandStamps/Rock.lua", true},
        {Kind::ObjectFile, "../Data/Scripts/Start.lua", false},
        {Kind::ObjectFile, "../Data/Objects/Rock.tga", false},
        {Kind::ObjectFile, "../Data/Objects/Gone.lua", false},
        {Kind::ObjectFile, "../Data/Objects/Folder.lua", false},
        {Kind::ObjectFile, "../Data/Objects/../../Evil.lua", false},
        {Kind::ObjectFile, "../Data/Objects/./Crate.lua", false},
        {Kind::ObjectFile, "../Data/Objects//Crate.lua", false},
        {Kind::ObjectFile, "../Evil.lua", false},
        {Kind::ObjectFile, "c:../Data/Objects/Crate.lua", false},
        {Kind::ObjectFile, "", false},
        {Kind::ObjectFile, "objectType = 'Crate'", false},
        {Kind::IslandStamp, "../Data/Objects/IslandStamps/Rock.lua", true},
        {Kind::IslandStamp, "../Data/Objects/Crate.lua", false},
        {Kind::AreaDescriptor, "../Data/Areas/Descriptors/Wild.lua", true},
        {Kind::AreaDescriptor, "../Data/Areas/Towns/TownDescriptor.lua", true},
        {Kind::AreaDescriptor, "../Data/Areas/Towns/Town.lua", false},
        {Kind::AreaDescriptor, "../Data/Objects/Crate.lua", false},
        {Kind::Script, "../Data/Scripts/Start.lua", true},
        {Kind::Script, "../Data/EventScripts/Gate.lua", true},
        {Kind::Script, "../Data/Objects/Crate.lua", false},
        {Kind::GridFile, "../Data/Areas/Towns/Town.lua", true},
        {Kind::GridFile, "../Data/Objects/Crate.lua", true},
        {Kind::GridFile, "../Data/Scripts/Start.lua", false},
        {Kind::Material, "../Data/Materials/Color.lua", true},
        {Kind::Material, "../Data/Objects/Crate.lua", false},
    };
    for (const Case& c : cases)
    {
        std::wstring reason;
        EXPECT_EQ(c.accepted, SavedFilePath::Accepts(c.path, c.kind, reason))
            << SavedFilePath::KindName(c.kind) << " " << c.path;
        EXPECT_EQ(c.accepted, reason.empty()) << c.path;
    }
    // The absolute name of a file the data holds is refused all the same.
    std::wstring reason;
    EXPECT_FALSE(SavedFilePath::Accepts(Root() + "/Data/Objects/Crate.lua", Kind::ObjectFile, reason));
}

TEST_F(SavedFilePathTest, AnotherDataFolderIsHeldToTheSameRules)
{
    // A folder laid out as the data folder somewhere else (a test's own files).
    const std::string other = Root() + "/Other/Data/";
    for (const char* file : {"Other/Data/Objects/Thing.lua", "Other/Data/Scripts/Run.lua", "Other/Evil.lua",
                             "Data/Objects/Crate.lua"})
        WriteRootFile(file, "x = 1\n");
    using Kind = SavedFileKind;
    struct Case
    {
        Kind kind;
        std::string path;
        bool accepted;
        bool missing;
    };
    const Case cases[] = {
        {Kind::ObjectFile, other + "Objects/Thing.lua", true, false},
        {Kind::Script, other + "Scripts/Run.lua", true, false},
        {Kind::ObjectFile, other + "Scripts/Run.lua", false, false},
        {Kind::ObjectFile, other + "Objects/Gone.lua", false, true},
        {Kind::ObjectFile, other + "Objects/../../Evil.lua", false, false},
        {Kind::ObjectFile, Root() + "/Other/Evil.lua", false, false},
        // The game's data folder is not this one.
        {Kind::ObjectFile, "../Data/Objects/Crate.lua", false, false},
    };
    for (const Case& c : cases)
    {
        std::wstring reason;
        bool missing = false;
        EXPECT_EQ(c.accepted, SavedFilePath::AcceptsIn(NarrowToWide(other), NarrowToWide(c.path), c.kind, reason,
                                                       &missing))
            << c.path;
        EXPECT_EQ(c.missing, missing) << c.path;
        // The game's own check takes none of the other folder's files, until the folder is
        // added; then it takes what the folder's own check takes, and after its removal
        // none again.
        EXPECT_EQ(c.path == "../Data/Objects/Crate.lua", SavedFilePath::Accepts(c.path, c.kind, reason)) << c.path;
        SavedFilePath::AddDataFolder(NarrowToWide(other));
        EXPECT_EQ(c.accepted || c.path == "../Data/Objects/Crate.lua", SavedFilePath::Accepts(c.path, c.kind, reason))
            << c.path;
        SavedFilePath::RemoveDataFolder(NarrowToWide(other));
        EXPECT_EQ(c.path == "../Data/Objects/Crate.lua", SavedFilePath::Accepts(c.path, c.kind, reason)) << c.path;
    }
}
