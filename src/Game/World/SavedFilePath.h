#pragma once
// The one gate for every file name a save or a cached area holds: an object's file, the
// sky, a ship's stamp, an area's descriptor, the script of a saved event, the file a
// protected grid restores its blocks from, a room's material; and of every file name a
// script function is handed (a page, a cutscene, a quest file, an inventory). A save is data:
// a name it holds may only point at a file the game ships, of the kind its field names,
// and it is looked at here before anything reads the file.
//
//   std::wstring reason;
//   if (!SavedFilePath::Accepts(path, SavedFileKind::AreaDescriptor, reason))
//       ...                               // refuse the record: nothing was run
//
// A name qualifies when it is spelled below "../Data/" (either slash), holds no empty,
// "." or ".." segment and no drive, ends in ".lua", lies in one of the folders of its
// kind, and is a file (not a folder) of the pack or the data folder.

#include <string>

enum class SavedFileKind
{
    // "../Data/Objects/" and below.
    ObjectFile,
    // "../Data/Objects/IslandStamps/" and below.
    IslandStamp,
    // "../Data/Areas/Descriptors/" and below, or a file named "...Descriptor.lua" below
    // "../Data/Areas/" (a town's, beside its area file).
    AreaDescriptor,
    // "../Data/Scripts/" or "../Data/EventScripts/" and below.
    Script,
    // The Lua text of a grid's blocks (an area or a ship): "../Data/Areas/" or
    // "../Data/Objects/" and below.
    GridFile,
    // "../Data/Materials/" and below.
    Material,
    // "../Data/Quests/" and below.
    QuestFile,
    // A page of the interface: "../Data/UI/Pages/" and below.
    Page,
    // "../Data/Cutscenes/" and below.
    Cutscene
};

class SavedFilePath
{
public:
    // False, with the reason in reason, for a name the kind does not allow. With missing
    // given, it tells whether the name was refused only because the data lacks the file
    // (a save of an older data set): nothing can run from such a name.
    static bool Accepts(const std::wstring& path, SavedFileKind kind, std::wstring& reason, bool* missing = nullptr);
    static bool Accepts(const std::string& path, SavedFileKind kind, std::wstring& reason, bool* missing = nullptr);
    // The same rules for a name below another folder laid out as the data folder
    // (dataFolder ends in "/"); Accepts uses DataFolder and the folders added below.
    static bool AcceptsIn(const std::wstring& dataFolder, const std::wstring& path, SavedFileKind kind,
                          std::wstring& reason, bool* missing = nullptr);
    // The data folder as seen from the program's folder: "../Data/".
    static const wchar_t* const DataFolder;
    // Another folder laid out as the data folder ("<folder>Objects/...", ending in "/")
    // whose files Accepts takes under the same rules, until it is removed again: for
    // tests, whose own files never go into the game's data folder. The game adds none.
    // The reason and missing of a refusal stay those of the game's data folder.
    static void AddDataFolder(const std::wstring& folder);
    static void RemoveDataFolder(const std::wstring& folder);
    // The kind's name for messages ("object file", "island stamp", ...).
    static const wchar_t* KindName(SavedFileKind kind);
};
