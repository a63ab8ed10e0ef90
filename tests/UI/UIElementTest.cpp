// World matrices of code-built elements (no page, no window): whatever order moves, turns,
// scalings and new parents come in, each element's world matrix is exactly the product of
// its parent's world matrix and its own local matrix, as a tree built afresh would have it.

#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "UI/UIElement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace
{
Matrix44 ExpectedWorld(const UIElement& element)
{
    Matrix44 local;
    local.SetScaleRotationTranslation(Vector3(element.GetLocalScale().x, element.GetLocalScale().y, 1.0f),
                                      element.GetLocalPosition(), Vector3(0.0f, 0.0f, 1.0f), element.GetRotation());
    if (!element.GetParent())
        return local;
    Matrix44 world = ExpectedWorld(*element.GetParent());
    Matrix44::Multiply(world, local);
    return world;
}
} // namespace

TEST(UIElementTest, WorldMatricesFollowEveryChangeExactly)
{
    UIElement* root = ENGINE_NEW UIElement();
    UIElement* side = ENGINE_NEW UIElement();
    UIElement* child = ENGINE_NEW UIElement();
    UIElement* leaf = ENGINE_NEW UIElement();
    ASSERT_TRUE(root && side && child && leaf);
    root->AddChild(child);
    child->AddChild(leaf);
    child->SetLocalScale(Vector2(0.75f, 1.3f));
    child->SetRotation(0.3f);
    leaf->SetLocalPosition(Vector3(12.1f, -3.7f, 0.5f));
    side->SetLocalScale(Vector2(2.5f, 0.4f));

    // Fractional places, so that a world matrix moved by differences rather than computed
    // would drift, and a turn or scale kept from before would show.
    const struct
    {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"root moved", [&] { root->SetLocalPosition(Vector3(100.3f, 20.7f, 0.0f)); }},
        {"root moved back and forth", [&] {
             for (int i = 0; i < 50; ++i)
                 root->SetLocalPosition(Vector3(0.1f * static_cast<float>(i % 7), 20.7f - 0.3f * i, 0.0f));
         }},
        {"child moved", [&] { child->SetLocalPosition(Vector3(-4.9f, 8.2f, 1.0f)); }},
        {"root scaled", [&] { root->SetLocalScale(Vector2(1.7f, 1.7f)); }},
        {"root moved after its scaling", [&] { root->SetLocalPosition(Vector3(-33.3f, 5.1f, 0.0f)); }},
        {"child turned", [&] { child->SetRotation(-1.1f); }},
        {"root moved after the turn", [&] { root->SetLocalPosition(Vector3(7.7f, -9.9f, 0.0f)); }},
        {"leaf under a scaled parent", [&] { side->AddChild(leaf); }},
        {"new parent moved", [&] { side->SetLocalPosition(Vector3(3.3f, 4.4f, 0.0f)); }},
        {"old parent moved", [&] { root->SetLocalPosition(Vector3(1.5f, 2.5f, 0.0f)); }},
        {"leaf back, then moved", [&] {
             child->AddChild(leaf);
             leaf->SetLocalPosition(Vector3(0.9f, 0.8f, 0.0f));
         }},
        {"leaf set by world position", [&] { leaf->SetWorldPosition(Vector3(50.0f, -25.0f, 0.0f)); }},
    };
    const UIElement* elements[] = {root, side, child, leaf};
    for (const auto& step : steps)
    {
        step.change();
        for (const UIElement* element : elements)
        {
            const Matrix44 expected = ExpectedWorld(*element);
            for (int i = 0; i < 16; ++i)
                ASSERT_EQ(expected.m[i], element->GetWorldMatrix().m[i]) << step.what << ", entry " << i;
        }
    }
    delete root;
    delete side;
}
