/*
 * Keeps a page's landmark indicators in step with the world. CreateFixedIndicators must run first,
 * as it supplies the page that creates and owns every element; until then Update does nothing.
 * Each Update first drops indicators that are no longer valid, then scans the world's airships and
 * creatures for targets that no list entry tracks. New elements all come through CreateIndicator,
 * which remembers failed templates so that a missing one is not requested every frame.
 */
#include "Game/UI/Hud/LandmarkIndication.h"

#include "Game/GameObject/Creatures/GiantSquid.h"
#include "Game/GameObject/Creatures/SkyWhale.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/UI/Hud/GameObjectIndicator.h"
#include "Game/UI/Hud/LandmarkIndicator.h"
#include "Game/UI/Hud/OtherShipIndicator.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "UI/UIPage.h"

#include <algorithm>

LandmarkIndication::~LandmarkIndication()
{
    // The page owns the indicators.
    m_enemyShips.clear();
    m_whales.clear();
    m_squids.clear();
}

template <typename T>
T* LandmarkIndication::CreateIndicator(const char* templateName)
{
    if (!m_page)
        return nullptr;
    // The list holds std::string, so names are compared by content and not by pointer.
    if (std::find(m_failedTemplates.begin(), m_failedTemplates.end(), templateName) != m_failedTemplates.end())
        return nullptr;
    T* indicator = m_page->CreateDynamicElementT<T>(templateName);
    if (!indicator)
    {
        m_failedTemplates.push_back(templateName);
        return nullptr;
    }
    m_page->AddElement(indicator);
    return indicator;
}

void LandmarkIndication::CreateFixedIndicators(UIPage* host)
{
    m_page = host;
    m_dockMaster = nullptr;
    m_activeShip = nullptr;
    m_questLocation = nullptr;
    m_enemyShips.clear();
    m_whales.clear();
    m_squids.clear();
    // A new page gets a fresh try at every template.
    m_failedTemplates.clear();
    // These three are in none of the lists, so RemoveInvalid never takes them away.
    m_dockMaster = CreateIndicator<LandmarkIndicator>(DockMasterTemplate);
    m_activeShip = CreateIndicator<LandmarkIndicator>(ActiveShipTemplate);
    m_questLocation = CreateIndicator<LandmarkIndicator>(QuestLocationTemplate);
}

// The last entry fills the gap and i stays put, so the moved entry is tested next. With A invalid,
// [A, B, C] becomes [C, B] and C is checked. The order of the list is not kept.
template <typename T>
void LandmarkIndication::RemoveInvalid(Vector<T*>& list)
{
    size_t i = 0;
    while (i < list.size())
    {
        if (list[i]->IsValid())
        {
            ++i;
            continue;
        }
        m_page->DestroyElementLater(list[i]);
        list[i] = list.back();
        list.pop_back();
    }
}

void LandmarkIndication::AddEnemyShipIndicators()
{
    GameWorld* world = ActiveWorld::Get();
    if (!world)
        return;
    for (BlockGridObject* grid : world->GetAirships())
    {
        Airship* ship = dynamic_cast<Airship*>(grid);
        if (!ship || ship->IsPlayerActiveShip() || ship->IsCorpse())
            continue;
        const bool tracked = std::any_of(m_enemyShips.begin(), m_enemyShips.end(), [ship](OtherShipIndicator* indicator) {
            // Both pointer and id must match: a new ship could occupy the address of a destroyed
            // one, and the id tells them apart.
            return indicator->GetTrackedObject().object == ship &&
                   indicator->GetTrackedObject().id == ship->GetId();
        });
        if (tracked)
            continue;
        OtherShipIndicator* indicator = CreateIndicator<OtherShipIndicator>(EnemyShipTemplate);
        if (!indicator)
            continue;
        // A new indicator starts with alpha 0, so only its live target keeps it from being removed
        // on the next update. The target is therefore set before the indicator is listed.
        indicator->SetTrackedObject(ObjectReference(ship->GetId(), ship));
        m_enemyShips.push_back(indicator);
    }
}

bool LandmarkIndication::Tracks(const Vector<GameObjectIndicator*>& list, const GameObject* object)
{
    return std::any_of(list.begin(), list.end(), [object](GameObjectIndicator* indicator) {
        return indicator->GetTrackedObject().object == object && indicator->GetTrackedObject().id == object->GetId();
    });
}

void LandmarkIndication::AddCreatureIndicators()
{
    GameWorld* world = ActiveWorld::Get();
    if (!world)
        return;
    for (WorldCreature* creature : world->GetCreatures())
    {
        // The reference needs the creature's GameObject side for its id and pointer.
        GameObject* object = dynamic_cast<GameObject*>(creature);
        Vector<GameObjectIndicator*>* list = nullptr;
        const char* templateName = nullptr;
        if (dynamic_cast<SkyWhale*>(creature))
        {
            list = &m_whales;
            templateName = WhaleTemplate;
        }
        else if (dynamic_cast<GiantSquid*>(creature))
        {
            list = &m_squids;
            templateName = SquidTemplate;
        }
        // Creatures of other kinds leave list null and get no indicator.
        if (!list || Tracks(*list, object))
            continue;
        GameObjectIndicator* indicator = CreateIndicator<GameObjectIndicator>(templateName);
        if (!indicator)
            continue;
        indicator->SetTrackedObject(ObjectReference(object->GetId(), object));
        list->push_back(indicator);
    }
}

void LandmarkIndication::Update()
{
    if (!m_page)
        return;
    // Removal comes first, so a target whose indicator is dropped here can get a new one in the
    // same frame.
    RemoveInvalid(m_enemyShips);
    RemoveInvalid(m_whales);
    RemoveInvalid(m_squids);
    AddEnemyShipIndicators();
    AddCreatureIndicators();
}
