// The application style and sheet draw from pictures that must all exist.
#include "Style/CZelvioStyle.h"

#include "Dialog/CBaseDialog.h"
#include "IconSight.h"
#include "Public/GuiHelper.h"
#include "TestPaths.h"
#include "UiTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMovie>
#include <QPainter>
#include <QRegularExpression>
#include <QSlider>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// A line of the picture table: the resource below ":/images/" and the
// drawing it comes from.
struct MapPicture {
    QString resource;
    QString source;
    int line = 0;
};

std::vector<MapPicture> MapPictures()
{
    std::vector<MapPicture> pictures;
    QFile map(QString::fromUtf8(ZELVIO_PROGRAM_SOURCES) + QStringLiteral("/../resources/icons/icon-map.txt"));
    if (!map.open(QIODevice::ReadOnly | QIODevice::Text))
        return pictures;
    int line = 0;
    while (!map.atEnd()) {
        const QString text = QString::fromUtf8(map.readLine()).trimmed();
        ++line;
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = text.split(QRegularExpression(QStringLiteral("\\s+")));
        pictures.push_back({fields.value(0), fields.value(1), line});
    }
    return pictures;
}

// Where the client finds the picture: the e-map form names its parent-map
// picture with a blank.
QString CompiledPath(const MapPicture& picture)
{
    return picture.resource == QLatin1String("eMap/map_back.png") ? QStringLiteral(":/images/eMap/map_back to.png")
                                                                   : QStringLiteral(":/images/") + picture.resource;
}

// Our own grounds: fills, frames, tabs and caps the style sheet stretches
// under a widget; one colour is what they are.
bool IsGround(const MapPicture& picture)
{
    static const QStringList grounds = {"fill", "frame", "tab", "cap-left", "cap-right", "week", "dialog",
                                        "dialog-plain", "sheet"};
    return picture.source.startsWith(QLatin1String("own:"))
           && grounds.contains(picture.source.mid(4).chopped(4));
}

// The contrast between the light and the dark end of the picture laid on a
// ground: its darkest and lightest twentieth left out, so a stray edge
// pixel does not count.
double Spread(const QImage& picture, const QColor& ground)
{
    QImage laid(picture.size(), QImage::Format_RGB32);
    laid.fill(ground);
    {
        QPainter painter(&laid);
        painter.drawImage(0, 0, picture);
    }
    std::vector<double> luminances;
    for (int y = 0; y < laid.height(); ++y)
        for (int x = 0; x < laid.width(); ++x)
            luminances.push_back(ZelvioTest::Contrast::Luminance(laid.pixel(x, y)));
    std::sort(luminances.begin(), luminances.end());
    const double dark = luminances[luminances.size() / 20];
    const double light = luminances[luminances.size() - 1 - luminances.size() / 20];
    return (light + 0.05) / (dark + 0.05);
}

QString StyleSheet()
{
    QFile sheet(QStringLiteral(":/qss/Zelvio.qss"));
    return sheet.open(QIODevice::ReadOnly) ? QString::fromLatin1(sheet.readAll()) : QString();
}

// Draws a progress bar groove of 200 x 16 and returns the picture.
QImage DrawBar(int minimum, int maximum, int progress)
{
    CZelvioStyle style;
    QStyleOptionProgressBar option;
    option.rect = QRect(0, 0, 200, 16);
    option.minimum = minimum;
    option.maximum = maximum;
    option.progress = progress;
    QImage image(200, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_ProgressBarGroove, &option, &painter);
    return image;
}

bool IsChunk(QRgb pixel)
{
    // The filled part is blue, the groove grey.
    return qAlpha(pixel) > 0 && qBlue(pixel) > qRed(pixel) + 80;
}

}  // namespace

TEST(ZelvioStyleTest, EveryPictureOfTheStyleSheetIsCompiledIn)
{
    const QString sheet = StyleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    int count = 0;
    for (auto match = url.globalMatch(sheet); match.hasNext(); ++count) {
        const QString path = match.next().captured(1);
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
    EXPECT_GT(count, 60);
}

// Each picture a source or a form names by its whole resource path: a
// missing one leaves a button, a palette entry or the start's splash screen
// blank.
TEST(ZelvioStyleTest, EveryPictureTheSourcesNameByItsPathIsCompiledIn)
{
    // In a string of its own, a form's property or a style sheet's url().
    const QRegularExpression named(QStringLiteral("(:/?images/[^\"'<>()%\\s]+\\.(?:png|gif|jpg|bmp))"));
    QStringList missing;
    int count = 0;
    QDirIterator files(QString::fromUtf8(ZELVIO_PROGRAM_SOURCES),
                       { QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui") },
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = named.globalMatch(text); match.hasNext(); ++count) {
            const QString path = match.next().captured(1);
            if (QImage(path).isNull() && !missing.contains(path))
                missing << path;
        }
    }
    EXPECT_GT(count, 150);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

TEST(ZelvioStyleTest, PicturesOfTheStyleAndDialogsAreCompiledIn)
{
    for (const char* path : {":images/ControlPanel/ListView-hover.png", ":images/public/ProgressBar/ProgressBarLeft.png",
                             ":images/public/ProgressBar/ProgressBarChunk.png", ":/images/public/Slider/RightSlider.png",
                             ":/images/public/Slider/LeftSlider.png", ":/images/public/Slider/RadiobtnOff.png",
                             ":/images/Dialog/Info.png", ":/images/Import/importStream.png"})
        EXPECT_FALSE(QImage(QString::fromLatin1(path)).isNull()) << path;
    QMovie movie(QStringLiteral(":/images/Loading.gif"));
    EXPECT_TRUE(movie.isValid());
    EXPECT_GT(movie.frameCount(), 1);
}

// The names the search above cannot see: the e-map form's parent-map
// picture is named with a blank, and its zoom pad and navigation panel
// name three pictures under a second prefix as well as under the first.
TEST(ZelvioStyleTest, PicturesNamedWithABlankOrUnderTheSecondPrefixAreCompiledIn)
{
    for (const char* path : {":/images/eMap/map_back to.png", ":/Emap/images/eMap/OperateButton/middle.png",
                             ":Emap/images/eMap/HideNavigation.png", ":Emap/images/eMap/ShowNavigation.png",
                             ":/images/eMap/OperateButton/middle.png", ":/images/eMap/HideNavigation.png"})
        EXPECT_FALSE(QImage(QString::fromLatin1(path)).isNull()) << path;
    QFile sheet(QStringLiteral(":/qss/Zelvio.qss"));
    EXPECT_TRUE(sheet.open(QIODevice::ReadOnly));
    QFile layouts(QStringLiteral(":/template/Default.xml"));
    EXPECT_TRUE(layouts.open(QIODevice::ReadOnly));
}

TEST(ZelvioStyleTest, ProgressBarFillsOnlyAboveTheMinimumAndCapsAtTheMaximum)
{
    struct Case {
        int minimum, maximum, progress;
        bool leftFilled, rightCapFilled;
    };
    const Case cases[] = {
        {0, 100, 0, false, false},    // at the minimum: groove only
        {0, 100, 50, true, false},    // half: left part filled, right cap not
        {0, 100, 100, true, true},    // at the maximum the right chunk too
        {5, 5, 5, false, false},      // empty range: groove only
        {10, 0, 5, false, false},     // inverted range: groove only
    };
    for (const Case& c : cases) {
        const QImage image = DrawBar(c.minimum, c.maximum, c.progress);
        EXPECT_EQ(IsChunk(image.pixel(10, 8)), c.leftFilled) << c.progress;
        EXPECT_EQ(IsChunk(image.pixel(197, 8)), c.rightCapFilled) << c.progress;
        EXPECT_FALSE(qAlpha(image.pixel(197, 8)) == 0) << "the groove's right cap is drawn";
    }
    const QImage half = DrawBar(0, 100, 50);
    EXPECT_TRUE(IsChunk(half.pixel(90, 8)));
    EXPECT_FALSE(IsChunk(half.pixel(120, 8)));
}

TEST(ZelvioStyleTest, HorizontalSliderGeometryAndMetrics)
{
    CZelvioStyle style;
    QSlider slider(Qt::Horizontal);
    slider.resize(200, 20);
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = 0;
    option.rect = QRect(0, 0, 200, 20);
    const QRect groove = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    EXPECT_EQ(groove.top(), 8);
    EXPECT_EQ(groove.height(), 4);
    const QRect handle = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    EXPECT_EQ(handle.top(), 6);
    EXPECT_EQ(handle.height(), 10);
    EXPECT_EQ(style.pixelMetric(QStyle::PM_SliderLength), 13);
    EXPECT_EQ(style.pixelMetric(QStyle::PM_MenuButtonIndicator), 0);
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_Slider, &option, QSize(50, 30), &slider).height(), 10);

    // At the minimum the handle sits at x 0 and nothing of the track is filled.
    QImage image(200, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        option.subControls = QStyle::SC_SliderGroove;
        style.drawComplexControl(QStyle::CC_Slider, &option, &painter, &slider);
    }
    EXPECT_FALSE(IsChunk(image.pixel(50, 9)));
    EXPECT_NE(image.pixel(50, 9), qRgb(255, 255, 255));
}

TEST(ZelvioStyleTest, RadioButtonsAreWiderThanFusionMakesThem)
{
    CZelvioStyle style;
    QStyleOptionButton option;
    QStyle* fusion = style.baseStyle();
    const QSize base = fusion->sizeFromContents(QStyle::CT_RadioButton, &option, QSize(40, 16));
    EXPECT_EQ(style.sizeFromContents(QStyle::CT_RadioButton, &option, QSize(40, 16)).width(), base.width() + 20);
}

TEST(ZelvioStyleTest, IconSetSearchesTheFoldersInOrder)
{
    EXPECT_FALSE(qZelvio::CreateIconSet(QStringLiteral("Loading.gif")).isNull());
    // Found through ":/images/ControlPanel/".
    EXPECT_FALSE(qZelvio::CreateIconSet(QStringLiteral("ListView-hover.png")).isNull());
    // ":/images/" comes before ":/images/public/".
    const QIcon first = qZelvio::CreateIconSet(QStringLiteral("Dialog/Info.png"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(QStringLiteral(":/images/Dialog/Info.png")).convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(qZelvio::CreateIconSet(QStringLiteral("NoSuchPicture.png")).isNull());
}

TEST(ZelvioStyleTest, DialogsWithAndWithoutBottomRowTakeDifferentFrames)
{
    CBaseDialog withRow(nullptr, true);
    CBaseDialog withoutRow(nullptr, false);
    EXPECT_EQ(withRow.objectName(), "CBaseDialogClass2");
    EXPECT_EQ(withoutRow.objectName(), "CBaseDialogClass1");
    withRow.resize(300, 200);
    withoutRow.resize(300, 200);
    // The bottom-row frame has a lighter band at the bottom, the plain one not.
    const QImage a = withRow.grab().toImage();
    const QImage b = withoutRow.grab().toImage();
    EXPECT_NE(a.pixel(150, 190), b.pixel(150, 190));
    EXPECT_EQ(a.pixel(150, 10), b.pixel(150, 10));
}

TEST(ZelvioStyleTest, SelectionIsAPictureBehindTheIconOnly)
{
    CZelvioStyle style;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 80, 80);
    option.decorationSize = QSize(32, 32);
    option.features = QStyleOptionViewItem::HasDecoration;
    option.decorationPosition = QStyleOptionViewItem::Top;
    option.decorationAlignment = Qt::AlignCenter;
    option.icon = QIcon(QStringLiteral(":/images/Dialog/Info.png"));
    const auto draw = [&](QStyle::State state) {
        option.state = state;
        QImage image(80, 80, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter);
        return image;
    };
    QImage blank(80, 80, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(draw(QStyle::State_Enabled), blank) << "no fill for an unselected item";
    const QImage selected = draw(QStyle::State_Enabled | QStyle::State_Selected);
    EXPECT_NE(selected, blank);
    const QRect decoration = style.subElementRect(QStyle::SE_ItemViewItemDecoration, &option, nullptr);
    EXPECT_NE(selected.pixel(decoration.center()), qRgb(255, 255, 255));
    EXPECT_EQ(selected.pixel(1, 78), qRgb(255, 255, 255)) << "only behind the icon";
}

TEST(ZelvioStyleTest, StyledPanelsAndFocusRectanglesAreNotDrawn)
{
    CZelvioStyle style;
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QImage blank = image;
    QPainter painter(&image);
    QStyleOptionFrame frame;
    frame.rect = QRect(0, 0, 50, 50);
    frame.frameShape = QFrame::StyledPanel;
    frame.lineWidth = 2;
    frame.state = QStyle::State_Enabled | QStyle::State_Raised;
    style.drawControl(QStyle::CE_ShapedFrame, &frame, &painter);
    QStyleOptionFocusRect focus;
    focus.rect = QRect(5, 5, 40, 40);
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter);
    painter.end();
    EXPECT_EQ(image, blank);

    QPainter box(&image);
    frame.frameShape = QFrame::Box;
    frame.state = QStyle::State_Enabled;
    style.drawControl(QStyle::CE_ShapedFrame, &frame, &box);
    box.end();
    EXPECT_NE(image, blank) << "other shapes as Fusion draws them";
}

TEST(ZelvioStyleTest, SliderTicksSkipPositionZero)
{
    CZelvioStyle style;
    QStyleOptionSlider option;
    option.orientation = Qt::Horizontal;
    option.minimum = 0;
    option.maximum = 4;
    option.tickInterval = 1;
    option.tickPosition = QSlider::TicksAbove;
    option.rect = QRect(0, 0, 113, 30);
    option.subControls = QStyle::SC_SliderTickmarks;
    option.palette.setColor(QPalette::WindowText, Qt::black);
    QImage image(113, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_Slider, &option, &painter);
    }
    const int length = style.pixelMetric(QStyle::PM_SliderLength);
    const int available = style.pixelMetric(QStyle::PM_SliderSpaceAvailable, &option);
    QList<int> expected;
    for (int v = 1; v <= 4; ++v)
        expected << QStyle::sliderPositionFromValue(1, 4, v, available) + length / 2;
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                columns << x;
                break;
            }
    // Value 1 sits at position 0 of the range that starts at minimum + 1: no tick.
    expected.removeAll(length / 2);
    EXPECT_EQ(columns, expected);
}

// Every picture of the table as the client has it: drawn (not blank), and
// a shape rather than one flat colour, laid on black as on white; our own
// grounds are one colour, but drawn all the same.
TEST(ZelvioStyleTest, EveryPictureOfTheTableIsDrawnAndNotOneFlatColour)
{
    const std::vector<MapPicture> pictures = MapPictures();
    ASSERT_GT(pictures.size(), 400u);
    QStringList faults;
    for (const MapPicture& picture : pictures) {
        const QString path = CompiledPath(picture);
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        const QString named = QStringLiteral("%1 (line %2, %3)").arg(path).arg(picture.line).arg(picture.source);
        if (image.isNull()) {
            faults << named + QStringLiteral(": missing");
            continue;
        }
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) >= 32;
        if (drawn * 50 < image.width() * image.height()) {
            faults << named + QStringLiteral(": blank");
            continue;
        }
        if (IsGround(picture))
            continue;
        const double onBlack = Spread(image, Qt::black);
        const double onWhite = Spread(image, Qt::white);
        if (onBlack < 1.2 && onWhite < 1.2)
            faults << named + QStringLiteral(": one flat colour (%1:1 on black, %2:1 on white)")
                                  .arg(onBlack, 0, 'f', 2)
                                  .arg(onWhite, 0, 'f', 2);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " pictures:\n  " << faults.join("\n  ").toStdString();
}

// A menu draws its entries' icons on its light ground. Every icon of the
// theme stands out there, the light ones of the dark bars as the dark ones
// of the theme: a live window's menu shows the pictures of its tool bar, the
// main window's menu those of the theme. Each is looked at in menus of eight
// entries, as long as the client's, in the picture as the menu painted it.
TEST(ZelvioStyleTest, MenuIconsStandOutFromTheMenu)
{
    std::vector<MapPicture> icons;
    for (const MapPicture& picture : MapPictures())
        if (picture.source.startsWith(QLatin1String("theme:")) && !picture.resource.endsWith(QLatin1String(".gif")))
            icons.push_back(picture);

    ASSERT_GT(icons.size(), 300u);
    QStringList lost;
    for (size_t first = 0; first < icons.size(); first += 8) {
        QMenu menu;
        std::vector<std::pair<QAction*, const MapPicture*>> entries;
        for (size_t i = first; i < std::min(first + 8, icons.size()); ++i) {
            const QIcon icon(CompiledPath(icons[i]));
            entries.push_back({menu.addAction(icon, QStringLiteral("Entry %1").arg(i)), &icons[i]});
        }
        menu.ensurePolished();
        menu.adjustSize();
        const QImage picture = menu.grab().toImage();
        if (first == 0)
            ZelvioTest::Keep(picture, QStringLiteral("menu-icons.png"));
        for (const auto& [action, icon] : entries) {
            const ZelvioTest::IconSight::Seen seen =
                ZelvioTest::IconSight::LookAtEntry(picture, QPoint(0, 0), menu, action);
            if (!seen.Shows())
                lost << QStringLiteral(":/images/%1 (line %2): %3")
                            .arg(icon->resource)
                            .arg(icon->line)
                            .arg(seen.Describe());
        }
    }
    EXPECT_TRUE(lost.isEmpty()) << lost.size() << " icons lost in the menu:\n  " << lost.join("\n  ").toStdString();
}
