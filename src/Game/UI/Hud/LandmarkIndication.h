#pragma once
// The HUD's landmark arrows: creates the three fixed indicators (dock master, active ship,
// quest location) from the HUD page's templates, and each frame adds an indicator for
// every enemy airship that has none and removes those that have faded out with their
// target gone. The page owns the indicators; the lists here only point at them.
//
//   m_landmarks.CreateFixedIndicators(this);   // HUDPage::SetScriptSpace
//   m_landmarks.Update();                      // HUDPage::Update, every frame

#include "Core/STL/STLTypes.h"

#include <string>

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

    UIPage* m_page = nullptr;
    LandmarkIndicator* m_dockMaster = nullptr;
    LandmarkIndicator* m_activeShip = nullptr;
    LandmarkIndicator* m_questLocation = nullptr;
    Vector<OtherShipIndicator*> m_enemyShips;
    Vector<GameObjectIndicator*> m_whales;
    Vector<GameObjectIndicator*> m_squids;
};
