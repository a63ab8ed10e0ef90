// The XML reader: a document becomes a tree of XMLNode with its lookups; broken documents
// give what could be read and never crash.

#include "Core/XML/XMLNode.h"
#include "Core/XML/XMLReader.h"
#include "TestSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The size comes from the string itself, so zero bytes inside the text would not cut it short. The
// result is null when no root element could be read. Otherwise the caller holds one reference to
// the root and has to give it back with RemoveReference.
XMLNode* Parse(const std::string& text)
{
    return XMLReader::LoadFromMemory(text.data(), static_cast<int32_t>(text.size()), L"test.xml");
}

// A compact picture of a tree: name[attr=value,...]{text}(children...)
std::wstring Describe(const XMLNode* node)
{
    std::wstring out = node->GetName();
    if (!node->GetAttributes().empty())
    {
        out += L"[";
        bool first = true;
        // The order is the container's, not the document's: name="walk" fps="12.5" is written as
        // [fps=12.5,name=walk]. Expected strings have to list attributes sorted by name.
        for (const auto& attribute : node->GetAttributes())
        {
            out += (first ? L"" : L",") + attribute.first + L"=" + attribute.second;
            first = false;
        }
        out += L"]";
    }
    // An element without text gets no braces at all, so <t></t> is just t.
    if (node->HasText())
        out += L"{" + node->GetInnerText() + L"}";
    if (!node->GetChildren().empty())
    {
        out += L"(";
        // Children keep document order and are described by recursion, so the calls go as deep as
        // the tree does.
        for (size_t i = 0; i < node->GetChildren().size(); ++i)
            out += (i ? L" " : L"") + Describe(node->GetChildren()[i]);
        out += L")";
    }
    return out;
}

// Releases the tree before returning, so callers have nothing to clean up. The "<null>" answer
// cannot be mistaken for a real tree, because an element name cannot start with '<'.
std::wstring ParseAndDescribe(const std::string& text)
{
    XMLNode* root = Parse(text);
    if (!root)
        return L"<null>";
    std::wstring out = Describe(root);
    root->RemoveReference();
    return out;
}

class XMLReaderTest : public AppDataTest
{
};
} // namespace

TEST_F(XMLReaderTest, ADocumentBecomesATreeOfElementsAttributesAndText)
{
    // The declaration, the comment, the processing instruction and the CDATA section leave no
    // trace in the expected tree, while &amp; turns into a plain &. Namespace prefixes are not
    // resolved: ns:Tag stays one name and xmlns:ns is listed like an ordinary attribute.
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- an animation -->\n"
        "<Animation name=\"walk\" fps=\"12.5\">\n"
        "  <Frame index=\"0\"><Bone id=\"arm\" angle=\"-1.5\"/></Frame>\n"
        "  <?tool ignored?>\n"
        "  <Frame index=\"1\">text &amp; more<![CDATA[not kept]]></Frame>\n"
        "  <Note>  spaced  </Note>\n"
        "  <ns:Tag xmlns:ns=\"urn:x\" ns:k=\"v\"/>\n"
        "</Animation>\n";
    XMLNode* root = Parse(document);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Describe(root), L"Animation[fps=12.5,name=walk]("
                              L"Frame[index=0](Bone[angle=-1.5,id=arm]) "
                              L"Frame[index=1]{text & more} "
                              L"Note{  spaced  } "
                              L"ns:Tag[ns:k=v,xmlns:ns=urn:x])");
    EXPECT_FALSE(root->HasText()); // white space between elements is not text

    // Lookups by name ignore case. The index of GetChild counts only the matching children from
    // zero, so index 1 is the second Frame.
    EXPECT_EQ(root->CountChildren(L"frame"), 2);
    XMLNode* second = root->GetChild(L"FRAME", 1, true);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetAttribute(L"INDEX"), L"1");
    // 12.5 and -1.5 have exact float values, so plain equality is enough here.
    EXPECT_EQ(root->GetAttributeFloat(L"fps", 0.0f), 12.5f);
    EXPECT_EQ(root->GetChild(L"Frame", 0, true)->GetChild(L"bone", 0, true)->GetAttributeFloat(L"Angle", 0.0f), -1.5f);
    // This Frame was fetched through GetChild just above and still counts one reference. Lookups
    // therefore add none, and their results must not be released by the caller or used once the
    // root is gone.
    EXPECT_EQ(root->GetChildren()[0]->GetReferenceCount(), 1); // the tree holds the only reference
    root->RemoveReference();
    EXPECT_TRUE(ErrorLogEntries().empty());
}

TEST_F(XMLReaderTest, TreeShapesOfSmallDocuments)
{
    struct Case
    {
        const char* document;
        const wchar_t* tree;
    };
    const Case cases[] = {
        // An empty root with attributes.
        {"<Root a=\"1\" b=\"two\"/>", L"Root[a=1,b=two]"},
        // Both x and X are kept; upper case sorts first.
        {"<e x=\"lower\" X=\"upper\"/>", L"e[X=upper,x=lower]"},
        // Text split by a comment keeps its last piece.
        {"<t>first<!-- c -->second</t>", L"t{second}"},
        {"<t></t>", L"t"},
        {"<a><b/><c>1</c><b/></a>", L"a(b c{1} b)"},
        // Non-ASCII text from UTF-8.
        {"<n v=\"caf\xC3\xA9\">\xE2\x82\xAC</n>", L"n[v=caf\u00e9]{\u20ac}"},
        // UTF-16LE with a byte-order mark.
        {"\xFF\xFE<\0u\0 \0k\0=\0\"\0\xE9\0\"\0/\0>\0", L"u[k=\u00e9]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        // strlen works only for the byte-oriented cases. In the UTF-16 text it would stop at the
        // zero after '<' and give 3. The real length is 2 bytes of mark plus 10 characters of 2
        // bytes, which makes 22.
        size_t length = std::strlen(c.document);
        if (c.document[0] == '\xFF')
            length = 22;
        // Called directly instead of through Parse, because turning the literal into a std::string
        // would also end it at the first zero byte.
        XMLNode* root = XMLReader::LoadFromMemory(c.document, static_cast<int32_t>(length), L"case.xml");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Describe(root), c.tree);
        root->RemoveReference();
    }
}

TEST_F(XMLReaderTest, BrokenDocumentsGiveWhatWasReadBeforeTheFault)
{
    struct Case
    {
        const char* document;
        const wchar_t* tree;
    };
    // An element counts once its start tag is complete: <b> survives without its end tag, though
    // its unfinished text is lost, while <c x=> never enters the tree. Content after the root's
    // end tag, such as a second root, is dropped and the first root stays.
    const Case cases[] = {
        {"", L"<null>"},
        {"just text", L"<null>"},
        {"<!-- only a comment -->", L"<null>"},
        {"<a><b>text", L"a(b)"},
        {"<a><b></a>", L"a(b)"},
        {"<a><b/><c x=></c></a>", L"a(b)"},
        {"<a><x/></a><b/>", L"a(x)"},
        {"<a>\x01\x02</a>", L"a"},
        // Document type declarations are refused, so no entity can expand.
        {"<!DOCTYPE a [<!ENTITY e \"x\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;\">]><a v=\"&f;\">&f;</a>", L"<null>"},
        // An undeclared entity stops the document.
        {"<a><b/>&nope;<c/></a>", L"a(b)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(ParseAndDescribe(c.document), c.tree);
    }
    // Nothing before the root is no root, and says nothing.
    EXPECT_TRUE(ErrorLogEntries().empty());

    // A fault far into a long document keeps every element before it.
    std::string longDocument = "<list>";
    for (int i = 0; i < 1000; ++i)
        longDocument += "<item i=\"" + std::to_string(i) + "\">text " + std::to_string(i) + "</item>\n";
    // The quote is never closed, so this last item never becomes an element and the count stays at
    // the 1000 items with indices 0 to 999.
    longDocument += "<item i=\"broken></list>";
    XMLNode* list = Parse(longDocument);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->CountChildren(L"item"), 1000);
    EXPECT_EQ(list->GetChild(L"item", 999, true)->GetInnerText(), L"text 999");
    list->RemoveReference();

    // Far deeper nesting than any real file stops at the parser's depth limit.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<d>";
    // Only the existence of a root and its release are checked, not the depth that was reached.
    XMLNode* root = Parse(deep);
    ASSERT_NE(root, nullptr);
    root->RemoveReference();
}

TEST_F(XMLReaderTest, GetChildPastTheLastMatchIsNullAndReportsOnlyWhenRequired)
{
    XMLNode* root = Parse("<r><Item/><item/><other/></r>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->CountChildren(L"ITEM"), 2);
    EXPECT_NE(root->GetChild(L"item", 1, true), nullptr);
    // Two matches make 0 and 1 the valid indices, so 2 is the first one past the end. The last
    // argument decides only whether the miss is logged; the result is null either way.
    EXPECT_EQ(root->GetChild(L"item", 2, false), nullptr);
    // Has to come before the required lookup, which puts an entry in the log.
    EXPECT_TRUE(ErrorLogEntries().empty());
    EXPECT_EQ(root->GetChild(L"item", 2, true), nullptr);
    EXPECT_TRUE(ErrorLogHas("Could not find child node item (index count 2)"));
    EXPECT_EQ(root->GetChild(L"missing", 0, false), nullptr);
    root->RemoveReference();
}

TEST_F(XMLReaderTest, GetAttributeFloatFallsBackOnAbsentOrOutOfRangeNumbers)
{
    XMLNode* root = Parse("<v a=\"1.5\" b=\"abc\" c=\"1e999\" d=\"-1e999\" e=\"1e300\" f=\" 2.5e1x\"/>");
    ASSERT_NE(root, nullptr);
    struct Case
    {
        const wchar_t* name;
        float expected;
    };
    // The default of 7 tells a fallback from a parsed value. Text without a number reads as 0, not
    // as the default. 1e300 would fit a double but not a float, so it falls back like 1e999. In "
    // 2.5e1x" the leading space is skipped and reading stops at the x, giving 25.
    const Case cases[] = {
        {L"a", 1.5f}, {L"b", 0.0f}, {L"c", 7.0f}, {L"d", 7.0f}, {L"e", 7.0f}, {L"f", 25.0f}, {L"missing", 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(root->GetAttributeFloat(c.name, 7.0f), c.expected) << c.name;
    root->RemoveReference();
}

TEST_F(XMLReaderTest, AddAttributeReportsADuplicateAndKeepsTheNewValue)
{
    // XML forbids repeating an attribute name within one element, so a well-formed document cannot
    // bring this case and the node is built directly.
    XMLNode* node = new (0u, 0u) XMLNode(L"n");
    ASSERT_NE(node, nullptr);
    node->AddAttribute(L"k", L"old");
    node->AddAttribute(L"k", L"new");
    EXPECT_STREQ(node->GetAttribute(L"k"), L"new");
    EXPECT_TRUE(ErrorLogHas("Already found an attribute named k"));
    node->RemoveReference();
}

TEST_F(XMLReaderTest, LoadReadsAFileAndLogsAMissingOne)
{
    const std::string folder = TestSupport::MakeTempFolder();
    TestSupport::WriteFileBytes(folder + "/anim.xml", "<Model><Segment name=\"head\"/></Model>");
    // Widens the path one char at a time, which gives the right name only for plain ASCII paths.
    const std::wstring path(folder.begin(), folder.end());
    XMLNode* root = XMLReader::Load((path + L"/anim.xml").c_str());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Describe(root), L"Model(Segment[name=head])");
    root->RemoveReference();

    EXPECT_EQ(XMLReader::Load((path + L"/missing.xml").c_str()), nullptr);
    EXPECT_TRUE(ErrorLogHas("Could not open file"));
    TestSupport::RemoveTree(folder);
}
