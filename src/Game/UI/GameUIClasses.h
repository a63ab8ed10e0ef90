#pragma once
// Registers the game's side of the UI with the UI manager: the page classes and element
// classes of the game, and the game's sounds (called once by the game's initialisation,
// after UIManager::Init and before any page is loaded).

class UIManager;

void RegisterGameUIClasses(UIManager* manager);
