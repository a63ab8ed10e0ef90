// The XML reader finds its files through the pack-aware file handle: loose on disk and
// inside a pack built by the pack tool.

#include "../IO/DataFolderFixture.h"
#include "Core/XML/XMLNode.h"
#include "Core/XML/XMLReader.h"

class XMLReaderPackTest : public BothWaysTest
{
};

TEST_P(XMLReaderPackTest, LoadsAnAnimationFileFromWhereverTheDataLives)
{
    AddDataFile("Animations/Walk.xml", "<Animation name=\"walk\"><Frame time=\"0.5\"/><Frame time=\"1\"/></Animation>");
    AddDataFile("Animations/Other.xml", "<Other/>");
    LoadData();

    XMLNode* root = XMLReader::Load(L"../Data/Animations/Walk.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), L"Animation");
    EXPECT_EQ(root->CountChildren(L"Frame"), 2);
    EXPECT_EQ(root->GetChild(L"Frame", 1, true)->GetAttributeFloat(L"time", 0.0f), 1.0f);
    root->RemoveReference();

    if (InPack())
    {
        // Pack lookups ignore case and the kind of slash; the read stops at the file's end.
        root = XMLReader::Load(L"..\\DATA\\animations\\walk.XML");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->CountChildren(L"frame"), 2);
        root->RemoveReference();
    }
    EXPECT_TRUE(ErrorLogEntries().empty());

    EXPECT_EQ(XMLReader::Load(L"../Data/Animations/Missing.xml"), nullptr);
    EXPECT_TRUE(ErrorLogHas("Could not open file"));
}

INSTANTIATE_TEST_SUITE_P(BothWays, XMLReaderPackTest, ::testing::Bool(), BothWaysName);
