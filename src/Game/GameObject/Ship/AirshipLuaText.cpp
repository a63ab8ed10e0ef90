// The airship's Lua text: the lines a ship writes in front of the grid's section of a block
// file, and their reading. Part of the Airship class (see Airship.h).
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

#include "Game/GameObject/Ship/Airship.h"

#include "Core/Assert.h"
#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Island/BlockLuaWriter.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

void Airship::WriteLua(TextFile& file)
{
    if (!file.IsOpen())
        return;
    file.WriteFormattedLine(L"maxDangerLevel = %f", m_maxDangerLevel);
    file.WriteLine(L"");
    const FactionType faction = m_faction.GetFactionId();
    if (faction != FactionType::Invalid)
    {
        const std::string name = FactionTypeToName(static_cast<int32_t>(faction));
        file.WriteFormattedLine(L"Faction = \"%S\"", name);
        file.WriteLine(L"");
    }
    WriteCrewLua(file);
    if (SingleStampBlockGridRenderObject* stamp = m_drawing.GetStampRenderObject())
        stamp->WriteLua(file);
    BlockGridObject::WriteLua(file);
}

void Airship::WriteCrewLua(TextFile& file) const
{
    if (m_crew.empty())
        return;
    const GameWorld* world = GetWorld();
    const Vector3 shipPosition = GetPosition();
    file.WriteLine(L"Crew =");
    file.WriteLine(L"{");
    for (GameObjectId id : m_crew)
    {
        // A member that is gone (dead and removed) is not written.
        const GameObject* member = world ? world->FindObjectById(id) : nullptr;
        if (!member)
            continue;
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

void Airship::ReadFromLua(ScriptTableAccessor& table)
{
    m_maxDangerLevel = table.GetFloat("maxDangerLevel", m_maxDangerLevel, false);

    FactionType faction = FactionType::Invalid;
    const std::wstring factionName = table.GetWString("Faction", std::wstring(), false);
    if (!factionName.empty())
        faction = FactionTypeFromName(factionName);

    m_crewComplement = 0;
    {
        ScriptTableAccessor crew;
        if (table.GetTable("Crew", crew))
            ReadCrewLua(crew);
    }
    bool stampRead = false;
    {
        ScriptTableAccessor stamp;
        if (table.GetTable("SingleStampBlockGridRenderObject", stamp))
        {
            ReadStampLua(stamp);
            stampRead = true;
        }
    }
    if (faction != FactionType::Invalid)
        SetFaction(faction);
    BlockGridObject::ReadFromLua(table);
    // The stamp snaps to the ship's cells: to those of the text, not to the ones the ship
    // had before (a grid of another size lies half a cell apart). It only draws them.
    if (stampRead && m_drawing.GetStampRenderObject())
        m_drawing.GetStampRenderObject()->LoadStamp(GetWorld(), GetPosition(), false);
}

void Airship::ReadCrewLua(ScriptTableAccessor& crew)
{
    GameWorld* world = GetWorld();
    const Vector3 shipPosition = GetPosition();
    ScriptTableIterator entry(crew, ScriptTableIterator::AllPairs);
    while (entry.Next())
    {
        ScriptTableAccessor member;
        if (!entry.GetTable(member))
            continue;
        const std::wstring file = member.GetWString("file", std::wstring(), true);
        const Vector3 offset = member.GetVector3("shipRelativePosition", Vector3(0.0f, 0.0f, 0.0f), true);
        const float rotation = member.GetFloat("rotation", 0.0f, true);
        if (!world)
            continue;
        const Vector3 position = shipPosition + offset;
        // A file the factory cannot build is passed over.
        GameObject* object = world->CreateObject(file, &position, rotation);
        if (!object)
            continue;
        if (!world->AddObject(object))
        {
            GameWorld::DiscardObject(object);
            continue;
        }
        if (CrewCharacter* crewMember = dynamic_cast<CrewCharacter*>(object))
        {
            crewMember->AssignToShip(this);
            ++m_crewComplement;
        }
    }
}

void Airship::ReadStampLua(ScriptTableAccessor& table)
{
    m_drawing.ReplaceStamp(ENGINE_NEW SingleStampBlockGridRenderObject(table, this));
}
