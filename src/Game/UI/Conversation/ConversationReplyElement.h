#pragma once
// One reply of the conversation page: a circle icon and the reply's text, lit while the
// mouse is over it. Releasing the mouse on a lit reply sends the page "OnReply" with the
// reply's index. Made by the page from its dynamic element "ReplyElement".
//
// Keys: "normalColor" and "selectedColor" (the text's colour, dim and lit). Children:
// "RepyCircleIcon" (UIImage) and "RecipeTextLabel" (UILabel).

#include "Core/Math/Vector4.h"
#include "UI/UIElement.h"

#include <cstdint>

class ConversationPage;
class UIImage;
class UILabel;

class ConversationReplyElement : public UIElement
{
public:
    static constexpr const wchar_t* OffTexture = L"../Data/Textures/UI/ConversationPage/Convo_off_state.dds";
    static constexpr const wchar_t* OnTexture = L"../Data/Textures/UI/ConversationPage/Convo_on_state.dds";

    explicit ConversationReplyElement(ScriptTableAccessor& table);
    ~ConversationReplyElement() override;

    // The page must be a conversation page (reported otherwise).
    void Initialise(UIElement* parent, UIPage* page) override;
    void OnMouseReleased(const Vector3& point) override;
    void OnMouseOver(const Vector3& point) override;
    void OnMouseLeave(const Vector3& point) override;
    // "setSelected" with a reply index: lit when it is this reply's, dim otherwise. Other
    // actions go up to the parent, or to the page.
    void SendAction(const std::string& action, const Vector<std::string>& params) override;

    void SetReplyIndex(int32_t index) { m_replyIndex = index; }
    int32_t GetReplyIndex() const { return m_replyIndex; }
    bool IsSelected() const { return m_selected != 0; }
    UILabel* GetTextLabel() const { return m_textLabel; }
    UIImage* GetIcon() const { return m_icon; }

private:
    void Show(bool selected);

    ConversationPage* m_conversationPage = nullptr;
    int32_t m_selected = 0;
    int32_t m_replyIndex = -1;
    UIImage* m_icon = nullptr;
    UILabel* m_textLabel = nullptr;
    Vector4 m_normalColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_selectedColor = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
};
