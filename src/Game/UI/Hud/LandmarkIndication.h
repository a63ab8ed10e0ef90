#pragma once
// The HUD's landmark arrows: creates the three fixed indicators (dock master, active ship,
// quest location) from the HUD page's templates, and each frame adds an indicator for
// every enemy airship (hulks aside), sky whale and giant squid that has none and removes
// those that have faded out with their target gone. The page owns the indicators; the lists here only point at them.
// A template the page cannot make is reported once; it is not tried again until the next
// CreateFixedIndicators.
//
//   m_landmarks.CreateFixedIndicators(this);   // HUDPage::SetScriptSpace
//   m_landmarks.Update();                      // HUDPage::Update, every frame

#include "Core/STL/STLTypes.h"

#include <string>

class GameObject;
class GameObjectIndicator;
class LandmarkIndicator;
class OtherShipIndicator;
class UIPage;

class LandmarkIndication
{
public:
    LandmarkIndication() {}
    virtual ~LandmarkIndication();

    // Remembers the page, empties the lists and adds the three fixed indicators made from
    // the page's templates (each left null when its template fails).
    void CreateFixedIndicators(UIPage* host);
    // Removes faded indicators of vanished targets and adds those of new enemy ships.
    void Update();

    static constexpr const char* DockMasterTemplate = "DockMasterLandmarkIndicator";
    static constexpr const char* ActiveShipTemplate = "ActiveShipLandmarkIndicator";
    static constexpr const char* QuestLocationTemplate = "QuestLocationIndicator";
    static constexpr const char* EnemyShipTemplate = "EnemyShipLandmarkIndicator";
    static constexpr const char* WhaleTemplate = "WhaleLandmarkIndicator";
    static constexpr const char* SquidTemplate = "SquidLandmarkIndicator";

    UIPage* GetPage() const { return m_page; }
    LandmarkIndicator* GetDockMasterIndicator() const { return m_dockMaster; }
    LandmarkIndicator* GetActiveShipIndicator() const { return m_activeShip; }
    LandmarkIndicator* GetQuestLocationIndicator() const { return m_questLocation; }
    const Vector<OtherShipIndicator*>& GetEnemyShipIndicators() const { return m_enemyShips; }
    const Vector<GameObjectIndicator*>& GetWhaleIndicators() const { return m_whales; }
    const Vector<GameObjectIndicator*>& GetSquidIndicators() const { return m_squids; }

private:
    LandmarkIndication(const LandmarkIndication&) = delete;
    LandmarkIndication& operator=(const LandmarkIndication&) = delete;

    // A new element of the template as a T added to the page, or null (a failing template
    // is reported the first time only).
    template <typename T>
    T* CreateIndicator(const char* templateName);
    // Queues for removal, and drops from the list, the indicators that are not valid.
    template <typename T>
    void RemoveInvalid(Vector<T*>& list);
    void AddEnemyShipIndicators();
    // Sky whales and giant squids without an indicator get one.
    void AddCreatureIndicators();
    static bool Tracks(const Vector<GameObjectIndicator*>& list, const GameObject* object);


    UIPage* m_page = nullptr;
    LandmarkIndicator* m_dockMaster = nullptr;
    LandmarkIndicator* m_activeShip = nullptr;
    LandmarkIndicator* m_questLocation = nullptr;
    Vector<OtherShipIndicator*> m_enemyShips;
    Vector<GameObjectIndicator*> m_whales;
    Vector<GameObjectIndicator*> m_squids;
    Vector<std::string> m_failedTemplates;
};
