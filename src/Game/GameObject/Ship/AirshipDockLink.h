#pragma once
// What a ship waiting at a dock needs of the game's flow, which sits above it: the
// question whether to release a ship that cannot fly ("../Data/UI/Pages/
// UnanchorShipConfirmPage.lua", shown through the page-by-path screen of play). The game
// manager registers an implementation while it lives; without one no question is ever
// showing and asking does nothing.

#include <cstdint>

class AirshipDockLink
{
public:
    static constexpr const char* UnanchorPagePath = "../Data/UI/Pages/UnanchorShipConfirmPage.lua";
    // The answer that releases the ship.
    static constexpr int32_t AnswerYes = 2;

    virtual ~AirshipDockLink() = default;

    // The registered implementation, or null. Registering replaces the one before; the
    // owner registers null before it goes.
    static AirshipDockLink* Get();
    static void Register(AirshipDockLink* link);

    // Whether the question's page is showing; its answer so far in answer. A missing page,
    // or one of another class, is reported by the lookup and counts as not showing.
    virtual bool IsUnanchorQuestionShowing(int32_t& answer) = 0;
    // Asks the main game state to show the question; nothing outside it.
    virtual void AskUnanchorQuestion() = 0;
};
