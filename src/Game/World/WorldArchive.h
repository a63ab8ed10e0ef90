#pragma once
// A world's archives: the saves and area caches it writes and reads. A full save is the
// header, the world map's chunk and the chunks of the registered sections (the quests,
// the docks and the area cache, in the order they were registered), then every saveable
// object in id order; an area save is the header and the objects.
//
//   archive.Save(path, true);        // replaces the file only when it was written whole
//   if (!archive.Load(path))         // taken whole or not at all
//       ...                          // logged and shown to the player already

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class CompressedFileInputArchive;
class GameObject;
class GameWorld;
class InputArchive;
class OutputArchive;
class WorldSaveSection;

class WorldArchive
{
public:
    explicit WorldArchive(GameWorld& world);
    ~WorldArchive();

    // A section of a full save (owned from then on); sections are written in the order
    // they are added.
    void AddSection(WorldSaveSection* section);

    // Writes a world archive: the header; for a full save the chunks of the world map and
    // of the registered sections; then every saveable object in id order that is neither
    // destroyed nor in leaveOut. The file is replaced only when it was written whole and
    // the world's ids lie in the range Load takes; a failure is logged and shown to the
    // player, and gives false.
    bool Save(const std::wstring& path, bool fullSave, const Vector<GameObject*>* leaveOut = nullptr);
    // The same bytes into any archive.
    void WriteArchive(OutputArchive& archive, bool fullSave, const Vector<GameObject*>* leaveOut = nullptr);
    // The 16-byte header: the current version, the world's next id and its map's current
    // area.
    void WriteSaveHeader(OutputArchive& archive) const;
    // Reads a world archive into the world (which is not cleared first). The file is taken
    // whole or not at all: a file that cannot be read or inflated to its end, a cut or
    // inconsistent chunk, an unknown tag (one of no registered section among them), a
    // section after the objects, an id or next id without room to grow above it
    // (MaxArchivedGameObjectId), an object file that is not a file of the data folder
    // (never run), or an object record that is damaged (an unknown property tag, a
    // negative text count, no end tag) or cannot be created, read or registered leaves
    // the world, its map and the registered sections' parts as they were, and is logged
    // and shown to the player with the file's name; false then.
    bool Load(const std::wstring& path);
    // The same from an archive already in memory; path names it in messages.
    bool LoadFromArchive(InputArchive& archive, const std::wstring& path);
    // Whether Load would take the file, found without changing anything of the world:
    // the whole file is read as Load reads it (its objects made beside the world's own
    // and deleted again) and a refusal is logged and shown as Load does. The running game
    // asks before it leaves play for a save, so that a refused save leaves it as it was.
    bool Check(const std::wstring& path);
    bool CheckArchive(InputArchive& archive, const std::wstring& path);
    // Reads object records from the archive's position to its end as a load would (each
    // made beside the world's objects and deleted again, the world's ids left as they
    // were): for the files a save carries inside its sections. The count of records read
    // goes to count. False, logged, when a record is damaged, cut, names a file a save may
    // not name, or cannot be made or read.
    bool CheckObjects(InputArchive& archive, int32_t& count);

private:
    WorldArchive(const WorldArchive&) = delete;
    WorldArchive& operator=(const WorldArchive&) = delete;

    // Whether the world's next id and object ids lie in the range a load takes (logged
    // when not).
    bool HasArchivableIds() const;
    // The item names the world's and the main item catalogues noted as left out of a
    // load (ItemFactory::NoteItemLeftOut), each once; the catalogues forget them.
    void TakeItemsLeftOut(Vector<std::wstring>& names) const;
    // Logs a refused load and shows it on the friendly error page.
    static void ReportLoadFailure(const std::wstring& path, const std::wstring& reason);
    // The registered section of the chunk tag; null when none.
    WorldSaveSection* FindSection(int32_t tag) const;
    // Opens and inflates the file; false (reported) when it cannot be read whole.
    static bool OpenArchive(CompressedFileInputArchive& archive, const std::wstring& path);
    // Load and Check: reads the whole archive; only with apply set is what was read
    // taken into the world.
    bool ReadArchive(InputArchive& archive, const std::wstring& path, bool apply);

    GameWorld& m_world;
    Vector<WorldSaveSection*> m_sections;
};
