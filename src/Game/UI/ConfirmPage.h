#pragma once
// A yes-or-no question shown through main game sub-state 17 (the page by path). Its owner
// reads the answer; either button returns to play, which closes the page.

#include "UI/UIPage.h"

class ConfirmPage : public UIPage
{
public:
    enum Answer : int32_t
    {
        Answer_Waiting = 0,  // set whenever the page is shown
        Answer_Closed = 1,   // hidden without an answer
        Answer_Yes = 2,
        Answer_No = 3,
    };

    explicit ConfirmPage(ScriptTableAccessor& table);
    ~ConfirmPage() override {}

    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;

    int32_t GetAnswer() const { return m_answer; }

private:
    int32_t m_answer = Answer_Waiting;
};
