/*
 * Decides that the player has got away from a landmark by timing an unbroken stay elsewhere.
 * Update runs TrackEscape, which counts m_escapeTimer down or resets it, and then RefreshState,
 * which hands m_escaped to the state rule. Tracking stops once m_escaped is set, so walking back
 * into the area does not undo it. Timer and flag are both saved, so a load resumes the countdown.
 */
#include "Game/Quest/EscapeFromAreaQuest.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Quest/QuestWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
const wchar_t* const RowItem = L"BronzeSteamEngine";

// Jumping, dying and fading out do not count as being somewhere.
bool StandsFree(int32_t state)
{
    switch (state)
    {
    case CharacterState_Jumping:
    case CharacterState_Dying:
    case CharacterState_DeathAnimation:
    case CharacterState_Dead:
    case CharacterState_FadingOut:
        return false;
    default:
        return true;
    }
}
} // namespace

EscapeFromAreaQuest::EscapeFromAreaQuest(ScriptTableAccessor& table) : Quest(table)
{
    m_landmark = table.GetWString("landmarkToEscapeFrom", std::wstring(), true);
}

void EscapeFromAreaQuest::Update(float dt)
{
    TrackEscape(dt);
    RefreshState();
}

void EscapeFromAreaQuest::TrackEscape(float dt)
{
    if (m_escaped)
        return;
    QuestWorld& world = World();
    int32_t state = CharacterState_None;
    if (world.GetCurrentArea() != world.GetLandmarkArea(m_landmark) && world.GetPlayerMovementState(state) &&
        StandsFree(state))
    {
        // The test comes before the subtraction, so the flag is set one call after the timer drops
        // below zero. With dt at 0.25 the timer goes 0.75, 0.5, 0.25, 0, -0.25, and the sixth call
        // sets m_escaped.
        if (m_escapeTimer >= 0.0f)
            m_escapeTimer -= dt;
        else
            m_escaped = true;
        return;
    }
    m_escapeTimer = EscapeTime;
}

void EscapeFromAreaQuest::GetProgressItems()
{
    m_progressEntries.clear();
    QuestWorld& world = World();
    if (!world.IsItemKnown(RowItem))
        return;
    QuestProgressEntry row;
    row.name = RowItem;
    row.entryKind = 1;
    world.DescribeItem(row.name, row);
    row.current = m_escaped ? 1 : 0;
    row.required = 1;
    m_progressEntries.push_back(row);
}

void EscapeFromAreaQuest::Serialize(OutputArchive& archive)
{
    Quest::Serialize(archive);
    archive.WriteWString(m_landmark);
    archive.WriteFloat(m_escapeTimer);
    archive.WriteInt8(m_escaped ? 1 : 0);
}

bool EscapeFromAreaQuest::Unserialize(InputArchive& archive)
{
    if (!Quest::Unserialize(archive))
        return false;
    archive.ReadWString(m_landmark);
    // The value has to be finite for TrackEscape: NaN fails its >= 0 test and would count as
    // escaped at once, while infinity less dt stays infinity.
    m_escapeTimer = archive.ReadFloat();
    m_escaped = archive.ReadInt8() != 0;
    if (archive.GetStatus() != ArchiveOk || !SavedTextFits(m_landmark, L"landmark"))
        return false;
    // A timer that is no number would never run out.
    if (!std::isfinite(m_escapeTimer))
        m_escapeTimer = EscapeTime;
    return true;
}
