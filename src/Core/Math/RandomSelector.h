#pragma once
// A weighted random choice among values, drawn from the program's generator.
//
//   RandomSelector<std::wstring> loot;
//   loot.AddSelection(L"Sword", 1.0f);
//   loot.AddSelection(L"Shield", 3.0f);
//   loot.UpdateProbabilities();          // once, after the last AddSelection
//   std::wstring pick = loot.Select();
//
// An entry whose weight is 0 or less is never chosen. Until UpdateProbabilities runs,
// every entry's cumulative probability is 1, so Select returns the first entry.

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/STL/STLTypes.h"

template <typename T>
class RandomSelector
{
public:
    struct Selection
    {
        T value;
        float weight;
        // Running share of the total weight up to and including this entry; -1 for an
        // entry that can never be chosen.
        float cumulativeProbability;
    };

    void AddSelection(const T& value, float weight) { m_selections.push_back(Selection{value, weight, 1.0f}); }

    void UpdateProbabilities()
    {
        float sum = 0.0f;
        for (const Selection& selection : m_selections)
        {
            if (selection.weight > 0.0f)
                sum += selection.weight;
        }

        float running = 0.0f;
        Selection* lastChosen = nullptr;
        for (Selection& selection : m_selections)
        {
            if (selection.weight > 0.0f && sum > 0.0f)
            {
                running += selection.weight / sum;
                selection.cumulativeProbability = running;
                lastChosen = &selection;
            }
            else
            {
                selection.cumulativeProbability = -1.0f;
            }
        }
        // Rounding can leave the running total a hair below 1, and the top draw would then
        // fall through to the last entry even when that entry has no weight.
        if (lastChosen)
            lastChosen->cumulativeProbability = 1.0f;
    }

    // A copy of the chosen value; T() after a report when there is nothing to choose from.
    T Select() const
    {
        if (m_selections.empty())
        {
            ASSERT(false, L"\nNo selections to choose");
            return T();
        }
        const float draw = static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
        for (const Selection& selection : m_selections)
        {
            if (selection.cumulativeProbability >= draw)
                return selection.value;
        }
        return m_selections.back().value;
    }

    // Removes the entry at index: the last entry takes its place. The probabilities must
    // be updated again afterwards. An index outside the list does nothing.
    void RemoveSelection(int index)
    {
        if (index < 0 || index >= static_cast<int>(m_selections.size()))
            return;
        m_selections[static_cast<size_t>(index)] = m_selections.back();
        m_selections.pop_back();
    }

    int GetNumSelections() const { return static_cast<int>(m_selections.size()); }
    const Vector<Selection>& GetSelections() const { return m_selections; }

private:
    Vector<Selection> m_selections;
};
