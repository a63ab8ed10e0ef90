/*
 * Saves and restores the part of a ship's block file that stands in front of the grid's own
 * section. Writing goes from the danger level and faction through the crew and the stamp to the
 * grid's text. Reading fetches values by key, but applies them in a fixed sequence: crew first,
 * then the stamp object, the faction and the grid's cells, and last the loading of the stamp
 * against those cells. Crew are stored relative to the ship, so both directions depend on the
 * ship's position at that moment.
 */
#include "Game/GameObject/Ship/AirshipLuaText.h"

#include "Core/Assert.h"
#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Island/BlockLuaWriter.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

void AirshipLuaText::Write(TextFile& file)
{
    if (!file.IsOpen())
        return;
    file.WriteFormattedLine(L"maxDangerLevel = %f", m_ship.GetCrew().GetMaxDangerLevel());
    file.WriteLine(L"");
    const FactionType faction = m_ship.GetFaction().GetFactionId();
    if (faction != FactionType::Invalid)
    {
        const std::string name = FactionTypeToName(static_cast<int32_t>(faction));
        file.WriteFormattedLine(L"Faction = \"%S\"", name);
        file.WriteLine(L"");
    }
    WriteCrew(file);
    if (SingleStampBlockGridRenderObject* stamp = m_ship.GetStampRenderObject())
        stamp->WriteLua(file);
    // The qualified call runs the grid's own version. The ship's WriteLua leads back into this
    // method, so calling that one here would recurse without end.
    m_ship.BlockGridObject::WriteLua(file);
}

void AirshipLuaText::WriteCrew(TextFile& file) const
{
    const Vector<GameObjectId>& crew = m_ship.GetCrew().GetIds();
    if (crew.empty())
        return;
    const GameWorld* world = m_ship.GetWorld();
    const Vector3 shipPosition = m_ship.GetPosition();
    file.WriteLine(L"Crew =");
    file.WriteLine(L"{");
    for (GameObjectId id : crew)
    {
        // A member that is gone (dead and removed) is not written.
        const GameObject* member = world ? world->FindObjectById(id) : nullptr;
        if (!member)
            continue;
        // Only the position is relative: with the ship at (10, 5) and a member at (11, 7) the line
        // holds 1 and 2, and ReadCrew adds the ship's position back. The rotation is written as it
        // is.
        const Vector3 offset = member->GetPosition() - shipPosition;
        // The file as a literal: paths may hold backslashes.
        std::wstring line = L"  { file = ";
        BlockLuaWriter::AppendLuaString(line, member->GetObjectFile());
        line += FormatWide(L", shipRelativePosition = { %f, %f, %f }, rotation = %f },", offset.x, offset.y,
                           offset.z, member->GetRotation());
        file.WriteLine(line.c_str());
    }
    file.WriteLine(L"}");
    file.WriteLine(L"");
}

void AirshipLuaText::Read(ScriptTableAccessor& table)
{
    AirshipCrew& crew = m_ship.GetCrew();
    // A text without the key keeps the limit the crew already has.
    crew.SetMaxDangerLevel(table.GetFloat("maxDangerLevel", crew.GetMaxDangerLevel(), false));

    FactionType faction = FactionType::Invalid;
    const std::wstring factionName = table.GetWString("Faction", std::wstring(), false);
    if (!factionName.empty())
        faction = FactionTypeFromName(factionName);

    // ReadCrew counts up by one per member, so the count starts from zero here; a text without a
    // crew list leaves it at zero.
    crew.SetComplement(0);
    {
        ScriptTableAccessor crewTable;
        if (table.GetTable("Crew", crewTable))
            ReadCrew(crewTable);
    }
    bool stampRead = false;
    {
        ScriptTableAccessor stamp;
        if (table.GetTable("SingleStampBlockGridRenderObject", stamp))
        {
            m_ship.m_drawing.ReplaceStamp(ENGINE_NEW SingleStampBlockGridRenderObject(stamp, &m_ship));
            stampRead = true;
        }
    }
    // Without a faction in the text the ship keeps the one it has.
    if (faction != FactionType::Invalid)
        m_ship.SetFaction(faction);
    m_ship.BlockGridObject::ReadFromLua(table);
    // The stamp snaps to the ship's cells: to those of the text, not to the ones the ship
    // had before (a grid of another size lies half a cell apart). It only draws them.
    if (stampRead && m_ship.GetStampRenderObject())
        m_ship.GetStampRenderObject()->LoadStamp(m_ship.GetWorld(), m_ship.GetPosition(), false);
}

void AirshipLuaText::ReadCrew(ScriptTableAccessor& crew)
{
    GameWorld* world = m_ship.GetWorld();
    const Vector3 shipPosition = m_ship.GetPosition();
    ScriptTableIterator entry(crew, ScriptTableIterator::AllPairs);
    while (entry.Next())
    {
        ScriptTableAccessor member;
        if (!entry.GetTable(member))
            continue;
        const std::wstring file = member.GetWString("file", std::wstring(), true);
        const Vector3 offset = member.GetVector3("shipRelativePosition", Vector3(0.0f, 0.0f, 0.0f), true);
        const float rotation = member.GetFloat("rotation", 0.0f, true);
        // A ship outside a world still has its entries read, but no objects are made from them.
        if (!world)
            continue;
        const Vector3 position = shipPosition + offset;
        // A file the factory cannot build is passed over.
        GameObject* object = world->CreateObject(file, &position, rotation);
        if (!object)
            continue;
        if (!world->AddObject(object))
        {
            // The world did not take the object, so it is discarded here instead of being left
            // without an owner.
            GameWorld::DiscardObject(object);
            continue;
        }
        // An object of another kind stays in the world but neither joins the ship nor counts.
        if (CrewCharacter* crewMember = dynamic_cast<CrewCharacter*>(object))
        {
            crewMember->AssignToShip(&m_ship);
            m_ship.GetCrew().SetComplement(m_ship.GetCrew().GetComplement() + 1);
        }
    }
}
