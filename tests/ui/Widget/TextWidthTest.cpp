// A combo box that follows its items measures as one that adjusts to its
// contents from the start, and makes no pop-up until it shows.
#include "Widget/CTextWidth.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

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
