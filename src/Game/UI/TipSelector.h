#pragma once
// The loading-screen tips, chosen for the player's place in the story. The tip file
// "../Data/UI/LoadingScreenTipSelections.lua" holds "TimelineTipChoices", a list of
// choices; each names the first and last narrative section it applies to
// ("minNarrativeSection", "maxNarrativeSection") and its tips ("tipList"):
//
//   TimelineTipChoices = {
//       { minNarrativeSection = "Default", maxNarrativeSection = "Chapter2",
//         tipList = { "Mine blocks with the jackhammer.", "..." } },
//   }
//
// The first choice, in file order, whose sections are both in the timeline and enclose the
// current section gives the tip, drawn with equal weights; no such choice gives the empty
// tip, and so does a matching choice whose list is empty.

#include "Core/Math/RandomSelector.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/LoadingTips.h"

#include <string>

class ScriptTableAccessor;

class TipChoice
{
public:
    explicit TipChoice(ScriptTableAccessor& table);
    virtual ~TipChoice() {}

    const std::wstring& GetMinNarrativeSection() const { return m_minNarrativeSection; }
    const std::wstring& GetMaxNarrativeSection() const { return m_maxNarrativeSection; }
    bool HasTips() const { return !m_tips.GetSelections().empty(); }
    const RandomSelector<std::wstring>& GetTips() const { return m_tips; }
    std::wstring SelectTip() const { return m_tips.Select(); }

private:
    std::wstring m_minNarrativeSection;
    std::wstring m_maxNarrativeSection;
    RandomSelector<std::wstring> m_tips;
};

class TipSelector : public LoadingTips
{
public:
    static constexpr const wchar_t* TipFilePath = L"../Data/UI/LoadingScreenTipSelections.lua";

    TipSelector() {}
    ~TipSelector() override;

    // Reads the tip file; what cannot be read is logged and the choices read so far stay.
    void Load() { Load(TipFilePath); }
    void Load(const wchar_t* path);
    // A tip for the quest manager's current narrative section.
    std::wstring SelectTip() const override;

    const Vector<TipChoice*>& GetChoices() const { return m_choices; }

private:
    TipSelector(const TipSelector&) = delete;
    TipSelector& operator=(const TipSelector&) = delete;

    Vector<TipChoice*> m_choices;
    std::wstring m_defaultTip;
};
