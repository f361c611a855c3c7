#include "Public/CGenericDS.h"
#include "Public/CTextCodec.h"
#include "Public/CXMLManager.h"

#include "UiTestSupport.h"

#include <QDomDocument>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

using ZelvioTest::AppDirTest;
using ZelvioTest::ReadFile;
using ZelvioTest::WriteFile;

namespace {

class Xml : public AppDirTest {
protected:
    // The root of a document loaded from text.
    CGenericDS Load(const std::string& text)
    {
        WriteFile(m_dir.Path() / "doc.xml", text);
        CGenericDS root;
        EXPECT_TRUE(root.LoadXML(AppFile("doc.xml")));
        return root;
    }
};

}  // namespace

TEST_F(Xml, ValuesOfEachTypeWithAndWithoutText)
{
    CGenericDS root = Load("<r><mixed><x/>5</mixed><empty/><word>abc</word><real>2.5</real><flag>3</flag></r>");
    int number = 0;
    EXPECT_TRUE(root.GetChildByName("mixed").GetValue(number));  // the element child before the text is skipped
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(root.GetChildByName("word").GetValue(number));
    EXPECT_EQ(number, 0);

    CGenericDS empty = root.GetChildByName("empty");
    double real = 0;
    std::string text = "unchanged";
    unsigned long unsignedNumber = 0;
    bool flag = true;
    EXPECT_FALSE(empty.GetValue(number));
    EXPECT_EQ(number, -1);
    EXPECT_FALSE(empty.GetValue(real));
    EXPECT_EQ(real, -1.0);
    EXPECT_FALSE(empty.GetValue(text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(empty.GetValue(unsignedNumber));
    EXPECT_EQ(unsignedNumber, ~0ul);
    EXPECT_FALSE(empty.GetValue(flag));
    EXPECT_FALSE(flag);

    EXPECT_TRUE(root.GetChildByName("real").GetValue(real));
    EXPECT_EQ(real, 2.5);
    EXPECT_TRUE(root.GetChildByName("flag").GetValue(flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(CGenericDS().GetValue(number));  // a null handle
}

TEST_F(Xml, ChildrenCountOnlyElementsAndNamesSearchInDocumentOrder)
{
    CGenericDS root = Load("<r>text<!--c--><a><deep>1</deep></a><b/><deep>2</deep></r>");
    EXPECT_EQ(root.GetName(), "r");
    EXPECT_EQ(root.GetNumberOfChildren(), 3);
    EXPECT_EQ(root.GetChild(0).GetName(), "a");
    EXPECT_EQ(root.GetChild(2).GetName(), "deep");
    EXPECT_TRUE(root.GetChild(-1).IsNull());
    EXPECT_TRUE(root.GetChild(3).IsNull());
    std::vector<std::string> names;
    for (const CGenericDS& child : root.GetChildren())
        names.push_back(child.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "deep"}));
    EXPECT_TRUE(CGenericDS().GetChildren().empty());
    // The grandchild comes first in document order.
    int value = 0;
    root.GetChildByName("deep").GetValue(value);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(root.GetChildByName("none").IsNull());
    EXPECT_EQ(CGenericDS().GetNumberOfChildren(), 0);
    EXPECT_EQ(CGenericDS().GetName(), "");
    EXPECT_TRUE(CGenericDS().CreateChild("x").IsNull());
}

TEST_F(Xml, AttributesKeepThePresetWhenAbsentOrEmpty)
{
    CGenericDS root = Load("<r n=\"12\" e=\"\" s=\"abc\" x=\"1.5\"/>");
    int number = 7;
    EXPECT_TRUE(root.GetAttribute("n", number));
    EXPECT_EQ(number, 12);
    number = 7;
    EXPECT_FALSE(root.GetAttribute("e", number));
    EXPECT_FALSE(root.GetAttribute("missing", number));
    EXPECT_EQ(number, 7);
    double real = 9;
    EXPECT_TRUE(root.GetAttribute("x", real));
    EXPECT_EQ(real, 1.5);
    std::string text = "preset";
    EXPECT_TRUE(root.GetAttribute("s", text));
    EXPECT_EQ(text, "abc");
    EXPECT_FALSE(root.GetAttribute("missing", text));
    EXPECT_EQ(text, "");
    text = "preset";
    EXPECT_FALSE(CGenericDS().GetAttribute("s", text));
    EXPECT_EQ(text, "preset");
}

TEST_F(Xml, AnEmptyRootIsSavedAsDeclarationAndRootInGb2312)
{
    CGenericDS root;
    ASSERT_TRUE(root.CreateASRoot("Views"));
    root.SaveXML(AppFile("out.xml"));
    EXPECT_EQ(ReadFile(m_dir.Path() / "out.xml"), "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Views/>\n");
    EXPECT_FALSE(CXMLManager::m_sInstance.SaveXML(AppFile("no/such/folder/out.xml")));
}

TEST_F(Xml, Gb2312FileRoundTripsChineseTextAndKeepsWhatTheCodePageLacks)
{
    const QString chinese = QString::fromUtf8("通道一 前门");
    const QString outside = QString::fromUtf8("Caf\u00e9 \u2603 \U0001F600");  // é is in GB2312, the others not
    CGenericDS root;
    root.CreateASRoot("Views");
    root.CreateChild("Name").SetValue(chinese.toStdString());
    CGenericDS other = root.CreateChild("Other");
    other.SetValue(outside.toStdString());
    other.SetAttribute("title", chinese);
    root.SaveXML(AppFile("cn.xml"));

    const std::string bytes = ReadFile(m_dir.Path() / "cn.xml");
    const QByteArray encoded = qZelvio::CTextCodec::ForName("GB2312")->FromUnicode(chinese);
    EXPECT_NE(bytes.find(encoded.toStdString()), std::string::npos) << "written as GB2312 bytes";
    EXPECT_EQ(bytes.find(chinese.toStdString()), std::string::npos) << "not as UTF-8";

    CGenericDS loaded;
    ASSERT_TRUE(loaded.LoadXML(AppFile("cn.xml")));
    std::string text;
    loaded.GetChildByName("Name").GetValue(text);
    EXPECT_EQ(QString::fromStdString(text), chinese);
    loaded.GetChildByName("Other").GetValue(text);
    EXPECT_EQ(QString::fromStdString(text), outside);
    EXPECT_EQ(loaded.GetChildByName("Other").Element().attribute("title"), chinese);
}

TEST_F(Xml, ALoadedFileIsSavedInTheEncodingItDeclares)
{
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\u901a\u9053</r>\n";
    CGenericDS root = Load(utf8);
    root.SaveXML(AppFile("again.xml"));
    // The parser keeps the declaration with single quotes.
    EXPECT_EQ(ReadFile(m_dir.Path() / "again.xml"), "<?xml version='1.0' encoding='UTF-8'?>\n<r>\u901a\u9053</r>\n");

    // Without a declaration the file is written in GB2312.
    root = Load("<r>\u901a\u9053</r>");
    root.SaveXML(AppFile("plain.xml"));
    EXPECT_EQ(QByteArray::fromStdString(ReadFile(m_dir.Path() / "plain.xml")),
              "<r>" + qZelvio::CTextCodec::ForName("GB2312")->FromUnicode(QString::fromUtf8("\u901a\u9053")) + "</r>\n");
}

TEST_F(Xml, FailedLoadsLeaveTheHandleAndHeldHandlesStayUsable)
{
    CGenericDS first = Load("<first><a>1</a></first>");
    CGenericDS held = first.GetChild(0);

    WriteFile(m_dir.Path() / "bad.xml", "<r><a></r>");
    CGenericDS handle = first;
    EXPECT_FALSE(handle.LoadXML(AppFile("bad.xml")));
    EXPECT_FALSE(handle.LoadXML(AppFile("missing.xml")));
    EXPECT_EQ(handle.GetName(), "first");

    Load("<second/>");
    int value = 0;
    EXPECT_TRUE(held.GetValue(value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(held.SetValue("2"));
    held.GetValue(value);
    EXPECT_EQ(value, 2);
}

TEST_F(Xml, OnlyRegularFilesOfOurOwnShapeAreReadOrWritten)
{
    CGenericDS root;
    ASSERT_EQ(mkfifo(m_dir.File("pipe.xml").c_str(), 0600), 0);
    EXPECT_FALSE(root.LoadXML(AppFile("pipe.xml")));
    std::filesystem::create_directory(m_dir.Path() / "folder.xml");
    EXPECT_FALSE(root.LoadXML(AppFile("folder.xml")));
    root.CreateASRoot("r");
    EXPECT_FALSE(CXMLManager::m_sInstance.SaveXML(AppFile("pipe.xml")));
    EXPECT_TRUE(CXMLManager::m_sInstance.SaveXML(AppFile("plain.xml")));

    // Nested far deeper than any file of the client: refused, not followed.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100000; ++i)
        deep += "</a>";
    WriteFile(m_dir.Path() / "deep.xml", deep);
    EXPECT_FALSE(root.LoadXML(AppFile("deep.xml")));
}
