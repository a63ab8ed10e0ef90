#pragma once
// A ship's Lua text: the lines a ship writes in front of the grid's section of a block
// file, and their reading. The ship owns one; its WriteLua and ReadFromLua run it around
// the grid's own text.
//
//   maxDangerLevel = 2.500000
//
//   Faction = "Cultist"
//
//   Crew =
//   {
//     { file = "../Data/Objects/Characters/Deckhand.lua", shipRelativePosition = { 1.000000, 2.000000, 0.000000 }, rotation = 0.000000 },
//   }
//
//   SingleStampBlockGridRenderObject = ...   (a ship drawn from one stamp)
//   gridWidth = ...                          (the grid's section)

class Airship;
class ScriptTableAccessor;
class TextFile;

class AirshipLuaText
{
public:
    explicit AirshipLuaText(Airship& ship) : m_ship(ship) {}
    AirshipLuaText(const AirshipLuaText&) = delete;
    AirshipLuaText& operator=(const AirshipLuaText&) = delete;

    // "maxDangerLevel", "Faction" (unless Invalid), the "Crew" list (when there is crew),
    // the stamp's record (when the ship is drawn from one), then the grid's text.
    void Write(TextFile& file);
    // The same keys, then the grid's; a stamp record replaces the block batches with a
    // stamp render object that keeps the text's cells. Every crew entry's object is made
    // and added to the world at the ship's position plus its offset; crew characters among
    // them join the ship and count towards its complement.
    void Read(ScriptTableAccessor& table);

private:
    void WriteCrew(TextFile& file) const;
    void ReadCrew(ScriptTableAccessor& crew);

    Airship& m_ship;
};
