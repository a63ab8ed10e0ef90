#pragma once
// Pages for the inventory widgets' tests, built from Lua text in the UI test window (the
// game's element classes registered), and items made without a catalogue.

#include "../../../UI/UITestFixture.h"

#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/TextJustify.h"

#include <string>

class InventoryUITest : public UITest
{
protected:
    // A page from Lua text, owning the script space the text ran in (its dynamic elements
    // come from there), as the UI manager builds a page from its file; null when it fails.
    UIPage* BuildPage(const std::string& text)
    {
        ScriptSpace* space = ENGINE_NEW ScriptSpace();
        if (!space)
            return nullptr;
        // As the UI manager prepares a page file's space.
        space->ExportEnum("TextJustify", &GetTextJustifyName, 1, 7);
        EXPECT_EQ(0, space->RunString(text.c_str())) << text;
        UIPage* page = nullptr;
        {
            ScriptTableAccessor globals;
            globals.InitFromGlobals(*space);
            page = CreateFromBlueprint(ui->GetPageClasses(), globals);
        }
        if (page)
            page->SetScriptSpace(space);
        else
            delete space;
        return page;
    }

    // An item of that display name, stack limit and count, outside any inventory.
    static InventoryItem* MakeItem(const wchar_t* name, int32_t maxStack, int32_t count,
                                   const wchar_t* description = L"")
    {
        InventorySetupInfo setup;
        setup.name = name;
        setup.itemDisplayName = name;
        setup.itemDescription = description;
        setup.maxStackAmount = maxStack;
        setup.inventoryIconFile = L"../Data/Materials/Textures/Icons/Icon_medkit.tga";
        InventoryItem* item = ENGINE_NEW InventoryItem(name, setup);
        if (item)
            item->SetCount(count);
        return item;
    }
};
