#pragma once
// A quest to get dressed: met while the player wears something at the legs and at the
// feet. Its update does nothing: it is re-tested when it is completed or its giver is
// spoken to. No keys or save record of its own.

#include "Game/Quest/Quest.h"

class WearQuest : public Quest
{
public:
    // The equipment locations the quest looks at.
    static constexpr int32_t PantsLocation = 3;
    static constexpr int32_t FeetLocation = 5;

    WearQuest() {}
    explicit WearQuest(ScriptTableAccessor& table) : Quest(table) {}
    ~WearQuest() override {}

    void RefreshState() override;
    // Two rows, "BlueParatrooperPants" then "LeatherBoots", each 1 of 1 while worn.
    void GetProgressItems() override;
    // 1 when completed; otherwise 0.335 for each location worn, so at most 0.67.
    float GetPercentProgress() override;
};
