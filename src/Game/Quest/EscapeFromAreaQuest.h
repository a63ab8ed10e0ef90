#pragma once
// A quest to get out of a landmark's area and stay out: met once the player has spent more
// than one second of unbroken time in another area without jumping, dying or fading out.
//
//   LeaveTheIsland = { objectType = "EscapeFromAreaQuest", ..., landmarkToEscapeFrom = "EastIsland" }

#include "Game/Quest/Quest.h"

#include <string>

class EscapeFromAreaQuest : public Quest
{
public:
    static constexpr float EscapeTime = 1.0f;

    EscapeFromAreaQuest() {}
    explicit EscapeFromAreaQuest(ScriptTableAccessor& table);
    ~EscapeFromAreaQuest() override {}

    // TrackEscape, then RefreshState.
    void Update(float dt) override;
    void RefreshState() override { ApplyStateRule(m_escaped); }
    // One row, "BronzeSteamEngine" (when the catalogue has it), 1 of 1 once escaped.
    void GetProgressItems() override;
    float GetPercentProgress() override { return GetState() == QuestState_Completed ? 1.0f : 0.0f; }
    // The base record, then the landmark (wide text), the timer (float32) and escaped (uint8).
    void Serialize(OutputArchive& archive) override;
    bool Unserialize(InputArchive& archive) override;

    // Outside the landmark's area with the player standing free the timer runs down;
    // anything else sets it back to a second. Once it has run out the quest has escaped.
    void TrackEscape(float dt);

    const std::wstring& GetLandmark() const { return m_landmark; }
    float GetEscapeTimer() const { return m_escapeTimer; }
    bool HasEscaped() const { return m_escaped; }

private:
    std::wstring m_landmark;
    float m_escapeTimer = EscapeTime;
    bool m_escaped = false;
};
