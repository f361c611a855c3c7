/*
 * Checks the free helper functions and the text codecs beneath them against literal results:
 * address and name checks, sizes, fitted windows, shortened paths, screen points, cached pictures
 * and conversions between Unicode and device texts. Yes-or-no checks run through one table runner,
 * so a new case is one more entry. Tests that need files beside the executable or a setup file use
 * a fixture that supplies the folder. The conversion tests build their expected bytes with
 * CTextCodec, so the codec tests at the end support them. One test changes the global default
 * locale and has to put it back.
 */
#include "Public/CTextCodec.h"
#include "Public/GuiHelper.h"

#include "UiTestSupport.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

using ZelvioTest::AppDirTest;
using namespace qZelvio;

namespace {

// One input, written as UTF-8, and the answer expected for it.
struct CheckCase {
    const char* text;
    bool expected;
};

// Runs one check over a table. EXPECT_EQ lets the remaining cases run after a failure, and the
// message names the function and the quoted input, because every failure reports the same source
// line.
void ExpectAll(bool (*check)(const QString&), const char* name, std::initializer_list<CheckCase> cases)
{
    for (const CheckCase& c : cases)
        EXPECT_EQ(check(QString::fromUtf8(c.text)), c.expected) << name << "(\"" << c.text << "\")";
}

}  // namespace

TEST(GuiHelper, Ipv4Checks)
{
    // Leading zeros are allowed, but each part must be plain digits up to 255, without sign or
    // blank, and a last number of 0 is refused. The very long number makes sure that an overflow
    // is not read as a small value.
    ExpectAll(ParseIp4, "ParseIp4",
              {{"192.168.1.10", true}, {"192.168.001.010", true}, {"0.0.0.1", true}, {"255.255.255.255", true},
               {"192.168.1.0", false}, {"192.168.1", false}, {"192.168.1.1.1", false}, {"192.168..1", false},
               {"256.1.1.1", false}, {"1.2.3.-4", false}, {"1.2.3.+4", false}, {" 1.2.3.4", false},
               {"1.2.3.4x", false}, {"a.b.c.d", false}, {"", false}, {"1.2.3.99999999999999999999", false}});
    // Narrower than ParseIp4: the first number may not be 0 or 224, while 223 still passes.
    ExpectAll(IsAvailableIpv4, "IsAvailableIpv4",
              {{"10.0.0.1", true}, {"223.255.255.254", true}, {"224.0.0.1", false}, {"0.1.2.3", false},
               {"10.0.0.0", false}});
    // The first number has to be within 224 to 239. Unlike the checks above, this one accepts a
    // port after a colon and a last number of 0.
    ExpectAll(ParseIpv4Multicast, "ParseIpv4Multicast",
              {{"224.0.0.1", true}, {"239.255.255.250:8080", true}, {"239.255.255.0", true}, {"240.0.0.1", false},
               {"223.0.0.1", false}, {"224.0.0.256", false}, {"224.0.0", false}, {"224..0.0.1", false}});
    // The sort key of an address: each number in three digits; none for
    // what is not an address.
    const std::pair<const char*, const char*> full[] = {
        {"192.168.1.10", "192.168.001.010"}, {"10.001.0.9", "010.001.000.009"}, {"0.0.0.1", "000.000.000.001"},
        {"255.255.255.255", "255.255.255.255"}, {"1.2.3.0000000000004", "001.002.003.004"}, {"10.0.0.0", ""},
        {"1.2.3", ""}, {"1.2.3.4.5", ""}, {"1.2.3.4.", ""}, {".1.2.3", ""}, {"1..2.3", ""}, {"1.2.3.256", ""},
        {"1.2.3.4 ", ""}, {"1.2.3.\u0664", ""}, {"", ""}};
    // Padding makes text order equal number order: unpadded, "10" sorts before "9", while "009"
    // sorts before "010". The value counts, not the digits typed, so thirteen digits worth 4
    // become "004". Digits of other scripts are refused, and a last number of 0 gives an empty
    // key.
    for (const auto& [address, expected] : full)
        EXPECT_EQ(IPToFullString(QString::fromUtf8(address)), QString::fromLatin1(expected)) << address;
}

TEST(GuiHelper, Ipv6Checks)
{
    // An IPv4 tail counts as two of the eight groups: six groups and a tail make 8 and pass, five
    // and a tail make 7 and fail. The tail keeps the rule that its last number is not 0. One "::"
    // may stand for missing groups, and a zone after "%" may be empty.
    ExpectAll(ParseIpv6, "ParseIpv6",
              {{"::1", true}, {"fe80::1%eth0", true}, {"fe80::1%", true}, {"2001:db8::1", true},
               {"2001:0DB8:0:0:0:0:0:1", true}, {"::", true}, {"1::", true}, {"::ffff:10.0.0.1", true},
               {"::ffff:10.0.0.0", false}, {"1:2:3:4:5:6:1.2.3.4", true}, {"1:2:3:4:5:1.2.3.4", false},
               {"1:2:3:4:5:6:7", false}, {"1:2:3:4:5:6:7:8", true}, {"1:2:3:4:5:6:7:8:9", false},
               {"1::2::3", false}, {":::1", false}, {"1:2", false}, {"12345::1", false}, {"g::1", false},
               {"::1.2.3.4:1", false}, {":1:2:3:4:5:6:7", false}, {"1:2:3:4:5:6:7:", false}, {"", false}});
    ExpectAll(IsMulticast, "IsMulticast",
              {{"2001:db8::1", true}, {"ff02::1", true}, {"239.1.1.1", true}, {"10.0.0.1", false},
               {"hello", false}});
    EXPECT_TRUE(ParseIpv6Multicast("2001:db8::1"));
}

TEST(GuiHelper, MasksMacAddressesAndNames)
{
    // The set bits must be without a gap: 253 is 11111101 and fails, 254 is 11111110 and passes.
    // Masks that leave fewer than two host bits are refused, as is "000" in place of "0", although
    // addresses may have leading zeros.
    ExpectAll(IsNetMask, "IsNetMask",
              {{"255.255.255.0", true}, {"255.255.255.252", true}, {"255.255.0.0", true}, {"255.128.0.0", true},
               {"254.0.0.0", true}, {"0.0.0.0", true}, {"255.255.254.0", true}, {"255.0.0.0", true},
               {"255.255.255.254", false}, {"255.255.255.255", false}, {"255.255.0.255", false},
               {"255.255.255.000", false}, {"255.255.255.0 ", false}, {"255.253.0.0", false}});
    // Only colons separate the six pairs, and letters may be in either case. The trailing newline
    // is tested because a pattern ending in "$" can match just before one.
    ExpectAll(ParseMacAddress, "ParseMacAddress",
              {{"00:1a:2B:3c:4D:5e", true}, {"00-1a-2b-3c-4d-5e", false}, {"00:1a:2b:3c:4d", false},
               {"00:1a:2b:3c:4d:5e:6f", false}, {"0g:1a:2b:3c:4d:5e", false}, {"00:1a:2b:3c:4d:5e\n", false}});
    // The refused characters are those Windows bars from file names, and the apostrophe besides.
    // Empty text passes, so a caller that needs a name has to check for that itself.
    ExpectAll(IsInputValid, "IsInputValid",
              {{"Camera (1) [front]", true}, {"通道一", true}, {"", true}, {"it's", false}, {"a/b", false},
               {"a\\b", false}, {"a:b", false}, {"a*", false}, {"a?", false}, {"\"a\"", false}, {"<a>", false},
               {"a|b", false}, {"a.b-c_d", true}});
}

TEST(GuiHelper, SizesDatesAndFittedWindows)
{
    // Holds the current default locale, which the whole process shares. EXPECT_EQ does not leave
    // the test on a failure, so the line that restores it is still reached.
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const unsigned long long kib = 1024, mib = kib * 1024, gib = mib * 1024, tib = gib * 1024;
    EXPECT_EQ(GetFileSize(0), "0 bytes");
    EXPECT_EQ(GetFileSize(1023), "1023 bytes");
    // Kilobytes are cut, not rounded: 1536 / 1024 = 1.5 gives 1, and one byte less than a megabyte
    // gives 1023. The larger units show more decimals the larger they are: one for MB, two for GB
    // and three for TB.
    EXPECT_EQ(GetFileSize(1536), "1 KB");
    EXPECT_EQ(GetFileSize(mib - 1), "1023 KB");
    EXPECT_EQ(GetFileSize(mib + mib / 2), "1.5 MB");
    EXPECT_EQ(GetFileSize(gib * 5 / 4), "1.25 GB");
    EXPECT_EQ(GetFileSize(tib * 3 / 2), "1.500 TB");
    QLocale::setDefault(saved);

    EXPECT_FALSE(ParseMonthValid(2, 30));
    EXPECT_FALSE(ParseMonthValid(2, 31));
    // The check takes a month and a day but no year, so 29 February has to pass.
    EXPECT_TRUE(ParseMonthValid(2, 29));
    EXPECT_FALSE(ParseMonthValid(4, 31));
    EXPECT_FALSE(ParseMonthValid(11, 31));
    EXPECT_TRUE(ParseMonthValid(12, 31));
    EXPECT_TRUE(ParseMonthValid(6, 30));

    struct Fit {
        int srcW, srcH, boxW, boxH, outW, outH;
    };
    // The picture keeps its proportions within the box: 1920x1080 in 800x600 gives a height of 800
    // * 1080 / 1920 = 450, and the upright one a width of 337.5, cut to 337. A source side of zero
    // or less yields the whole box. In the last case 100000 * 60000 is more than 32 bits can hold.
    const Fit fits[] = {
        {1920, 1080, 800, 600, 800, 450}, {1080, 1920, 800, 600, 337, 600}, {0, 1080, 800, 600, 800, 600},
        {1920, -1, 800, 600, 800, 600},   {800, 600, 800, 600, 800, 600},   {100000, 100000, 60000, 50000, 50000, 50000},
    };
    for (const Fit& f : fits) {
        // Started at -1, a value no case expects, so an output that is never written shows up as a
        // failure.
        int w = -1, h = -1;
        GetShowWindowsSize(f.srcW, f.srcH, f.boxW, f.boxH, w, h);
        EXPECT_EQ(w, f.outW) << f.srcW << "x" << f.srcH << " in " << f.boxW << "x" << f.boxH;
        EXPECT_EQ(h, f.outH) << f.srcW << "x" << f.srcH << " in " << f.boxW << "x" << f.boxH;
    }
}

// A path cut to a width keeps its start and its file name; a file name too
// long for that still shows its ends.
TEST(GuiHelper, ElidedPathKeepsTheStartAndTheFileName)
{
    const QFontMetrics metrics(QGuiApplication::font());
    struct Case {
        const char* path;
        int width;
        const char* start;
        const char* end;
    };
    const QString ellipsis(QChar(0x2026));
    // The expected starts and ends are short because the rest of what fits depends on the font.
    // The first path fits its width and must come back whole, so its start and its end are both
    // the full path.
    const Case cases[] = {
        {"/tmp/a.dav", 400, "/tmp/a.dav", "/tmp/a.dav"},
        {"/tmp/zelvio-app-GWlrCd/test18/tmp/zelvio-test-B9MUrX/firmware/digicap-5.4.0.dav", 260, "/tmp/",
         "/digicap-5.4.0.dav"},
        {"/data/Share/video/127.0.0.2_8000_1_1_-1/127.0.0.2_8000_1_1_-1_20261220021734_20261220021800.mp4", 200,
         "/data", "800.mp4"},
        {"relative/name-without-any-folder-of-length.txt", 150, "rel", ".txt"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        const QString shown = ElidedPath(metrics, path, c.width);
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.start))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.end))) << shown.toStdString();
        // The ellipsis appears exactly when the path was changed, so text is neither dropped
        // silently nor marked as cut without need.
        EXPECT_EQ(shown.contains(ellipsis), shown != path) << shown.toStdString();
    }
}

TEST(GuiHelper, PointsAreMovedOntoTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    EXPECT_EQ(GetAvailablePoint(area.center()), area.center());
    // QRect::bottomRight() is the last point inside the area, so it has to stay where it is. On an
    // area of 1920x1040 at the origin that is (1919, 1039).
    EXPECT_EQ(GetAvailablePoint(area.bottomRight()), area.bottomRight());
    EXPECT_EQ(GetAvailablePoint(area.bottomRight() + QPoint(500, 10)), area.bottomRight());
    // Each coordinate is moved on its own: x goes to the left edge and y stays.
    EXPECT_EQ(GetAvailablePoint(QPoint(area.left() - 50, area.center().y())), QPoint(area.left(), area.center().y()));
}

TEST(GuiHelper, WindowsRegionsAndDroppedFiles)
{
    QWidget window;
    // Two levels deep, so one step to the parent is not enough to find the window. Both widgets
    // belong to window and go with it.
    QWidget* inner = new QWidget(new QWidget(&window));
    EXPECT_EQ(GetIndependentWindow(inner), &window);
    EXPECT_EQ(GetIndependentWindow(&window), &window);
    EXPECT_EQ(GetIndependentWindow(nullptr), nullptr);

    const QRect rect(0, 0, 100, 50);
    // In a rectangle of 100x50 the corner pixels are at 0 and 99 across and 0 and 49 down. Here
    // only the upper corners are cut off, while RoundedRect below cuts the lower ones too.
    const QRegion top = RoundedTopRect(rect, 10);
    EXPECT_FALSE(top.contains(QPoint(0, 0)));
    EXPECT_FALSE(top.contains(QPoint(99, 0)));
    EXPECT_TRUE(top.contains(QPoint(0, 49)));
    EXPECT_TRUE(top.contains(QPoint(99, 49)));
    EXPECT_TRUE(top.contains(QPoint(50, 0)));
    const QRegion all = RoundedRect(rect, 10);
    EXPECT_FALSE(all.contains(QPoint(0, 49)));
    EXPECT_FALSE(all.contains(QPoint(99, 49)));
    EXPECT_TRUE(all.contains(QPoint(50, 49)));
    EXPECT_TRUE(all.contains(QPoint(0, 25)));
    // Rounding removes corners only; the straight parts still reach all four edges.
    EXPECT_EQ(all.boundingRect(), rect);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/a b.png"), QUrl("http://example.org/x.png"), QUrl::fromLocalFile("/c")});
    // The web address is left out, and the local files keep their order and their blanks.
    EXPECT_EQ(GetDragFiles(&data), QStringList({"/tmp/a b.png", "/c"}));
    EXPECT_TRUE(GetDragFiles(nullptr).isEmpty());
}

// An empty subclass gives these tests a suite name of their own while they use the shared
// application folder.
class GuiHelperDir : public AppDirTest {};

TEST_F(GuiHelperDir, PathsBesideTheExecutable)
{
    EXPECT_EQ(GetTargetPath(), QString::fromStdString(m_dir.Dir()));
    EXPECT_EQ(GetTargetPathFile("Setup.xml"), AppFile("Setup.xml"));
    // An absolute path is returned as it is; only a relative name is placed in the application
    // folder.
    EXPECT_EQ(GetTargetPathFile("/etc/hosts"), "/etc/hosts");
    // The parent step stays in the text, so the result is the joined string and not a shortened
    // path.
    EXPECT_EQ(GetResources(), QString::fromStdString(m_dir.Dir()) + "../Resources/");
}

TEST_F(GuiHelperDir, PixmapsAndIconsAreCachedOnlyWhenTheyLoad)
{
    const QString path = AppFile("p.png");
    // Asked for before the file exists, so that a cached failure would be found by the reads
    // further down.
    EXPECT_TRUE(QStringCovertPixmap(path).isNull());
    EXPECT_TRUE(CachedIcon(path).isNull());
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(path));
    // The failed attempts were not cached: the file is read now.
    EXPECT_EQ(CachedIcon(path).pixmap(QSize(4, 3)).toImage().pixelColor(1, 1), QColor(Qt::red));
    QPixmap pixmap = QStringCovertPixmap(path);
    EXPECT_EQ(pixmap.size(), QSize(4, 3));
    // With the file gone, the right size can only come from the picture kept in memory.
    QFile::remove(path);
    EXPECT_EQ(QStringCovertPixmap(path).size(), QSize(4, 3));  // from the cache
    EXPECT_FALSE(CachedIcon(path).isNull());
    // Every caller shares the one icon and its pictures.
    EXPECT_EQ(CachedIcon(path).cacheKey(), CachedIcon(path).cacheKey());
}

TEST_F(GuiHelperDir, ChannelNamesRoundTripThroughTheDeviceCodec)
{
    const QString name = QString::fromUtf8("前门通道01");
    const QByteArray gbk = CTextCodec::ForName("GBK")->FromUnicode(name);
    EXPECT_EQ(gbk.size(), 10);  // two bytes for each of the four characters

    // Languages 0 and 1 (and no setting) keep device texts in GBK.
    EXPECT_EQ(ConvertFromUnicodeByteArray(name, true), gbk);
    EXPECT_EQ(ConvertFromUnicodeQString(name, true), gbk.toStdString());
    // The pointer overload takes no length, so it reads up to the terminating zero that QByteArray
    // keeps behind its data.
    EXPECT_EQ(ConvertToUnicode(gbk.constData(), true), name);
    // The locale codec of the test run is UTF-8.
    EXPECT_EQ(ConvertFromUnicodeQString(name, false), name.toStdString());
    EXPECT_EQ(ConvertToUnicode(name.toUtf8().constData(), false), name);
    EXPECT_EQ(ConvertToUnicode(nullptr, true), QString());

    // Other languages use the locale codec for device texts too.
    ASSERT_TRUE(LoadSetup("<Setup><Translator><Value>6</Value></Translator></Setup>"));
    EXPECT_EQ(ConvertFromUnicodeByteArray(name, true), name.toUtf8());

    // A zero inside the text ends the C string.
    EXPECT_EQ(ConvertFromUnicodeQString(QString::fromUtf8("ab\0cd", 5), true), "ab");
}

TEST_F(GuiHelperDir, ConversionsRunOnManyThreadsAtOnce)
{
    const QString name = QString::fromUtf8("前门通道01");
    const QByteArray gbk = CTextCodec::ForName("GBK")->FromUnicode(name);
    // The threads only count failed rounds, and the one check is made after they have ended. A
    // round counts once, even if both of its conversions would fail.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                if (ConvertToUnicode(gbk.constData(), true) != name || ConvertFromUnicodeByteArray(name, true) != gbk)
                    ++wrong;
            }
        });
    }
    // The threads use name, gbk and wrong by reference, so they must all be joined before the
    // result is read and before those variables go out of scope.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Each code page reads a text as its converter does, plain ASCII (which
// needs no converter in the code pages built on it) included; in the 16-bit
// ones ASCII bytes are halves of other characters. The converter's reading
// is taken behind a lead of two bytes that each code page reads as whole
// characters and that no ASCII text begins.
TEST(TextCodec, EachCodePageReadsAsItsConverter)
{
    const QByteArray lead("\xc2\xa5");
    const QList<QByteArray> texts = {"Lobby DVR_Camera01", "ab", "a\tb~{c}+AGE-", QByteArray("\xc2\xa5\xb5\xc0 01"),
                                     "Caf\xc3\xa9", "\x7f\x01z"};
    for (const char* name : {"System", "UTF-8", "ISO-8859-1", "GBK", "GB2312", "GB18030", "Big5", "UTF-16LE",
                             "UTF-16BE"}) {
        const CTextCodec* codec = CTextCodec::ForName(name);
        ASSERT_NE(codec, nullptr) << name;
        // The lead is read separately because its length in characters depends on the code page:
        // one in UTF-8, two in ISO-8859-1.
        const QString ledBy = codec->ToUnicode(lead);
        for (const QByteArray& text : texts) {
            const QString led = codec->ToUnicode(lead + text);
            // Without this match the cut at ledBy.size() would fall in the wrong place, and the
            // expected text would be meaningless.
            ASSERT_TRUE(led.startsWith(ledBy)) << name;
            const QString expected = led.mid(ledBy.size());
            EXPECT_EQ(codec->ToUnicode(text), expected) << name << " " << text.toHex().constData();
            // The overload with pointer and length must agree with the one for a QByteArray.
            EXPECT_EQ(codec->ToUnicode(text.constData(), int(text.size())), expected) << name;
        }
    }
    // Little-endian puts the low byte first: 0x61 and 0x62 become the single character 0x6261, not
    // the letters a and b.
    EXPECT_EQ(CTextCodec::ForName("UTF-16LE")->ToUnicode(QByteArray("ab")), QString(QChar(0x6261)));
    EXPECT_EQ(CTextCodec::ForName("GBK")->ToUnicode(QByteArray("Lobby DVR")), QStringLiteral("Lobby DVR"));
}

TEST(TextCodec, NamesAreFoundOnceAndUnknownOnesRefused)
{
    // The same pointer for both spellings: case does not matter, and the codec is shared, so
    // callers must not delete it.
    EXPECT_EQ(CTextCodec::ForName("gbk"), CTextCodec::ForName("GBK"));
    EXPECT_NE(CTextCodec::ForName("GB2312"), nullptr);
    EXPECT_NE(CTextCodec::ForName("Big5"), nullptr);
    EXPECT_EQ(CTextCodec::ForName("no-such-code-page"), nullptr);
    EXPECT_EQ(CTextCodec::ForName(""), nullptr);
    const CTextCodec* gb2312 = CTextCodec::ForName("GB2312");
    EXPECT_TRUE(gb2312->CanEncode(QString::fromUtf8("通道")));
    EXPECT_FALSE(gb2312->CanEncode(QString::fromUtf8("\u2603")));
    // Characters the code page lacks become hexadecimal references. The last one is a surrogate
    // pair in a QString and must still give one reference with its full code point, not two
    // halves.
    EXPECT_EQ(gb2312->FromUnicodeXml(QString::fromUtf8("a\u2603b\U0001F600")), "a&#x2603;b&#x1F600;");
}
