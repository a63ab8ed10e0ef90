/*
 * Judges the quest by two equipment locations, asking the quest world each time. Whatever is worn
 * there counts; the item names serve only to describe the rows.
 */
#include "Game/Quest/WearQuest.h"

#include "Game/Quest/QuestWorld.h"

void WearQuest::RefreshState()
{
    QuestWorld& world = World();
    ApplyStateRule(world.IsWearingAt(PantsLocation) && world.IsWearingAt(FeetLocation));
}

void WearQuest::GetProgressItems()
{
    m_progressEntries.clear();
    QuestWorld& world = World();
    const struct
    {
        const wchar_t* item;
        int32_t location;
    } rows[] = {{L"BlueParatrooperPants", PantsLocation}, {L"LeatherBoots", FeetLocation}};
    for (const auto& wanted : rows)
    {
        QuestProgressEntry row;
        row.name = wanted.item;
        row.entryKind = 1;
        // The name must be set first, as it is the lookup key. The result is ignored, so an item
        // the catalogue lacks still gets its row.
        world.DescribeItem(row.name, row);
        row.current = world.IsWearingAt(wanted.location) ? 1 : 0;
        row.required = 1;
        m_progressEntries.push_back(row);
    }
}

float WearQuest::GetPercentProgress()
{
    // Tested first, so undressing after completion does not lower the progress.
    if (GetState() == QuestState_Completed)
        return 1.0f;
    QuestWorld& world = World();
    const int worn = (world.IsWearingAt(PantsLocation) ? 1 : 0) + (world.IsWearingAt(FeetLocation) ? 1 : 0);
    return static_cast<float>(worn) * 0.5f * 0.67f;
}
