#include "Game/World/SavedFilePath.h"

#include "Core/IO/FileUtilities.h"
#include "Core/IO/GameFileSystem.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <vector>

namespace
{
// Below the data folder; each list ends in a null.
const wchar_t* const ObjectFolders[] = {L"Objects/", nullptr};
const wchar_t* const StampFolders[] = {L"Objects/IslandStamps/", nullptr};
const wchar_t* const DescriptorFolders[] = {L"Areas/Descriptors/", nullptr};
const wchar_t* const ScriptFolders[] = {L"Scripts/", L"EventScripts/", nullptr};
const wchar_t* const GridFileFolders[] = {L"Areas/", L"Objects/", nullptr};
const wchar_t* const MaterialFolders[] = {L"Materials/", nullptr};
const wchar_t* const QuestFolders[] = {L"Quests/", nullptr};
const wchar_t* const PageFolders[] = {L"UI/Pages/", nullptr};
const wchar_t* const CutsceneFolders[] = {L"Cutscenes/", nullptr};

const wchar_t* const* FoldersOf(SavedFileKind kind)
{
    switch (kind)
    {
    case SavedFileKind::ObjectFile:
        return ObjectFolders;
    case SavedFileKind::IslandStamp:
        return StampFolders;
    case SavedFileKind::AreaDescriptor:
        return DescriptorFolders;
    case SavedFileKind::Script:
        return ScriptFolders;
    case SavedFileKind::GridFile:
        return GridFileFolders;
    case SavedFileKind::Material:
        return MaterialFolders;
    case SavedFileKind::QuestFile:
        return QuestFolders;
    case SavedFileKind::Page:
        return PageFolders;
    case SavedFileKind::Cutscene:
        return CutsceneFolders;
    }
    return ObjectFolders;
}

// The folders AddDataFolder added (none in the game).
std::vector<std::wstring>& OtherDataFolders()
{
    static std::vector<std::wstring> folders;
    return folders;
}

bool StartsWith(const std::wstring& text, size_t from, const wchar_t* prefix)
{
    const std::wstring wanted(prefix);
    return text.size() >= from + wanted.size() && text.compare(from, wanted.size(), wanted) == 0;
}
} // namespace

const wchar_t* const SavedFilePath::DataFolder = L"../Data/";

const wchar_t* SavedFilePath::KindName(SavedFileKind kind)
{
    switch (kind)
    {
    case SavedFileKind::ObjectFile:
        return L"object file";
    case SavedFileKind::IslandStamp:
        return L"island stamp";
    case SavedFileKind::AreaDescriptor:
        return L"area descriptor";
    case SavedFileKind::Script:
        return L"script";
    case SavedFileKind::GridFile:
        return L"grid file";
    case SavedFileKind::Material:
        return L"material";
    case SavedFileKind::QuestFile:
        return L"quest file";
    case SavedFileKind::Page:
        return L"page";
    case SavedFileKind::Cutscene:
        return L"cutscene";
    }
    return L"file";
}

namespace
{
// Whether the path names a file of the data set and not a folder: a file of the pack (with
// no folder of its name on disk), or a regular file on disk. A save names a file for every
// quest event and object it holds, so this takes one look at the disk, not two.
bool SavedPathNamesDataFile(const std::wstring& path)
{
    const GameFileSystem* fileSystem = GameFileSystem::GetActive();
    const int32_t mode = fileSystem ? fileSystem->GetFileMode() : static_cast<int32_t>(GameFileSystem::DiskOnly);
    if (mode == GameFileSystem::PackThenDisk && fileSystem->Contains(path.c_str()))
        return !Platform::DirectoryExists(path);
    if (mode == GameFileSystem::DiskOnly || mode == GameFileSystem::PackThenDisk)
        return Platform::FileExists(path);
    // The pack-aware look reports the file mode it cannot use.
    return FileExists(path.c_str()) && !Platform::DirectoryExists(path);
}
} // namespace

bool SavedFilePath::Accepts(const std::string& path, SavedFileKind kind, std::wstring& reason, bool* missing)
{
    // Saved narrow names are bytes: one character each.
    std::wstring wide;
    wide.reserve(path.size());
    for (char c : path)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return Accepts(wide, kind, reason, missing);
}

bool SavedFilePath::Accepts(const std::wstring& path, SavedFileKind kind, std::wstring& reason, bool* missing)
{
    if (AcceptsIn(DataFolder, path, kind, reason, missing))
        return true;
    std::wstring otherReason;
    for (const std::wstring& folder : OtherDataFolders())
        if (AcceptsIn(folder, path, kind, otherReason))
        {
            reason.clear();
            if (missing)
                *missing = false;
            return true;
        }
    return false;
}

void SavedFilePath::AddDataFolder(const std::wstring& folder)
{
    OtherDataFolders().push_back(folder);
}

void SavedFilePath::RemoveDataFolder(const std::wstring& folder)
{
    std::vector<std::wstring>& folders = OtherDataFolders();
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
}

bool SavedFilePath::AcceptsIn(const std::wstring& dataFolder, const std::wstring& path, SavedFileKind kind,
                              std::wstring& reason, bool* missing)
{
    reason.clear();
    if (missing)
        *missing = false;
    std::wstring spelled(path);
    std::replace(spelled.begin(), spelled.end(), L'\\', L'/');
    const std::wstring prefix(dataFolder);
    if (spelled.compare(0, prefix.size(), prefix) != 0 || spelled.size() == prefix.size())
    {
        reason = L"it is not a file of the data folder";
        return false;
    }
    // Every segment after the data folder must name a folder or the file itself: no way
    // back up, no absolute part, no empty or "." segment, no drive.
    size_t start = prefix.size();
    while (start <= spelled.size())
    {
        size_t end = spelled.find(L'/', start);
        if (end == std::wstring::npos)
            end = spelled.size();
        const std::wstring segment = spelled.substr(start, end - start);
        if (segment.empty() || segment == L"." || segment == L".." || segment.find(L':') != std::wstring::npos ||
            segment.find(L'\0') != std::wstring::npos)
        {
            reason = L"it leaves the data folder";
            return false;
        }
        start = end + 1;
    }
    bool inFolder = false;
    for (const wchar_t* const* folder = FoldersOf(kind); *folder; ++folder)
        inFolder = inFolder || StartsWith(spelled, prefix.size(), *folder);
    // A town's or a test area's descriptor lies beside its area file, named for it.
    static const wchar_t descriptorSuffix[] = L"Descriptor.lua";
    const size_t descriptorLength = sizeof(descriptorSuffix) / sizeof(descriptorSuffix[0]) - 1;
    if (kind == SavedFileKind::AreaDescriptor && !inFolder && StartsWith(spelled, prefix.size(), L"Areas/"))
        inFolder = spelled.size() > descriptorLength &&
                   spelled.compare(spelled.size() - descriptorLength, descriptorLength, descriptorSuffix) == 0;
    static const wchar_t suffix[] = L".lua";
    const size_t suffixLength = sizeof(suffix) / sizeof(suffix[0]) - 1;
    const bool isLua =
        spelled.size() > suffixLength && spelled.compare(spelled.size() - suffixLength, suffixLength, suffix) == 0;
    if (!inFolder || !isLua)
    {
        reason = std::wstring(L"it is not a file of the folders that hold a kind of ") + KindName(kind);
        return false;
    }
    if (!SavedPathNamesDataFile(spelled))
    {
        reason = L"the data set holds no such file";
        if (missing)
            *missing = true;
        return false;
    }
    return true;
}
