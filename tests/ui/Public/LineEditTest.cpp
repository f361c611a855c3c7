/*
 * Types, clicks and pastes into the client's text fields and spin box, then compares the text, the
 * signals and the tips that result. A refused input reports its tip through the handler set with
 * SetInputTipHandler; most tests swap in a recorder for it, and one leaves it out to look at the
 * real tooltip. Each test builds its own widgets, but the handler and the clipboard are shared by
 * the whole program, so a test that changes the handler puts it back and one that pastes fills the
 * clipboard first.
 */
#include "Public/CIntSpinBox.h"
#include "Public/CLineEdit.h"
#include "Public/CPasswordLineEdit.h"
#include "Public/CValidateLineEdit.h"
#include "Public/InputTip.h"
#include "ToolTip/CToolLabel.h"
#include "ToolTip/CToolTip.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

struct ShownTip {
    QPoint pos;
    QString text;
    QWidget* widget;
};

// Records the tips instead of showing them.
class TipRecorder {
public:
    // The handler captures this, so the recorder must stay at one address until its destructor has
    // put the previous handler back. Recorders may nest only if the last one made goes first.
    TipRecorder()
    {
        m_previous = qZelvio::SetInputTipHandler(
            [this](const QPoint& pos, const QString& text, QWidget* widget) { tips.push_back({pos, text, widget}); });
    }
    ~TipRecorder() { qZelvio::SetInputTipHandler(std::move(m_previous)); }

    std::vector<ShownTip> tips;

private:
    qZelvio::InputTipHandler m_previous;
};

}  // namespace

TEST(ValidateLineEdit, ForbiddenCharacterRevertsAndShowsTheTip)
{
    // Declared before the field, so it is destroyed after it and the handler is still in place
    // while the field goes.
    TipRecorder recorder;
    CValidateLineEdit edit;
    edit.move(40, 30);
    edit.show();
    QSignalSpy changed(&edit, &CValidateLineEdit::SignalTextChanged);
    QTest::keyClicks(&edit, "name");
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("name"));
    EXPECT_TRUE(recorder.tips.empty());

    // The colon is typed in the middle, as in "na:me". The refusal restores the whole text and
    // leaves the cursor at its end, 4, not at 2 where the key was pressed.
    edit.setCursorPosition(2);
    QTest::keyClicks(&edit, ":");
    EXPECT_EQ(edit.text(), QStringLiteral("name"));
    EXPECT_EQ(edit.cursorPosition(), 4);
    EXPECT_EQ(changed.count(), 4);
    ASSERT_EQ(recorder.tips.size(), 1u);
    EXPECT_EQ(recorder.tips[0].text,
              QStringLiteral("Input cannot contain any of the following characters:\n / \\ : * ? \" < > |"));
    EXPECT_EQ(recorder.tips[0].pos, CToolTip::AtField(&edit));
    EXPECT_EQ(recorder.tips[0].widget, nullptr);

    // Every one of the nine is refused; parentheses and apostrophes are not.
    for (const char* key : {"\\", "/", "*", "?", "\"", "<", ">", "|"}) {
        QTest::keyClicks(&edit, key);
        EXPECT_EQ(edit.text(), QStringLiteral("name")) << key;
    }
    // One tip from the colon above and eight from the loop: each refused key gives its own tip.
    EXPECT_EQ(recorder.tips.size(), 9u);
    QTest::keyClicks(&edit, "(it's)");
    EXPECT_EQ(edit.text(), QStringLiteral("name(it's)"));

    // A text set by the program is held to the same rule.
    edit.setText(QStringLiteral("other/name"));
    // The refusal drops the whole new text and not just the slash, so the last accepted text
    // stays.
    EXPECT_EQ(edit.text(), QStringLiteral("name(it's)"));
}

// A form that fills the field with its signals blocked: a refused character
// goes back to the text that was shown, not to an older one.
TEST(ValidateLineEdit, ARefusalKeepsATextSetWithSignalsBlocked)
{
    TipRecorder recorder;
    CValidateLineEdit edit;
    edit.show();
    QSignalSpy changed(&edit, &CValidateLineEdit::SignalTextChanged);
    // The second round matters most: after "....etcpasswd" the field is blanked with signals
    // blocked, and a refusal then has to leave it empty instead of bringing the first text back.
    for (const char* shown : {"....etcpasswd", ""}) {
        {
            // Limited to the inner braces, so that the keys below are typed with signals working
            // again.
            const QSignalBlocker blocker(&edit);
            edit.setText(QString::fromLatin1(shown));
        }
        QTest::mouseClick(&edit, Qt::LeftButton);
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, "/");
        EXPECT_EQ(edit.text(), QString::fromLatin1(shown));
    }
    EXPECT_EQ(recorder.tips.size(), 2u);
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.text(), QStringLiteral("x"));
    // Neither the two blocked fills nor the two refusals were reported; the single signal belongs
    // to the "x".
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("x"));
}

// A paste is judged as one input: "a/b" is refused whole, with one tip, and does not leave "ab"
// behind.
TEST(ValidateLineEdit, PasteWithSlashLeavesEmptyField)
{
    TipRecorder recorder;
    CValidateLineEdit edit;
    QSignalSpy changed(&edit, &CValidateLineEdit::SignalTextChanged);
    QApplication::clipboard()->setText(QStringLiteral("a/b"));
    edit.paste();
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(recorder.tips.size(), 1u);
}

TEST(ValidateLineEdit, CustomPatternAndTip)
{
    TipRecorder recorder;
    CValidateLineEdit edit;
    // The new pattern replaces the default one instead of adding to it, so the colon now passes
    // and only the apostrophe is refused.
    edit.SetRegExp(QRegularExpression(QStringLiteral("'")), QStringLiteral("No apostrophes"));
    QTest::keyClicks(&edit, "a:b'");
    EXPECT_EQ(edit.text(), QStringLiteral("a:b"));
    ASSERT_EQ(recorder.tips.size(), 1u);
    EXPECT_EQ(recorder.tips[0].text, QStringLiteral("No apostrophes"));
}

// With no recorder installed the refusal goes to the client's own tooltip.
TEST(ValidateLineEdit, RefusalShowsTheClientTooltip)
{
    CValidateLineEdit edit;
    edit.move(60, 40);
    edit.show();
    QTest::keyClicks(&edit, "cam");
    // Accepted keys show no tip. This also needs every earlier test to have left none on screen.
    EXPECT_FALSE(CToolTip::isVisible());
    QTest::keyClicks(&edit, "?");
    EXPECT_EQ(edit.text(), QStringLiteral("cam"));
    CToolLabel* tip = CToolLabel::Current();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->objectName(), QStringLiteral("ctooltip_label"));
    EXPECT_EQ(tip->text(), CValidateLineEdit::DefaultTip());
    // Under the field: what was typed stays in sight.
    EXPECT_EQ(tip->pos(), edit.mapToGlobal(QPoint(0, edit.height() + 2)));
    // Removed by hand so that the visible label does not carry over into later tests.
    delete tip;
}

TEST(LineEdit, ReportsFinishedEditingAndCursor)
{
    CLineEdit edit;
    edit.resize(200, 24);
    edit.show();
    QSignalSpy finished(&edit, &CLineEdit::SignalEditingFinished);
    QSignalSpy cursor(&edit, &CLineEdit::SignalCursorPosition);
    QTest::keyClicks(&edit, "abc");
    QTest::keyClick(&edit, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toString(), QStringLiteral("abc"));
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(1, 12));
    // Typing "abc" moved the cursor too, yet only the click is counted.
    ASSERT_EQ(cursor.count(), 1);
    // Compared with the field's own position, since the character under a pixel depends on the
    // font.
    EXPECT_EQ(cursor.at(0).at(0).toInt(), edit.cursorPosition());
}

TEST(PasswordLineEdit, ClipboardKeysDoNothing)
{
    CPasswordLineEdit edit;
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    QClipboard* clipboard = QApplication::clipboard();

    // A plain field pastes, so the keys do reach a line edit here.
    QLineEdit plain;
    clipboard->setText(QStringLiteral("pasted"));
    QTest::keyClick(&plain, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(plain.text(), QStringLiteral("pasted"));

    QTest::keyClicks(&edit, "secret");
    QTest::keySequence(&edit, QKeySequence::Paste);
    EXPECT_EQ(edit.text(), QStringLiteral("secret"));
    edit.selectAll();
    QTest::keySequence(&edit, QKeySequence::Copy);
    // Still the old clipboard text: had the copy worked, it would read "secret".
    EXPECT_EQ(clipboard->text(), QStringLiteral("pasted"));
    QTest::keySequence(&edit, QKeySequence::Cut);
    EXPECT_EQ(edit.text(), QStringLiteral("secret"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("pasted"));
    // The selection from selectAll() is still there because the cut did nothing, so one Backspace
    // clears all six letters. It also shows that ordinary editing keys work.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QString());
}

TEST(IntSpinBox, RefusesPlusAndDoubleZero)
{
    CIntSpinBox spin;
    spin.setRange(0, 99);
    struct Case {
        const char* text;
        QValidator::State expected;
    };
    // "00" is refused although it would read as 0, and "100" because it is above the maximum of
    // 99.
    for (const Case& c : {Case{"+", QValidator::Invalid}, Case{"00", QValidator::Invalid},
                          Case{"0", QValidator::Acceptable}, Case{"42", QValidator::Acceptable},
                          Case{"100", QValidator::Invalid}}) {
        QString text = QString::fromLatin1(c.text);
        int pos = int(text.size());
        // Called through QAbstractSpinBox, where validate() is public; being virtual, it still
        // runs the spin box's own version. It takes text and position by reference, hence the
        // local variables.
        EXPECT_EQ(static_cast<const QAbstractSpinBox&>(spin).validate(text, pos), c.expected) << c.text;
    }

    spin.setValue(7);
    spin.selectAll();
    // The first 0 replaces the selected 7; the second would make "00" and is refused, which leaves
    // "0".
    QTest::keyClicks(&spin, "00");
    EXPECT_EQ(spin.text(), QStringLiteral("0"));
    spin.selectAll();
    QTest::keyClicks(&spin, "+");
    EXPECT_EQ(spin.text(), QStringLiteral("0"));

    spin.setValue(5);
    // Read-only input blocks typed digits but not stepping: the 3 is ignored, while the Up key
    // still takes 5 to 6.
    spin.SetInputReadOnly(true);
    spin.selectAll();
    QTest::keyClicks(&spin, "3");
    EXPECT_EQ(spin.value(), 5);
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(spin.value(), 6);
    spin.SetInputReadOnly(false);
    spin.selectAll();
    QTest::keyClicks(&spin, "3");
    EXPECT_EQ(spin.text(), QStringLiteral("3"));
}
