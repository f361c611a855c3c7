// A combo box that follows its items measures as one that adjusts to its
// contents from the start and makes no pop-up until it shows; a combo box's
// list shows its items whole.
#include "Event/CUserDataInterface.h"
#include "Public/CComboBox.h"
#include "Public/Table/CTableDelegate.h"
#include "UiTestSupport.h"
#include "Widget/CTextWidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

bool HasPopup(const QComboBox& box)
{
    for (const QObject* child : box.children()) {
        if (std::strcmp(child->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
            return true;
    }
    return false;
}

}  // namespace

// The box the other follows: adjusted to its contents from the start, and
// held at its width as the form's boxes are.
void AdjustedToItsContents(QComboBox& box)
{
    box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    new CTextWidth(&box);
    QObject::connect(box.model(), &QAbstractItemModel::rowsInserted, &box, [&box] { CTextWidth::Fit(&box); });
}

TEST(TextWidthTest, AComboBoxFollowingItsItemsMeasuresAsOneAdjustedToItsContents)
{
    QComboBox adjusted;
    AdjustedToItsContents(adjusted);
    QComboBox following;
    CTextWidth::FollowItems(&following);
    adjusted.show();
    following.show();

    const struct {
        const char* step;
        std::function<void(QComboBox&)> change;
    } steps[] = {
        {"empty", [](QComboBox&) {}},
        {"a short item", [](QComboBox& box) { box.addItem(QStringLiteral("Off")); }},
        {"a longer one", [](QComboBox& box) { box.addItem(QStringLiteral("Motion and video loss")); }},
        {"a longer one first", [](QComboBox& box) { box.insertItem(0, QStringLiteral("Motion, video loss and tamper")); }},
        {"the longest gone", [](QComboBox& box) { box.removeItem(0); }},
        {"emptied", [](QComboBox& box) { box.clear(); }},
        {"filled again", [](QComboBox& box) { box.addItems({QStringLiteral("A"), QStringLiteral("BB")}); }},
    };
    for (const auto& step : steps) {
        step.change(adjusted);
        step.change(following);
        EXPECT_EQ(following.sizeHint(), adjusted.sizeHint()) << step.step;
        EXPECT_EQ(following.minimumWidth(), adjusted.minimumWidth()) << step.step;
    }
    EXPECT_EQ(following.sizeAdjustPolicy(), QComboBox::AdjustToContents);
}

// The boxes of the pages a start builds get their items hidden, and a
// layout may ask one for its size before more come: none makes its pop-up
// until it shows, and then it measures every item it holds.
TEST(TextWidthTest, AHiddenComboBoxMakesNoPopupAndMeasuresAllItsItemsWhenItShows)
{
    QComboBox adjusted;
    AdjustedToItsContents(adjusted);
    QComboBox following;
    CTextWidth::FollowItems(&following);
    for (QComboBox* box : {&adjusted, &following})
        box->addItem(QStringLiteral("Off"));
    following.sizeHint();
    for (QComboBox* box : {&adjusted, &following})
        box->addItem(QStringLiteral("Motion detection and alarm input"));
    EXPECT_FALSE(HasPopup(following));

    adjusted.show();
    following.show();
    EXPECT_EQ(following.sizeAdjustPolicy(), QComboBox::AdjustToContents);
    EXPECT_EQ(following.sizeHint(), adjusted.sizeHint());
    EXPECT_EQ(following.minimumWidth(), adjusted.minimumWidth());
    for (QComboBox* box : {&adjusted, &following})
        box->addItem(QStringLiteral("Motion detection, alarm input and video loss"));
    EXPECT_EQ(following.sizeHint(), adjusted.sizeHint());
    EXPECT_EQ(following.minimumWidth(), adjusted.minimumWidth());
    EXPECT_GT(following.minimumWidth(), 0);
}

TEST(TextWidthTest, AComboBoxAlreadyShownAdjustsToItsContentsAtOnce)
{
    QComboBox box;
    box.addItem(QStringLiteral("Continuous"));
    box.show();
    CTextWidth::FollowItems(&box);
    EXPECT_EQ(box.sizeAdjustPolicy(), QComboBox::AdjustToContents);
    const int before = box.sizeHint().width();
    box.addItem(QStringLiteral("Motion detection and alarm input"));
    EXPECT_GT(box.sizeHint().width(), before);
    EXPECT_GE(box.minimumWidth(), box.sizeHint().width());
}

namespace {

// The row's picture, as far as WIDTH.
QImage RowPicture(QAbstractItemView& list, int row, int width)
{
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    return list.viewport()->grab(QRect(rect.left(), rect.top(), width, rect.height())).toImage();
}

}  // namespace

// A box grown to its widest text opens a list that draws each item with
// more room around it than the box's field, and still shows it whole: each
// row looks the same in a list far wider. So do the lists of a plain box,
// of a form's box given a fixed width and of a table cell's editor, which is
// narrower than its texts, and every list stays under its box.
TEST(TextWidthTest, AComboBoxListShowsEveryItemWhole)
{
    const QStringList items = { QStringLiteral("DCIF(528*384)"), QStringLiteral("CIF(352*288)"),
                                QStringLiteral("HD720p(1280*720)") };
    QStandardItemModel cells(1, 1);
    QList<CUserDataInterface> choices;
    for (const QString& text : items) {
        CUserDataInterface choice;
        choice.SetData(text, 0);
        choices.append(choice);
    }
    cells.setData(cells.index(0, 0), items.last());
    cells.setData(cells.index(0, 0), QVariant::fromValue(choices), CTableDelegate::kComboRole);
    CTableDelegate cellDelegate(nullptr);
    const struct {
        const char* box;
        std::function<QComboBox*(QWidget*)> make;
    } cases[] = {
        { "a box following its items",
          [&items](QWidget* parent) {
              auto* box = new QComboBox(parent);
              CTextWidth::FollowItems(box);
              box->addItems(items);
              return box;
          } },
        { "a plain box",
          [&items](QWidget* parent) {
              auto* box = new QComboBox(parent);
              box->addItems(items);
              return box;
          } },
        { "a form's box of a fixed width",
          [&items](QWidget* parent) {
              auto* box = new CComboBox(parent);
              box->setFixedWidth(120);
              box->addItems(items);
              return box;
          } },
        { "a table cell's editor",
          [&](QWidget* parent) {
              QStyleOptionViewItem cell;
              cell.rect = QRect(0, 0, 90, 24);
              return static_cast<QComboBox*>(cellDelegate.createEditor(parent, cell, cells.index(0, 0)));
          } },
    };
    for (const auto& made : cases) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        QComboBox* box = made.make(&window);
        ASSERT_TRUE(box) << made.box;
        row->addWidget(box);
        row->addStretch();
        window.resize(600, 60);
        window.show();
        box->setCurrentIndex(2);
        ASSERT_TRUE(ZelvioTest::WaitForUi([&] { return box->isVisible(); })) << made.box;
        QCoreApplication::processEvents();

        box->showPopup();
        QAbstractItemView* list = box->view();
        QWidget* popup = list->window();
        ASSERT_TRUE(ZelvioTest::WaitForUi([popup] { return popup->isVisible(); })) << made.box;
        QCoreApplication::processEvents();
        EXPECT_EQ(popup->x(), box->mapToGlobal(QPoint(0, 0)).x()) << made.box;
        EXPECT_GE(popup->width(), box->width()) << made.box;
        EXPECT_TRUE(box->screen()->availableGeometry().contains(popup->frameGeometry())) << made.box;
        // Short of the current row's highlight edge.
        const int shown = list->viewport()->width() - 4;
        std::vector<QImage> rows;
        for (int item = 0; item < items.size(); ++item)
            rows.push_back(RowPicture(*list, item, shown));
        popup->resize(popup->width() + 200, popup->height());
        QCoreApplication::processEvents();
        for (int item = 0; item < items.size(); ++item)
            EXPECT_TRUE(RowPicture(*list, item, shown) == rows[size_t(item)])
                << made.box << ": " << items[item].toStdString() << " is cut";
        box->hidePopup();
    }
}
