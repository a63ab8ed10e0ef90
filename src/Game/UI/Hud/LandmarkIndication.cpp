#include "Game/UI/Hud/LandmarkIndication.h"

LandmarkIndication::~LandmarkIndication()
{
    // The page owns the indicators.
    m_enemyShips.clear();
    m_whales.clear();
    m_squids.clear();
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
}

void LandmarkIndication::Update()
{
}
