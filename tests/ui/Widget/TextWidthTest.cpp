// A combo box that follows its items measures as one that adjusts to its
// contents from the start, and makes no pop-up while it is still empty.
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

TEST(TextWidthTest, AComboBoxFollowingItsItemsMeasuresAsOneAdjustedToItsContents)
{
    QComboBox adjusted;
    adjusted.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QObject::connect(adjusted.model(), &QAbstractItemModel::rowsInserted, &adjusted,
                     [&adjusted] { CTextWidth::Fit(&adjusted); });
    QComboBox following;
    CTextWidth::FollowItems(&following);
    EXPECT_FALSE(HasPopup(following));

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

TEST(TextWidthTest, AComboBoxAlreadyFilledAdjustsToItsContentsAtOnce)
{
    QComboBox box;
    box.addItem(QStringLiteral("Continuous"));
    CTextWidth::FollowItems(&box);
    EXPECT_EQ(box.sizeAdjustPolicy(), QComboBox::AdjustToContents);
    const int before = box.sizeHint().width();
    box.addItem(QStringLiteral("Motion detection and alarm input"));
    EXPECT_GT(box.sizeHint().width(), before);
}
