// The splash screen paints every message at once and ignores clicks; its
// picture is read while the databases load.
#include "Splash/CSplashScreen.h"

#include "Splash/CSplashPicture.h"

#include "ClientConfig/ClientPropertyMgr.h"
#include "UiTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

QPixmap Picture()
{
    QPixmap picture(400, 360);
    picture.fill(Qt::white);
    return picture;
}

// The leftmost column in the band of rows that holds a dark pixel, or -1.
int LeftmostInk(const QImage& image, int top, int bottom)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y <= bottom; ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

bool InkInRows(const QImage& image, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

}  // namespace

// The start's own picture: the message is written on its light band.
TEST(SplashTest, TheStartsPictureCarriesTheMessageOnItsLightBand)
{
    const QPixmap picture(ClientPropertyMgr::SplashPixmapName(12));
    ASSERT_FALSE(picture.isNull());
    CSplashScreen splash(picture);
    splash.show();
    splash.SetMessageInfo(QStringLiteral("Init Client...(46%)"), Qt::AlignCenter, QColor(66, 2, 2));
    const QImage shown = splash.grab().toImage();
    const QRect band = CSplashScreen::MessageRect(splash.width());
    EXPECT_TRUE(InkInRows(shown, band.top(), band.bottom()));
    EXPECT_GT(qGray(shown.pixel(band.left(), band.top())), 200) << "the band is light";
    ZelvioTest::Keep(shown, QStringLiteral("splash.png"));
}

TEST(SplashTest, ClickLeavesItOnScreen)
{
    CSplashScreen splash(Picture());
    splash.show();
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(splash.isVisible());
}

TEST(SplashTest, MessageStartsInItsBandAndIsClippedToIt)
{
    CSplashScreen splash(Picture());
    splash.show();
    QFont font = splash.font();
    font.setPixelSize(30);
    splash.setFont(font);
    splash.SetMessageInfo(QStringLiteral("Loading pages\nsecond line\nthird line"), Qt::AlignLeft | Qt::AlignTop,
                          Qt::black);
    const QImage image = splash.grab().toImage();
    const QRect band = CSplashScreen::MessageRect(splash.width());
    const int left = LeftmostInk(image, band.top(), band.bottom());
    EXPECT_GE(left, 24);
    EXPECT_LE(left, 30);
    EXPECT_FALSE(InkInRows(image, band.bottom() + 1, image.height() - 1)) << "clipped to 40 pixels";
    EXPECT_FALSE(InkInRows(image, 0, band.top() - 1));

    splash.SetMessageInfo(QStringLiteral("Next"), Qt::AlignCenter, Qt::black);
    EXPECT_EQ(splash.Message(), "Next");
    const QImage next = splash.grab().toImage();
    EXPECT_GT(LeftmostInk(next, band.top(), band.bottom()), 100) << "centred";
}

namespace {

// Records each message as it is painted.
class RecordingSplash : public CSplashScreen {
public:
    using CSplashScreen::CSplashScreen;
    QStringList painted;

protected:
    void drawContents(QPainter* painter) override
    {
        painted << Message();
        CSplashScreen::drawContents(painter);
    }
};

}  // namespace

TEST(SplashTest, MessagesSetInARowAreEachPainted)
{
    RecordingSplash splash(Picture());
    splash.show();
    splash.painted.clear();
    // No return to the event loop in between, as during start-up.
    splash.SetMessageInfo(QStringLiteral("Loading devices"), Qt::AlignLeft, Qt::black);
    splash.SetMessageInfo(QStringLiteral("Loading pages"), Qt::AlignLeft, Qt::black);
    ASSERT_GE(splash.painted.size(), 2);
    EXPECT_TRUE(splash.painted.contains(QStringLiteral("Loading devices")));
    EXPECT_EQ(splash.painted.back(), "Loading pages");
}

namespace {

// Counts the events of one type that reach a widget.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

}  // namespace

namespace {

// The region of every paint of a widget.
class PaintRecorder : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

// Each message is painted at once, and only its band: the start sets one
// for every page it builds.
TEST(SplashTest, AMessageOrVersionPaintsItsBandAlone)
{
    CSplashScreen splash(Picture());
    splash.show();
    QCoreApplication::processEvents();
    PaintRecorder paints;
    splash.installEventFilter(&paints);
    const struct {
        const char* text;
        std::function<void()> set;
        QRect band;
    } cases[] = {
        { "message", [&] { splash.SetMessageInfo(QStringLiteral("Loading pages"), Qt::AlignLeft, Qt::black); },
          CSplashScreen::MessageRect(splash.width()) },
        { "version", [&] { splash.SetVersionInfo(QStringLiteral("V1.0")); }, CSplashScreen::VersionRect(splash.width()) },
    };
    for (const auto& change : cases) {
        paints.painted = QRegion();
        change.set();
        EXPECT_FALSE(paints.painted.isEmpty()) << change.text;
        const QRect painted = paints.painted.boundingRect();
        EXPECT_TRUE(painted == change.band) << change.text << " painted " << painted.width() << "x" << painted.height()
                                            << " at " << painted.x() << "," << painted.y();
    }
}

TEST(SplashTest, MessageLeavesUnshownPagesToBePolishedWhenTheyShow)
{
    CSplashScreen splash(Picture());
    splash.show();
    // Built behind the splash screen, as the start builds its pages.
    QWidget page;
    auto* button = new QPushButton(QStringLiteral("Search"), &page);
    EventCounter posted(QEvent::User);
    page.installEventFilter(&posted);
    QCoreApplication::postEvent(&page, new QEvent(QEvent::User));

    splash.SetMessageInfo(QStringLiteral("Loading pages"), Qt::AlignLeft, Qt::black);
    EXPECT_FALSE(page.testAttribute(Qt::WA_WState_Polished));
    EXPECT_FALSE(button->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(posted.count, 1) << "the page's other events are delivered";

    page.show();
    EXPECT_TRUE(page.testAttribute(Qt::WA_WState_Polished));
    EXPECT_TRUE(button->testAttribute(Qt::WA_WState_Polished));

    // Once the splash screen's message is done, a new widget is polished by
    // the event loop as usual.
    QWidget later;
    QCoreApplication::processEvents();
    EXPECT_TRUE(later.testAttribute(Qt::WA_WState_Polished));
}

// The picture read beside the database load is the one the splash shows,
// unless the login changed the language in between.
TEST(SplashTest, ThePictureReadAheadIsTheOneOfTheLanguageShown)
{
    const QString plain = ClientPropertyMgr::SplashPixmapName(0);
    const QString branded = ClientPropertyMgr::SplashPixmapName(12);
    ASSERT_NE(QPixmap(plain).toImage(), QPixmap(branded).toImage());
    struct Case {
        const char* what;
        bool prepare;
        QString prepared;
        QString shown;
    };
    for (const Case& c : { Case{ "as read ahead", true, plain, plain },
                           Case{ "language changed at the login", true, plain, branded },
                           Case{ "nothing read ahead", false, QString(), branded },
                           Case{ "no picture for the language", true, plain, QString() } }) {
        SCOPED_TRACE(c.what);
        CSplashPicture picture;
        if (c.prepare)
            picture.Prepare(c.prepared);
        const QPixmap taken = picture.Take(c.shown);
        if (c.shown.isEmpty())
            EXPECT_TRUE(taken.isNull());
        else
            EXPECT_EQ(taken.toImage(), QPixmap(c.shown).toImage());
    }
}
