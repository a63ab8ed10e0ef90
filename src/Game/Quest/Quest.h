#pragma once
// One quest of the running game, owned by the quest manager under its name: its state and
// the two places on the world map it points at, the one while it is under way and the one
// once it is ready to hand in. Each place is a landmark's name or else area coordinates;
// (-1, -1) is no place.
//
// So far a quest is made in code; the quest kinds read from quest files come later and
// derive from this class.

#include "Core/Math/IntVector2.h"

#include <cstdint>
#include <string>

enum QuestState : int32_t
{
    QuestState_NotStarted = 0,
    QuestState_InProgress = 1,
    QuestState_ReadyToComplete = 2,
    QuestState_Completed = 3
};

class Quest
{
public:
    Quest() {}
    virtual ~Quest() {}

    virtual void Update(float dt) { (void)dt; }

    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    const std::wstring& GetFileName() const { return m_fileName; }
    // Ignored when null.
    void SetFileName(const wchar_t* fileName)
    {
        if (fileName)
            m_fileName = fileName;
    }
    QuestState GetState() const { return m_state; }
    void SetState(QuestState state) { m_state = state; }
    bool GetAutoMakeActive() const { return m_autoMakeActive; }
    void SetAutoMakeActive(bool autoMakeActive) { m_autoMakeActive = autoMakeActive; }

    void SetInProgressMapLocation(const IntVector2& coords) { m_inProgressMapLocation = coords; }
    void SetInProgressMapLandmark(const std::wstring& landmark) { m_inProgressMapLandmark = landmark; }
    void SetReadyToCompleteMapLocation(const IntVector2& coords) { m_readyToCompleteMapLocation = coords; }
    void SetReadyToCompleteMapLandmark(const std::wstring& landmark) { m_readyToCompleteMapLandmark = landmark; }

    // Where the quest points on the world map: while not started or in progress the
    // in-progress landmark's area (when a landmark is named) or else the in-progress
    // location; afterwards the same with the ready-to-complete pair. A landmark the map
    // does not know, or no played world, gives (-1, -1).
    IntVector2 GetDestinationCoords() const;

private:
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    QuestState m_state = QuestState_NotStarted;
    bool m_autoMakeActive = true;
    std::wstring m_name;
    std::wstring m_fileName;
    IntVector2 m_inProgressMapLocation = IntVector2(-1, -1);
    std::wstring m_inProgressMapLandmark;
    IntVector2 m_readyToCompleteMapLocation = IntVector2(-1, -1);
    std::wstring m_readyToCompleteMapLandmark;
};
