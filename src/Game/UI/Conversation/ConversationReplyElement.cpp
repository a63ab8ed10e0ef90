/*
 * Turns mouse events on one reply into calls on the ConversationPage found in Initialise, and
 * draws the reply lit or dim. Hovering does not light the reply directly: it asks the page through
 * SelectReply, and the look changes when a "setSelected" action reaches SendAction, which compares
 * the index it carries with the reply's own and calls Show. Releasing the mouse hands the page
 * that index as text.
 */
#include "Game/UI/Conversation/ConversationReplyElement.h"

#include "Core/Assert.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <cstdlib>
#include <string>

ConversationReplyElement::ConversationReplyElement(ScriptTableAccessor& table) : UIElement(table)
{
    m_normalColor = table.GetVector4("normalColor", m_normalColor, true);
    m_selectedColor = table.GetVector4("selectedColor", m_selectedColor, true);
    SetFocusable(true);
}

ConversationReplyElement::~ConversationReplyElement() {}

void ConversationReplyElement::Initialise(UIElement* parent, UIPage* page)
{
    UIElement::Initialise(parent, page);
    m_conversationPage = dynamic_cast<ConversationPage*>(page);
    // On any other page the cast gives null. The mouse handlers test for that, so just the base
    // class handling is left.
    if (!m_conversationPage)
        LogError(L"ConversationReplyElement should not be used outside of the crafting page");
    m_icon = FindElementT<UIImage>(L"RepyCircleIcon", true);
    m_textLabel = FindElementT<UILabel>(L"RecipeTextLabel", true);
    Show(false);
}

void ConversationReplyElement::Show(bool selected)
{
    // Stored before the children are tested, so the mouse handlers still work when the icon or
    // label is absent.
    m_selected = selected ? 1 : 0;
    if (m_icon)
        m_icon->SetTexture(selected ? OnTexture : OffTexture);
    if (m_textLabel && m_textLabel->GetTextObject())
        m_textLabel->GetTextObject()->SetColor(selected ? m_selectedColor : m_normalColor);
}

void ConversationReplyElement::OnMouseReleased(const Vector3& point)
{
    if (m_selected && m_conversationPage)
    {
        Vector<std::string> params;
        params.push_back(std::to_string(m_replyIndex));
        m_conversationPage->HandleAction("OnReply", params);
    }
    UIElement::OnMouseReleased(point);
}

void ConversationReplyElement::OnMouseOver(const Vector3& point)
{
    if (!m_selected && m_conversationPage)
        m_conversationPage->SelectReply(m_replyIndex);
    UIElement::OnMouseOver(point);
}

void ConversationReplyElement::OnMouseLeave(const Vector3& point)
{
    if (m_selected && m_conversationPage)
        m_conversationPage->SelectReply(-1);
    UIElement::OnMouseLeave(point);
}

void ConversationReplyElement::SendAction(const std::string& action, const Vector<std::string>& params)
{
    if (action != "setSelected")
    {
        if (GetParent())
            GetParent()->SendAction(action, params);
        else if (GetPage())
            GetPage()->HandleAction(action, params);
        return;
    }
    // No parameter reads as -1, which dims a lit reply whose index is 0 or more. With "2", reply 2
    // lights and a lit reply 1 goes dim; a reply already in the right state is not redrawn.
    const int32_t index = params.empty() ? -1 : std::atoi(params[0].c_str());
    if (m_selected && index != m_replyIndex)
        Show(false);
    else if (!m_selected && index == m_replyIndex)
        Show(true);
}
