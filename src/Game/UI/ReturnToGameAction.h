#pragma once
// The UI's global action "ReturnToGame": leaves any screen of play for play itself. Pages
// without a class of their own close through it.

#include "UI/UIManager.h"

class ReturnToGameAction : public UIAction
{
public:
    static constexpr const char* Name = "ReturnToGame";

    void Execute(const Vector<std::string>& params) override;
};
