#include "Game/GameObject/Placeable/Kinds/YourGearObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Quest/GetYourGearQuest.h"
#include "Game/Quest/QuestManager.h"

GameObject* YourGearObject::Clone() const
{
    return ENGINE_NEW YourGearObject(*this);
}

void YourGearObject::StartInteraction(GameObject*)
{
    Break(BreakDismantle);
    QuestManager* quests = QuestManager::Find();
    if (!quests)
        return;
    Vector<Quest*> all;
    quests->GetAllQuests(all);
    for (Quest* quest : all)
        if (GetYourGearQuest* gear = dynamic_cast<GetYourGearQuest*>(quest))
            gear->RestorePlayerGear();
}
