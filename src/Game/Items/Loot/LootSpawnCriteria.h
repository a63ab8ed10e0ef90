#pragma once
// When a pair of the loot table applies: the source's object name, the stretch of the
// narrative timeline and the area. The keys are spelled as the loot file spells them:
//
//   criteria = { sourceObject = "StorageCrate", startNarrtiveSection = "Begin",
//                endNarrtiveSection = "End", areaName = "" }

#include <string>

class ScriptTableAccessor;

// Whether the current narrative section lies between the two named sections, both
// included; false when either name is not on the timeline or there is no quest manager.
bool IsCurrentNarrativeSectionBetween(const std::wstring& start, const std::wstring& end);

class LootSpawnCriteria
{
public:
    LootSpawnCriteria() {}
    // "sourceObject" is required; the sections default to "Begin" and "End", the area to
    // any.
    explicit LootSpawnCriteria(ScriptTableAccessor& table);

    // The source's name (exactly, with case), then the narrative, then the area (an empty
    // areaName matches any).
    bool Matches(const wchar_t* sourceName) const;

    std::wstring sourceObject;
    std::wstring startNarrtiveSection = L"Begin";
    std::wstring endNarrtiveSection = L"End";
    std::wstring areaName;
};
