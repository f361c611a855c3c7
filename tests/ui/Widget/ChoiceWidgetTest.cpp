// The rank row, the radio-edit cell and the radio button edited in place.
#include "Widget/CPushButton.h"
#include "Widget/CRadioButton.h"
#include "Widget/CRadioEditComb.h"
#include "Widget/CRankButton.h"

#include "UiTestSupport.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using ZelvioTest::WaitForUi;

namespace {

bool Lit(const CRankButton& row, unsigned rank)
{
    return row.RankButton(rank)->styleSheet().contains(QStringLiteral("button_hover.png"));
}

}  // namespace

TEST(RankButtonTest, RefusesRanksOutsideOneToThree)
{
    CRankButton row;
    ASSERT_EQ(row.GetRank(), 1u);
    QSignalSpy changed(&row, &CRankButton::RankChanged);
    QSignalSpy clicked(&row, &CRankButton::ClickRank);
    for (unsigned bad : {0u, 4u, 100u})
        EXPECT_FALSE(row.SetRank(bad)) << bad;
    EXPECT_EQ(row.GetRank(), 1u);
    EXPECT_TRUE(Lit(row, 1));
    EXPECT_FALSE(Lit(row, 2));
    EXPECT_EQ(changed.count(), 0);

    EXPECT_TRUE(row.SetRank(2));
    EXPECT_EQ(row.GetRank(), 2u);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 2u);
    EXPECT_TRUE(Lit(row, 1));
    EXPECT_TRUE(Lit(row, 2));
    EXPECT_FALSE(Lit(row, 3));
    // Of the two lit buttons, only the chosen one is marked.
    for (unsigned rank : {1u, 2u, 3u})
        EXPECT_EQ(row.RankButton(rank)->styleSheet().contains(QStringLiteral("bold")), rank == 2) << rank;
    // The owner's own choice never reads as a click.
    EXPECT_EQ(clicked.count(), 0);
}

TEST(RankButtonTest, RepeatedClickSignalsTheClickButNotAChange)
{
    CRankButton row;
    row.show();
    QList<QString> order;
    QObject::connect(&row, &CRankButton::RankChanged, [&](uint r) { order << QStringLiteral("changed %1").arg(r); });
    QObject::connect(&row, &CRankButton::ClickRank, [&](uint r) { order << QStringLiteral("click %1").arg(r); });
    QTest::mouseClick(row.RankButton(3), Qt::LeftButton);
    QTest::mouseClick(row.RankButton(3), Qt::LeftButton);
    EXPECT_EQ(order, QList<QString>({"changed 3", "click 3", "click 3"}));
    EXPECT_TRUE(Lit(row, 3));
}

TEST(RadioEditCombTest, LongTextIsShortenedOnTheRadioOnly)
{
    CRadioEditComb cell;
    const QString text = QStringLiteral("A schedule template with a very long name indeed");
    cell.SetText(text);
    EXPECT_EQ(cell.GetText(), text);
    EXPECT_EQ(cell.Radio()->toolTip(), text);
    EXPECT_EQ(cell.Edit()->text(), text);
    EXPECT_EQ(cell.Label()->text(), text);
    EXPECT_NE(cell.Radio()->text(), text);
    EXPECT_TRUE(cell.Radio()->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(cell.height(), 30);
    EXPECT_LE(cell.width(), 180) << "a long name does not stretch the list";
}

TEST(RadioEditCombTest, TheTemplateNamesShowWholeBesideTheIndicator)
{
    for (const char* name : {"Alarm Template", "Day Template", "Business Day", "Template01", "Custom"}) {
        CRadioEditComb cell;
        cell.SetShowOption(CRadioEditComb::ShowRadio);
        cell.SetText(QString::fromLatin1(name));
        cell.layout()->activate();
        EXPECT_EQ(cell.Radio()->text(), QString::fromLatin1(name));
        EXPECT_GE(cell.width(), 130);
        const QStringList cut = ZelvioTest::CutTexts(cell);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(RadioEditCombTest, TypingStoresTheTextAndFocusSelects)
{
    QWidget window;
    auto* cell = new CRadioEditComb(QStringLiteral("Plan"), &window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    cell->SetId(7);
    cell->SetShowOption(CRadioEditComb::ShowEdit);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy selected(cell, &CRadioEditComb::SignalSelected);
    cell->Edit()->setFocus();
    ASSERT_TRUE(WaitForUi([&] { return selected.count() == 1; }));
    EXPECT_EQ(selected.at(0).at(0).toInt(), 7);

    cell->Edit()->clear();
    QTest::keyClicks(cell->Edit(), QStringLiteral("Wk"));
    EXPECT_EQ(cell->GetText(), QStringLiteral("Wk"));
    QTest::keyClick(cell->Edit(), Qt::Key_Escape);
    QTest::keyClicks(cell->Edit(), QStringLiteral("d"));
    EXPECT_EQ(cell->GetText(), QStringLiteral("Wkd"));
}

TEST(RadioEditCombTest, ShowOptionsChooseTheWidgetAndRepeatsChangeNothing)
{
    CRadioEditComb cell(QStringLiteral("Stored"));
    cell.SetShowOption(CRadioEditComb::ShowRadio);
    EXPECT_TRUE(cell.Edit()->isHidden());
    EXPECT_TRUE(cell.Label()->isHidden());
    EXPECT_FALSE(cell.Radio()->isHidden());
    EXPECT_EQ(cell.Radio()->toolTip(), QStringLiteral("Stored"));
    cell.Radio()->setToolTip(QStringLiteral("set by the owner"));
    cell.SetShowOption(CRadioEditComb::ShowRadio);
    EXPECT_EQ(cell.Radio()->toolTip(), QStringLiteral("set by the owner"));

    cell.SetShowOption(CRadioEditComb::ShowLabel);
    EXPECT_TRUE(cell.Radio()->isHidden());
    EXPECT_FALSE(cell.Label()->isHidden());

    QSignalSpy selected(&cell, &CRadioEditComb::SignalSelected);
    cell.SetShowOption(CRadioEditComb::ShowRadio);
    cell.show();
    QTest::mouseClick(cell.Radio(), Qt::LeftButton);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_TRUE(cell.Radio()->isChecked());
    cell.SetSelected(false, true);
    EXPECT_FALSE(cell.Radio()->isChecked());
    EXPECT_EQ(cell.styleSheet(), QStringLiteral("QFrame{background-color: transparent;}"));
}

TEST(RadioButtonTest, InPlaceEditReportsOnlyAChangedText)
{
    QWidget window;
    auto* radio = new CRadioButton(QStringLiteral("Template"), &window);
    radio->resize(120, 24);
    window.show();
    QSignalSpy changed(radio, &CRadioButton::SignalTextChanged);

    // Not editable: a double click opens nothing.
    QTest::mouseDClick(radio, Qt::LeftButton);
    EXPECT_EQ(radio->Editor(), nullptr);

    radio->SetEditable(true);
    QTest::mouseDClick(radio, Qt::LeftButton);
    ASSERT_NE(radio->Editor(), nullptr);
    EXPECT_EQ(radio->Editor()->selectedText(), QStringLiteral("Template"));
    QTest::keyClicks(radio->Editor(), QStringLiteral("Night"));
    QTest::keyClick(radio->Editor(), Qt::Key_Escape);
    EXPECT_EQ(radio->Editor(), nullptr);
    EXPECT_EQ(radio->text(), QStringLiteral("Template"));
    EXPECT_EQ(changed.count(), 0);

    // Confirmed unchanged: nothing reported.
    QTest::mouseDClick(radio, Qt::LeftButton);
    QTest::keyClick(radio->Editor(), Qt::Key_Return);
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseDClick(radio, Qt::LeftButton);
    QTest::keyClicks(radio->Editor(), QStringLiteral("Night"));
    QTest::keyClick(radio->Editor(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(radio->text(), QStringLiteral("Night"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Night"));
    EXPECT_EQ(radio->Editor(), nullptr);
}
