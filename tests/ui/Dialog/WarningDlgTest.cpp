// The message box and the question: answers, sizes, automatic closing.
#include "Dialog/CWarningDlg.h"

#include "UiTestSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using ZelvioTest::AnswerNextModal;

namespace {

// Searches the whole child tree by object name and gives null when nothing matches. The callers
// use the result unchecked, so the names must be those the dialog sets.
QPushButton* Button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

TEST(WarningDlgTest, QuestionAnswers)
{
    struct Case {
        const char* answer;
        int expected;
    };
    // An answer is either a button's object name or the word "return", which stands for the key.
    // Return counts as the confirm button, and the close button counts as Cancel.
    const Case cases[] = {{"return", 1}, {"m_pConfirmBtn", 1}, {"m_pCancelBtn", 0}, {"m_pCloseBtn", 0}};
    for (const Case& c : cases) {
        QString name;
        // Set up before the question is asked, because CheckMessageInfo gives its result only once
        // the box is closed.
        AnswerNextModal([&](QWidget* modal) {
            name = modal->objectName();
            QTest::keyClick(modal, Qt::Key_Escape);  // never closes it
            if (QLatin1String(c.answer) == QLatin1String("return"))
                QTest::keyClick(modal, Qt::Key_Return);
            else
                Button(modal, c.answer)->click();
        });
        EXPECT_EQ(CWarningDlg::CheckMessageInfo(QStringLiteral("Question"), QStringLiteral("Delete?"), nullptr),
                  c.expected)
            << c.answer;
        EXPECT_EQ(name, "CBaseDialogClass2");
    }
}

TEST(WarningDlgTest, MessageClosesByReturnOrCloseButton)
{
    QString name;
    bool closeShown = false;
    AnswerNextModal([&](QWidget* modal) {
        name = modal->objectName();
        // Read while the box is still up: after Return it is hidden, and its children no longer
        // count as visible.
        closeShown = Button(modal, "m_pCloseBtn")->isVisible();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    EXPECT_EQ(CWarningDlg::ShowMessageInfo(QStringLiteral("Note"), QStringLiteral("Saved."), nullptr, false), 1);
    EXPECT_EQ(name, "CBaseDialogClass1");
    EXPECT_TRUE(closeShown);

    AnswerNextModal([](QWidget* modal) { Button(modal, "m_pCloseBtn")->click(); });
    EXPECT_EQ(CWarningDlg::ShowMessageInfo(QStringLiteral("Note"), QStringLiteral("Saved."), nullptr, false), 0);
}

TEST(WarningDlgTest, MessageClosesItselfAfterThreeSeconds)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(CWarningDlg::ShowMessageInfo(QStringLiteral("Note"), QStringLiteral("Saved."), nullptr, true), 0);
    // Nobody answers here, so the result is 0, as with the close button. There is no upper bound,
    // so a slow machine does not fail the test.
    EXPECT_GE(clock.elapsed(), CWarningDlg::kAutoCloseMs * 9 / 10);  // coarse timer
}

TEST(WarningDlgTest, BoxSizesToItsLongestLine)
{
    CWarningDlg small;
    small.SetText(QStringLiteral("Done"));
    // Unlike the static calls, open() does not block, so the size can be read at once.
    small.open();
    EXPECT_EQ(small.size(), QSize(CWarningDlg::kMinWidth, CWarningDlg::kMinHeight));
    small.reject();

    CWarningDlg wide;
    const QString line = QStringLiteral("The camera \"Gate 1\" could not be reached at this moment, try again later");
    wide.SetText(line + "\nsecond line");
    wide.open();
    EXPECT_GT(wide.width(), CWarningDlg::kMinWidth);
    EXPECT_GT(wide.width(), QFontMetrics(wide.font()).horizontalAdvance(line));
    EXPECT_EQ(wide.minimumSize(), wide.maximumSize()) << "not resizable";
    wide.reject();
}

TEST(WarningDlgTest, NamesHoldingMarkupAreShownLiterally)
{
    CWarningDlg box;
    // The tags add 14 characters to the 25 of the bare sentence.
    box.SetText(QStringLiteral("<b>Gate</b> & <i>Yard</i> were deleted."));
    auto* label = box.findChild<QLabel*>(QStringLiteral("m_pInfoLabel"));
    ASSERT_NE(label, nullptr);
    // Qt's default for a label, AutoText, would take this text for rich text and swallow the tags.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    box.open();
    // Shown literally, the tags widen the box beyond the bare words.
    EXPECT_GT(label->sizeHint().width(),
              QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("Gate & Yard were deleted.")) + 30);
    box.reject();
}
