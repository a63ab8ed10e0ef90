#pragma once
// One named stretch of the story, read from an entry of the narrative timeline. The
// position of a section in the timeline is the story's progress.
//
// Keys: "name" (required), "overrideTransitionLandmark", "shouldRestartToTown" (required,
// default true), "allowFallingOutOfArea" (required, default true), "isInTutorial"
// (required, default false), "radioAction" (default 1).

#include <cstdint>
#include <string>

class ScriptTableAccessor;

class NarrativeSection
{
public:
    explicit NarrativeSection(ScriptTableAccessor& table);
    virtual ~NarrativeSection() {}

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetOverrideTransitionLandmark() const { return m_overrideTransitionLandmark; }
    bool ShouldRestartToTown() const { return m_shouldRestartToTown; }
    bool AllowFallingOutOfArea() const { return m_allowFallingOutOfArea; }
    bool IsInTutorial() const { return m_isInTutorial; }
    int32_t GetRadioAction() const { return m_radioAction; }

private:
    NarrativeSection(const NarrativeSection&) = delete;
    NarrativeSection& operator=(const NarrativeSection&) = delete;

    std::wstring m_name;
    std::wstring m_overrideTransitionLandmark;
    bool m_shouldRestartToTown = true;
    bool m_allowFallingOutOfArea = true;
    bool m_isInTutorial = false;
    int32_t m_radioAction = 1;
};
