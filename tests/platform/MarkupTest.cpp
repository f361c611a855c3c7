/*
 * Checks the XML reader's cursor: a search moves forward among the children of one element, and
 * IntoElem and OutOfElem change the level. Further tests cover damaged text, loading from a file,
 * and the raw markup inside an element.
 */
#include <markup/CMarkup.h>

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(Markup, WalksForwardThroughSiblingsAndLevels)
{
    CMarkup doc("<Root a='1'><A>one</A><B><C>three</C></B><A>again</A></Root>");
    EXPECT_FALSE(doc.IntoElem());  // no current element yet
    ASSERT_TRUE(doc.FindElem("Root"));
    EXPECT_EQ(doc.GetAttrib("a"), "1");
    EXPECT_EQ(doc.GetAttrib("missing"), "");
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("B"));
    EXPECT_EQ(doc.GetData(), "");  // it has child elements
    EXPECT_EQ(doc.GetElemContent(), "<C>three</C>");
    EXPECT_FALSE(doc.FindElem("Missing"));
    EXPECT_EQ(doc.GetTagName(), "B");  // a failed search keeps the position
    ASSERT_TRUE(doc.FindElem("A"));
    EXPECT_EQ(doc.GetData(), "again");  // the first A stood before B
    // B lies behind the current A, and a search does not start over.
    EXPECT_FALSE(doc.FindElem("B"));
    ASSERT_TRUE(doc.OutOfElem());
    EXPECT_EQ(doc.GetTagName(), "Root");
    // Root has no parent to go out to.
    EXPECT_FALSE(doc.OutOfElem());
}

TEST(Markup, MalformedTextKeepsWhatCouldBeRead)
{
    CMarkup doc;
    EXPECT_FALSE(doc.SetDoc("<Root><A>1</A><B>"));
    ASSERT_TRUE(doc.FindElem("Root"));
    doc.IntoElem();
    ASSERT_TRUE(doc.FindElem("A"));
    EXPECT_EQ(doc.GetData(), "1");
}

TEST(Markup, LoadsAFileAndAnEmptyDocumentForAMissingOne)
{
    ZelvioTest::TempDir dir;
    ZelvioTest::WriteFile(dir.Path() / "m.xml", "<?xml version='1.0'?><M><V>&lt;x&gt;</V></M>");
    CMarkup doc;
    ASSERT_TRUE(doc.Load(dir.File("m.xml")));
    ASSERT_TRUE(doc.FindElem("M"));
    doc.IntoElem();
    // Without a name the next element is taken, whatever it is called.
    ASSERT_TRUE(doc.FindElem());
    // Data comes with its entities decoded, unlike the inner markup tested below.
    EXPECT_EQ(doc.x_GetData(), "<x>");
    EXPECT_FALSE(doc.Load(dir.File("none.xml")));
    // The failed load has dropped the document read before.
    EXPECT_FALSE(doc.FindElem());
}

TEST(Markup, InnerMarkupIsTheSourceTextUnchanged)
{
    // A closing tag within a comment, a CDATA section or a processing instruction does not end the
    // element, nor does ">" inside an attribute value. An inner element of the same name has to be
    // closed first.
    const std::pair<const char*, const char*> cases[] = {
        { "<R><E a='1'>x &amp; <b c=\"2\" >y</b>&#65;</E></R>", "x &amp; <b c=\"2\" >y</b>&#65;" },
        { "<R><E>\n  <!-- </E> -->\n  <![CDATA[</E>]]><?pi </E>?></E></R>", "\n  <!-- </E> -->\n  <![CDATA[</E>]]><?pi </E>?>" },
        { "<R><E x='>'><E>in</E></E></R>", "<E>in</E>" },
        { "<R><E/></R>", "" },
        { "<R><E></E></R>", "" },
        { "<R><E>open <F>", "open <F>" },  // not closed: to the end of the text
    };
    for (const auto& [text, content] : cases) {
        CMarkup doc(text);
        ASSERT_TRUE(doc.FindElem("R")) << text;
        doc.IntoElem();
        ASSERT_TRUE(doc.FindElem("E")) << text;
        EXPECT_EQ(doc.x_GetElemContent(), content) << text;
    }
}
