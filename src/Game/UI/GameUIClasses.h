#pragma once
// Registers the game's page classes and element classes with the UI manager (called once
// by the game's initialisation, after UIManager::Init and before any page is loaded).

class UIManager;

void RegisterGameUIClasses(UIManager* manager);
