#pragma once
// The shared information of every block type a world knows, foreground and background
// apart, read from the shared block information file. While a table holds records, fresh
// cells take their hit points through it.
//
//   BlockInfoTable table;
//   table.Load();                                       // the records of every block type
//   const SharedBlockInfo* stone = table.Get(3, false); // null (logged) for an unknown type
//
// A table may instead share the records of another (ShareFrom): the records are read
// only, so every world of a program that makes many worlds can look through one set
// read once. The table that owns the records must outlive those that share them.

#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>

class SharedBlockInfo;

class BlockInfoTable
{
public:
    BlockInfoTable() {}
    ~BlockInfoTable();

    // Reads the shared block information file into records of every block type and makes
    // this table the one fresh cells look their types up in.
    void Load();
    // Takes the records of source (which keeps owning them) in place of its own and makes
    // this table the one fresh cells look their types up in.
    void ShareFrom(const BlockInfoTable& source);
    // Deletes every record (lets go of shared ones); fresh cells no longer look up through
    // this table.
    void Clear();

    // Adds a record (owned by the table from then on); false, with the record deleted,
    // when the type already has one or the table shares another's records.
    bool Add(SharedBlockInfo* info);
    // The record of the type; null, logged, when there is none.
    SharedBlockInfo* Get(uint8_t blockType, bool background) const;
    // The record of the cell's foreground when it has one, else of its background.
    SharedBlockInfo* GetForBlock(BlockInstance block) const;
    // Appends the record of the type and those of its numbered variations.
    void GetVariations(uint8_t blockType, bool background, Vector<SharedBlockInfo*>& out) const;

    const Map<uint8_t, SharedBlockInfo*>& GetForeground() const { return m_foreground; }
    const Map<uint8_t, SharedBlockInfo*>& GetBackground() const { return m_background; }

private:
    BlockInfoTable(const BlockInfoTable&) = delete;
    BlockInfoTable& operator=(const BlockInfoTable&) = delete;

    // The record of a type from the table's maps, silently null when there is none: the
    // lookup that fresh cells take their hit points through while this table holds records.
    static const SharedBlockInfo* LookUp(void* context, uint8_t type, bool background);

    Map<uint8_t, SharedBlockInfo*> m_foreground;
    Map<uint8_t, SharedBlockInfo*> m_background;
    // False while the records are another table's (ShareFrom).
    bool m_ownsRecords = true;
};
