/*
 * Keeps the areas a player has left as world archives in one folder, with m_index leading from
 * area coordinates to file paths. SaveArea adds to both during play; Serialize packs the indexed
 * files into a full save, and ReadSavedState followed by ApplySavedState unpacks them. The index
 * can be rebuilt from the folder because each file's header holds its area's coordinates. A folder
 * has to be set first, through Init or SetCacheFolder: without one, listing finds nothing and
 * SaveArea writes nothing.
 */
#include "Game/World/AreaCacheManager.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/IO/FileUtilities.h"
#include "Core/IO/IOUtilities.h"
#include "Game/GameObject/SerialProperty.h"
#include "Game/World/ArchiveHeader.h"
#include "Game/World/GameWorld.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <vector>

namespace
{
// A cached area is a few megabytes at most; anything far larger is not one of ours.
constexpr size_t MaxCacheFileBytes = 0x7FFFFFFF;

bool EndsWithBin(const std::wstring& name)
{
    // At least one character must precede the extension, so a file called just ".bin" does not
    // count. The comparison is case-sensitive.
    return name.size() > 4 && name.compare(name.size() - 4, 4, L".bin") == 0;
}
} // namespace

void AreaCacheManager::Init()
{
    std::wstring folder;
    if (!GetAppDataPath(folder, L"Torvellan\\AreaCache\\"))
    {
        ASSERT(false, L"Error trying to create user save directory.");
        return;
    }
    m_cacheFolder = folder;
    ClearCache();
}

void AreaCacheManager::Shutdown()
{
    ClearCache();
}

Vector<std::wstring> AreaCacheManager::ListCacheFiles() const
{
    Vector<std::wstring> files;
    // Without a folder there is nothing to list, and so nothing for ClearCache to delete.
    if (m_cacheFolder.empty())
        return files;
    std::vector<Platform::DirectoryEntry> entries;
    if (!Platform::ListDirectory(m_cacheFolder, entries))
        return files;
    for (const Platform::DirectoryEntry& entry : entries)
        if (!entry.isDirectory && EndsWithBin(entry.name))
            files.push_back(entry.name);
    // RebuildIndex keeps the first file it meets for an area; sorting makes that choice depend on
    // the names and not on the order in which the directory is listed.
    std::sort(files.begin(), files.end());
    return files;
}

void AreaCacheManager::ClearCache()
{
    m_index.clear();
    for (const std::wstring& name : ListCacheFiles())
        Platform::RemoveFile(m_cacheFolder + name);
}

void AreaCacheManager::SaveArea(GameWorld* world, const Vector<GameObject*>* leaveOut)
{
    if (!world || !world->GetWorldMap())
        return;
    WorldMap* map = world->GetWorldMap();
    // Either sign of a special area is enough to skip it, since the index is keyed by grid
    // coordinates.
    if (!map->GetCurrentSpecialArea().empty() || map->GetCurrentCoords() == SpecialAreaCoords)
        return;
    const AreaInfo* area = map->GetCurrentAreaInfo();
    if (!area || m_cacheFolder.empty())
        return;
    // The area name becomes part of a path, so it is checked before it is joined to the folder.
    if (!IsPlainFileName(area->areaName + L".bin"))
    {
        LogError(L"Area cache: the area name '%s' is not a file name.", area->areaName);
        return;
    }
    std::wstring path = m_cacheFolder + area->areaName + L".bin";
    // Only a written file is listed: an entry for a file that failed its first write
    // would send the next visit to a cache that is not there.
    if (!world->Save(path, false, leaveOut))
        return;
    // An area that is already listed keeps its entry; saving it again under the same name
    // overwrites the same file.
    if (!IsCached(map->GetCurrentCoords()))
        m_index[map->GetCurrentCoords()] = path;
}

bool AreaCacheManager::IsCached(const AreaCoords& coords) const
{
    return m_index.find(coords) != m_index.end();
}

const std::wstring* AreaCacheManager::GetCachePath(const AreaCoords& coords) const
{
    auto found = m_index.find(coords);
    // The pointer leads into m_index, so it must not be kept across ClearCache or RebuildIndex,
    // which empty the map.
    return found == m_index.end() ? nullptr : &found->second;
}

void AreaCacheManager::Serialize(OutputArchive& archive)
{
    // Brings the index in line with the folder first, because the count written next must equal
    // the number of entries that follow.
    RebuildIndex();
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::AreaCacheManager));
    archive.WriteUInt32(static_cast<uint32_t>(m_index.size()));
    for (const auto& entry : m_index)
    {
        const std::wstring& path = entry.second;
        // Only the name is stored, so a save can be unpacked into a different cache folder. The
        // cut works because RebuildIndex has just built each path as folder plus name.
        archive.WriteWString(path.substr(m_cacheFolder.size()));
        std::string bytes;
        // A file that cannot be read is still written, with size 0 and no bytes, so that the count
        // above stays true. The size limit is the largest int32_t, so the cast below cannot
        // overflow.
        if (Platform::ReadWholeFile(path, MaxCacheFileBytes, bytes) != Platform::FileReadResult::Read)
            bytes.clear();
        archive.WriteInt32(static_cast<int32_t>(bytes.size()));
        if (!bytes.empty())
            archive.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
}

void AreaCacheManager::SerializeEmpty(OutputArchive& archive)
{
    // Has the layout of Serialize with a count of zero, so ReadSavedState reads it like any other
    // chunk.
    archive.WriteInt32(static_cast<int32_t>(SerialProperty::AreaCacheManager));
    archive.WriteUInt32(0);
}

bool AreaCacheManager::ReadSavedState(InputArchive& archive, Vector<SavedFile>& out)
{
    uint32_t count = archive.ReadUInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Area cache: the saved chunk ends early.");
        return false;
    }
    // Every entry takes at least its name's count and its size.
    int64_t left = static_cast<int64_t>(archive.Size()) - archive.Tell();
    // Rejects a damaged count before any entry is read. With 100 bytes left, 12 entries could fit
    // (96 bytes) but 13 could not (104). The product is taken in 64 bits, where a 32-bit count
    // times 8 cannot overflow.
    if (static_cast<int64_t>(count) * 8 > left)
    {
        LogError(L"Area cache: %u saved files do not fit in the %d bytes left.", count,
                 static_cast<int32_t>(left < 0 ? 0 : left));
        return false;
    }
    if (!ReadSavedFiles(archive, count, out, L"Area cache"))
        return false;
    // Only cached areas: anything else would stay in the folder, never indexed or emptied.
    for (const SavedFile& file : out)
    {
        if (!EndsWithBin(file.name))
        {
            LogError(L"Area cache: refused the saved file name '%s'.", file.name);
            return false;
        }
    }
    return true;
}

void AreaCacheManager::ApplySavedState(const Vector<SavedFile>& files)
{
    // Files of the game played so far must go first, or they would be indexed together with the
    // loaded ones.
    ClearCache();
    if (m_cacheFolder.empty())
        return;
    for (const SavedFile& file : files)
    {
        if (Platform::ReplaceFileAtomically(m_cacheFolder + file.name, file.bytes.data(), file.bytes.size()) !=
            Platform::FileReplaceResult::Replaced)
            LogError(L"Area cache: could not write '%s'.", file.name);
    }
    // The index comes from what is now on disk, so a file that could not be written above is not
    // listed.
    RebuildIndex();
}

bool AreaCacheManager::Unserialize(InputArchive& archive)
{
    Vector<SavedFile> files;
    // The whole chunk is read and checked before the cache is touched, so a refused one leaves
    // folder and index as they were.
    if (!ReadSavedState(archive, files))
        return false;
    ApplySavedState(files);
    return true;
}

void AreaCacheManager::RebuildIndex()
{
    m_index.clear();
    for (const std::wstring& name : ListCacheFiles())
    {
        std::wstring path = m_cacheFolder + name;
        unsigned char bytes[ArchiveHeader::Size];
        // Unpacks only the header, which is enough to learn the area without expanding the whole
        // archive.
        if (!DecompressFilePrefix(path.c_str(), bytes, ArchiveHeader::Size))
        {
            // The file is merely skipped, so its error is not left behind for later code to find.
            LastFileError = 0;
            LogError(L"Area cache: the header of '%s' cannot be read.", name);
            continue;
        }
        ArchiveHeader header;
        header.ReadBytes(bytes);
        const AreaCoords coords(header.areaX, header.areaY);
        if (!IsCached(coords))
            m_index[coords] = path;
    }
}
