// The control panel's icons from the page table, hover tips and clicks.
#include "UiTestSupport.h"

#include "ClientConfig/ClientRestoreMgr.h"
#include "ControlPanel/CControlPanelFrame.h"
#include "Frame/CViewStoregeManager.h"
#include "MainView/CMainViewContainer.h"
#include "MainView/CMainViewMulit.h"
#include "Widget/CListWidget.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace ZelvioTest;

namespace {

// Drives a shown CControlPanelFrame as a user would and reads the result from its child widgets,
// found by object name. An icon is identified by the page type in its Qt::UserRole data, which
// Types, ItemOf and Click share. Hovering is imitated by emitting the lists' signals and read back
// from the item colours and the tip label's HTML, while clicks are real mouse events whose effect
// shows in the page registry. The registry, the main view container and the layout records are
// shared by the process, so TearDown empties them after each test.
class ControlPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_panel = new CControlPanelFrame;
        m_panel->resize(1024, 700);
        m_panel->show();
        // Mouse clicks and item rectangles need a window that is on the screen and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel));
    }
    void TearDown() override
    {
        CMainViewContainer::Teardown();
        // Deletes the panel too, so m_panel must not be used after this.
        Registry()->Clear();
        ClientRestoreMgr::Instance()->Clear();
    }
    static CViewStoregeManager* Registry() { return Zelvio::CSingleton<CViewStoregeManager>::Instance(); }
    CListWidget* List(const char* name) { return m_panel->findChild<CListWidget*>(QString::fromLatin1(name)); }
    // Gives the page types from the first row to the last, so one comparison covers both which
    // icons there are and their order.
    static std::vector<int> Types(CListWidget* list)
    {
        std::vector<int> types;
        for (int row = 0; row < list->count(); ++row)
            types.push_back(list->item(row)->data(Qt::UserRole).toInt());
        return types;
    }
    QListWidgetItem* ItemOf(CListWidget* list, int type)
    {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toInt() == type)
                return list->item(row);
        }
        return nullptr;
    }
    // The rectangle of an item is in viewport coordinates, so the click goes to the viewport and
    // not to the list. The assertion leaves only this helper; the calling test goes on.
    void Click(CListWidget* list, int type)
    {
        QListWidgetItem* item = ItemOf(list, type);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    QString Tip() { return m_panel->findChild<QLabel*>(QStringLiteral("pTipLabel"))->text(); }

    // Deleted by the registry with the other pages.
    CControlPanelFrame* m_panel = nullptr;
};

TEST_F(ControlPanelTest, IconsComeFromThePageTableInTwoRows)
{
    EXPECT_EQ(Types(List("pOperationLWidget")), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Types(List("pManagementLWidget")), (std::vector<int>{8, 9, 13, 14}));
    CListWidget* third = List("pConfigLWidget");
    ASSERT_NE(third, nullptr);
    // The third list exists but gets no icon from the page table.
    EXPECT_EQ(third->count(), 0);

    QListWidgetItem* playback = ItemOf(List("pOperationLWidget"), 5);
    EXPECT_EQ(playback->text(), QString("Playback"));
    EXPECT_EQ(playback->toolTip(), playback->text());
    // The line break is part of the label, which is drawn in two lines.
    EXPECT_EQ(ItemOf(List("pManagementLWidget"), 8)->text(), QString("User\nManagement"));
    // The exact set of flags: an icon can be selected, but not dragged, dropped on or edited.
    EXPECT_EQ(playback->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Every icon is drawn, none is blank.
    for (CListWidget* list : {List("pOperationLWidget"), List("pManagementLWidget")}) {
        for (int row = 0; row < list->count(); ++row)
            EXPECT_FALSE(list->item(row)->icon().pixmap(80, 70).isNull()) << list->item(row)->text().toStdString();
    }
}

TEST_F(ControlPanelTest, HoverDarkensOneIconAndDescribesItsPage)
{
    CListWidget* operations = List("pOperationLWidget");
    CListWidget* management = List("pManagementLWidget");
    QListWidgetItem* events = ItemOf(operations, 4);
    QListWidgetItem* users = ItemOf(management, 8);
    // The signal is emitted directly, so the result does not depend on where the real mouse
    // pointer is.
    emit operations->itemEntered(events);
    EXPECT_EQ(events->background().color(), QColor(171, 171, 171));
    EXPECT_EQ(Tip().count(QStringLiteral("<p ")), 1);
    EXPECT_TRUE(Tip().contains(QStringLiteral("Event Search: Search and play back event record files")));

    emit management->itemEntered(users);
    // The icon left behind is in the other list, so the panel keeps one dark icon over both lists,
    // not one for each.
    EXPECT_EQ(events->background().color(), QColor(204, 204, 204));
    EXPECT_EQ(users->background().color(), QColor(171, 171, 171));
    // The count goes from 1 to 2 because the text is replaced: this page has two paragraphs of its
    // own, and adding them to the earlier one would give 3.
    EXPECT_EQ(Tip().count(QStringLiteral("<p ")), 2);
    EXPECT_TRUE(Tip().contains(QStringLiteral("Assign operating permission to each user.")));
    EXPECT_TRUE(Tip().contains(QStringLiteral("color:#467735")));

    // Leaving keeps the last icon dark and its description.
    const QString shown = Tip();
    emit management->LeaveWidget();
    EXPECT_EQ(users->background().color(), QColor(171, 171, 171));
    EXPECT_EQ(Tip(), shown);
    // A null item leaves the tip alone.
    emit management->itemEntered(nullptr);
    EXPECT_EQ(Tip(), shown);
}

TEST_F(ControlPanelTest, DescriptionsHaveOneParagraphPerNonEmptyLine)
{
    const struct {
        int type;
        int paragraphs;
    } cases[] = {{2, 2}, {4, 1}, {7, 1}, {10, 2}, {11, 2}, {14, 2}, {1, 0}, {12, 0}, {15, 0}};
    // Types 10 and 11 have a description although neither list shows them. Types 1, 12 and 15 have
    // none and still give the HTML frame with its font, with no paragraph in it.
    for (const auto& c : cases) {
        const QString html = CControlPanelFrame::DescriptionHtml(c.type);
        EXPECT_EQ(html.count(QStringLiteral("<p ")), c.paragraphs) << c.type;
        EXPECT_TRUE(html.contains(QStringLiteral("font-family:'Arial'; font-size:9pt"))) << c.type;
    }
}

TEST_F(ControlPanelTest, AClickOpensThePageOfItsType)
{
    Click(List("pOperationLWidget"), 4);
    EXPECT_NE(Registry()->GetViewByType(4), nullptr);
    // Type 5 sits in the same list, so a click that opened more than its own page would show here.
    EXPECT_EQ(Registry()->GetViewByType(5), nullptr);
}

TEST_F(ControlPanelTest, MainViewOpensTheContainersFirstPage)
{
    // Nothing cycles, so nothing is asked.
    Click(List("pOperationLWidget"), 2);
    // The cast gives null both when no page is registered and when it is of another class, so the
    // next check covers the two.
    auto* page = dynamic_cast<CMainViewMulit*>(Registry()->GetViewByType(2));
    ASSERT_NE(page, nullptr);
    // The registry and the container must hold the same object, not two main views of one type.
    EXPECT_EQ(page, CMainViewContainer::Get()->GetMainView(2));
}

}  // namespace

TEST_F(ControlPanelTest, BothLinesOfEveryLabelShowWholeInTheClientsFont)
{
    // The client's font is larger than the one of these tests.
    const QFont testFont = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Arial"), 12));
    // The panel from SetUp was built with the smaller font, so a new one is made after the font
    // has changed.
    delete m_panel;
    m_panel = new CControlPanelFrame;
    m_panel->resize(1022, 650);
    m_panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel));
    int checked = 0;
    for (const char* name : {"pOperationLWidget", "pManagementLWidget"}) {
        CListWidget* list = List(name);
        const QImage image = list->viewport()->grab().toImage();
        const int descent = QFontMetrics(list->font()).descent();
        for (int row = 0; row < list->count(); ++row) {
            // Letters that reach below the line show whether its foot is drawn.
            const QString second = list->item(row)->text().section(QLatin1Char('\n'), 1);
            // Labels of one line give an empty second part and are passed over here, as are second
            // lines without such a letter.
            if (!second.contains(QRegularExpression(QStringLiteral("[gjpqy]"))))
                continue;
            ++checked;
            const QRect item = list->visualItemRect(list->item(row));
            const int bottom = item.top() + list->sizeHintForIndex(list->model()->index(row, 0)).height();
            int dark = 0;
            // Looks at the descent plus one row above the tile's foot: with a bottom of 90 and a
            // descent of 4, rows 85 to 89. The image height ends the loop early, since pixel()
            // must not be asked for a row outside the image.
            for (int y = bottom - descent - 1; y < bottom && y < image.height(); ++y)
                for (int x = item.left(); x <= item.right(); ++x)
                    dark += qGray(image.pixel(x, y)) < 100;
            EXPECT_GT(dark, 0) << second.toStdString();
        }
    }
    // The font belongs to the whole application and would change the sizes in later tests.
    QApplication::setFont(testFont);
    // "Management", "Configuration", "Log Search", "Import" and "Option".
    EXPECT_EQ(checked, 6);
}

// After use a tile stays selected, in each list: its label keeps the dark text,
// not the selection's white on the panel's light grey.
TEST_F(ControlPanelTest, TheLabelsOfUsedTilesStayReadable)
{
    CListWidget* operations = List("pOperationLWidget");
    CListWidget* management = List("pManagementLWidget");
    QListWidgetItem* events = ItemOf(operations, 4);
    QListWidgetItem* users = ItemOf(management, 8);
    // Selected and current are separate states in Qt, and a used tile has both, so both are set in
    // each list.
    events->setSelected(true);
    users->setSelected(true);
    operations->setCurrentItem(events);
    management->setCurrentItem(users);
    emit management->itemEntered(users);
    emit management->LeaveWidget();
    for (auto [list, item] : {std::pair{operations, events}, std::pair{management, users}}) {
        const QImage image = list->viewport()->grab().toImage();
        // Cuts off the icon and a gap of 8 pixels, so the icon's own colours do not count towards
        // the contrast of the text.
        const QRect label = list->visualItemRect(item).adjusted(0, list->iconSize().height() + 8, 0, 0);
        EXPECT_GE(Contrast::TextContrast(image, label), 3.0) << item->text().toStdString();
    }
}
