// The dialog frame: buttons and texts, keys, behaviour flags, dragging, content.
#include "Dialog/CBaseDialog.h"

#include "Widget/CTitleWidget.h"

#include "UiTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reaches the form the derived dialogs use, by its object names.
class Dialog : public CBaseDialog {
public:
    using CBaseDialog::CBaseDialog;
    // Get searches the whole child tree by object name and type, and yields null when no child
    // matches both. The type defaults to QPushButton, so button lookups need only the name, while
    // the title widget has to be asked for by its type.
    struct Form {
        QWidget* owner;
        template <class T = QPushButton>
        T* Get(const char* name) const { return owner->findChild<T*>(QLatin1String(name)); }
    };
    Form Ui() { return {this}; }
};

// Events are delivered by sendEvent, so the dialog has handled them when the call returns and its
// position can be checked on the next line. Local and global positions are passed separately: the
// local one decides where a press lands, while the global one can lie beyond the screen.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& local, const QPoint& global)
{
    // On release the set of held buttons is empty, since the button that caused the event is
    // already up. A press or a move reports the left button as held.
    QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(BaseDialogTest, ButtonsAndTextsFollowTheConstructor)
{
    // The two dialogs differ only in their last two arguments: false and true here give Confirm
    // and Cancel without a left button, true and false below give Yes and No with one.
    Dialog kept(nullptr, true, true, true, false, true);
    EXPECT_EQ(kept.Ui().Get("m_pConfirmBtn")->text(), "Confirm");
    EXPECT_EQ(kept.Ui().Get("m_pCancelBtn")->text(), "Cancel");
    // isHidden() is asked instead of isVisible() because the dialog is never shown, and a child of
    // an unshown window counts as not visible even when it was not hidden itself.
    EXPECT_TRUE(kept.Ui().Get("m_pCloseBtn")->isHidden());
    EXPECT_TRUE(kept.Ui().Get("m_pLeftBtn")->isHidden());
    EXPECT_TRUE(kept.Ui().Get("m_pCifBtn")->isHidden());

    Dialog yesNo(nullptr, true, true, true, true, false);
    EXPECT_EQ(yesNo.Ui().Get("m_pConfirmBtn")->text(), "Yes");
    EXPECT_EQ(yesNo.Ui().Get("m_pCancelBtn")->text(), "No");
    EXPECT_FALSE(yesNo.Ui().Get("m_pLeftBtn")->isHidden());
    EXPECT_EQ(yesNo.Ui().Get("m_pLeftBtn")->text(), "Online Devices");
    yesNo.SetLeftBtnText(QStringLiteral("Scan"));
    EXPECT_EQ(yesNo.Ui().Get("m_pLeftBtn")->text(), "Scan");
    EXPECT_EQ(yesNo.Ui().Get<CTitleWidget>("m_pTitleWidget")->TextMargins(), QMargins(0, 0, 22, 0));
}

TEST(BaseDialogTest, EscapeNeverClosesAndReturnClicksTheConfirmButton)
{
    // A fresh dialog is needed for each key, because accepting closes it.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Select)}) {
        Dialog dialog(nullptr, false);  // no bottom row: the confirm button is hidden
        dialog.open();
        // QDialog rejects on Escape by default, so staying visible here shows that the dialog
        // handles the key differently.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key(key));
        EXPECT_FALSE(dialog.isVisible()) << key;
        // The result tells an accept from other ways of closing, which would leave the dialog
        // hidden just the same.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
}

TEST(BaseDialogTest, ButtonsWithTheirBehaviourOffOnlyReport)
{
    // With the three behaviours off, each button still emits its signal but leaves the dialog
    // open. They are switched on again one at a time further down.
    Dialog dialog;
    dialog.SetOKBtnBehavior(false);
    dialog.SetCancleBtnBehavior(false);
    dialog.SetCloseBtnBehavior(false);
    dialog.SetShowCloseBtn(true);
    dialog.open();
    QSignalSpy ok(&dialog, &CBaseDialog::ClickedOKBtnSig);
    QSignalSpy cancel(&dialog, &CBaseDialog::ClickedCancleBtnSig);
    QSignalSpy close(&dialog, &CBaseDialog::ClickedCloseBtnSig);
    // Return takes the path of the confirm button, so it is counted by the same signal as a click.
    QTest::keyClick(&dialog, Qt::Key_Return);
    dialog.Ui().Get("m_pCancelBtn")->click();
    dialog.Ui().Get("m_pCloseBtn")->click();
    // One count each also shows that no button sets off the signal of another.
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_EQ(close.count(), 1);
    EXPECT_TRUE(dialog.isVisible());

    // A disabled confirm button does nothing, whatever its behaviour.
    dialog.SetOkBtnEnable(false);
    // The count stays at 1 from the earlier Return: a disabled button swallows the key without
    // reporting it.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(ok.count(), 1);
    // Turning the closing behaviour back on must not override the disabled state, so Return still
    // leaves the dialog open.
    dialog.SetOKBtnBehavior(true);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());

    // The confirm button is still disabled here, and cancelling works independently of it.
    dialog.SetCancleBtnBehavior(true);
    dialog.Ui().Get("m_pCancelBtn")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(BaseDialogTest, DraggingStartsOnlyInTheTitleArea)
{
    Dialog dialog;
    dialog.move(200, 200);
    dialog.show();
    // Read after show(), since the window system may have placed the window elsewhere. The global
    // points of the first two drags are relative to it.
    const QPoint start = dialog.pos();

    // 33 pixels down is below the title area: no drag.
    SendMouse(&dialog, QEvent::MouseButtonPress, QPoint(50, 33), start + QPoint(50, 33));
    SendMouse(&dialog, QEvent::MouseMove, QPoint(80, 60), start + QPoint(80, 60));
    SendMouse(&dialog, QEvent::MouseButtonRelease, QPoint(80, 60), start + QPoint(80, 60));
    EXPECT_EQ(dialog.pos(), start);

    // Row 32 is the last one that starts a drag; the press at row 33 above did not. The pressed
    // point becomes the anchor that follows the pointer.
    SendMouse(&dialog, QEvent::MouseButtonPress, QPoint(50, 32), start + QPoint(50, 32));
    SendMouse(&dialog, QEvent::MouseMove, QPoint(80, 52), start + QPoint(80, 52));
    // The pointer went from (50, 32) to (80, 52), so the dialog moves by the difference, (30, 20).
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));

    // Past the screen edge the anchor point stays inside the available area.
    const QRect area = dialog.screen()->availableGeometry();
    // The pointer is 500 pixels past the bottom right corner. Without a limit, the anchor point
    // would end up there too and the title could no longer be reached.
    SendMouse(&dialog, QEvent::MouseMove, QPoint(0, 0), QPoint(area.right() + 500, area.bottom() + 500));
    EXPECT_TRUE(area.contains(dialog.pos() + QPoint(50, 32)));
    SendMouse(&dialog, QEvent::MouseButtonRelease, QPoint(0, 0), QPoint(0, 0));
    const QPoint released = dialog.pos();
    // This move still reports the left button as held, so it is the release that must have ended
    // the drag, not the button state of the move.
    SendMouse(&dialog, QEvent::MouseMove, QPoint(10, 10), QPoint(400, 400));
    EXPECT_EQ(dialog.pos(), released);
}

TEST(BaseDialogTest, ContentWidgetsStackInRows)
{
    Dialog dialog;
    // Null content is refused by the return value, and the dialog still takes real widgets
    // afterwards.
    EXPECT_FALSE(dialog.SetContentWnd(nullptr));
    // The labels are created without a parent. SetContentWnd puts them under the dialog's set-up
    // widget, which makes the dialog their owner, so the test does not delete them.
    auto* first = new QLabel(QStringLiteral("first"));
    auto* second = new QLabel(QStringLiteral("second"));
    EXPECT_TRUE(dialog.SetContentWnd(first));
    EXPECT_TRUE(dialog.SetContentWnd(second));
    EXPECT_EQ(first->parentWidget(), dialog.GetSetUpUiWidget());
    // Row positions are settled by the layout, so the dialog is sized and shown before the
    // geometries are compared.
    dialog.resize(300, 300);
    dialog.show();
    EXPECT_LT(first->geometry().bottom(), second->geometry().top());
}

TEST(BaseDialogTest, TitleIsShortenedAsItsAlignmentSays)
{
    CTitleWidget title;
    title.resize(200, 30);
    title.SetTextMargins(0, 0, 22, 0);
    // Widths are measured in the title's own font, so the test does not depend on which font is
    // installed.
    const QFontMetrics metrics(title.font());
    const QRect rect(0, 0, 200, 30);
    int flags = 0;

    // Centred and fitting the width, but running under the right margin: dots.
    QString text = QStringLiteral("W");
    // Centred at 100 with a right margin of 22, half the text has 78 pixels. The loop stops while
    // that half is still at most 86, just past the limit. With a W of 12 pixels it ends at 14
    // letters: 168 wide, half 84, which is over 78, yet 168 is within the 178 allowed for the
    // whole text.
    while (metrics.horizontalAdvance(text + "W") / 2 <= 100 - 22 + 8)
        text += 'W';
    // These two conditions are what makes the case meaningful. A font whose letters are too wide
    // to land in this narrow range stops the test here instead of giving a misleading result.
    ASSERT_GT(metrics.horizontalAdvance(text) / 2, 100 - 22);
    ASSERT_LE(metrics.horizontalAdvance(text), 200 - 22);
    title.SetTitle(text);
    const QString shortened = title.TextToDraw(rect, &flags);
    EXPECT_TRUE(shortened.endsWith('.'));
    EXPECT_LT(metrics.horizontalAdvance(shortened) / 2, 100 - 22);
    EXPECT_EQ(flags, int(Qt::AlignCenter));

    // Too wide: elided to the rectangle less the margins, and drawn from the left.
    const QString wide = QString(60, 'W');
    title.SetTitle(wide);
    const QString elided = title.TextToDraw(rect, &flags);
    EXPECT_LE(metrics.horizontalAdvance(elided), 200 - 22);
    // The single ellipsis character marks the eliding path; the centred case above ends in plain
    // full stops.
    EXPECT_TRUE(elided.endsWith(QChar(0x2026)));
    EXPECT_TRUE(flags & Qt::AlignLeft);

    // Left-aligned and fitting: drawn in full without regard to the margins.
    title.SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title.SetTitle(text);
    EXPECT_EQ(title.TextToDraw(rect, &flags), text);
    // Right alignment leaves even the 60 letters untouched, although they are far wider than the
    // rectangle.
    title.SetAlignment(Qt::AlignRight);
    title.SetTitle(wide);
    EXPECT_EQ(title.TextToDraw(rect, &flags), wide);
}

TEST(BaseDialogTest, TitleCandidatesShortenOneStepAtATime)
{
    // For ABCDEF the candidates are ABCDEF. ABCDE.. ABCD.. ABC. AB. A. and "."
    CTitleWidget title;
    const QFontMetrics metrics(title.font());
    const QStringList candidates = {"ABCDEF.", "ABCDE..", "ABCD..", "ABC.", "AB.", "A.", "."};
    title.SetTitle(QStringLiteral("ABCDEF"));
    // Counts the candidates that this font lets the test tell apart.
    int checked = 0;
    for (const QString& expected : candidates) {
        // A width and margin at which exactly this candidate is the first to fit.
        const int half = metrics.horizontalAdvance(expected) / 2 + 1;
        // The first candidate that fits wins, so a longer one that already fits would be returned
        // instead of the expected one.
        bool earlierFits = false;
        for (const QString& earlier : candidates) {
            if (earlier == expected)
                break;
            earlierFits = earlierFits || metrics.horizontalAdvance(earlier) / 2 < half;
        }
        // The second condition skips cases where the full title would fit beside the margin and
        // need no shortening.
        if (earlierFits || metrics.horizontalAdvance("ABCDEF") / 2 <= half)
            continue;  // not separable in this font
        const int margin = 40;
        title.SetTextMargins(0, 0, margin, 0);
        // Half the width less the margin gives back exactly half. For a candidate 30 pixels wide,
        // half is 16 and the width 112; 56 - 40 = 16, and the candidate's own half of 15 is just
        // under it.
        const int width = 2 * (half + margin);
        // A title wider than this would be elided and drawn from the left, which is the other
        // path, so such a case is skipped.
        if (metrics.horizontalAdvance("ABCDEF") > width - margin)
            continue;
        int flags = 0;
        EXPECT_EQ(title.TextToDraw(QRect(0, 0, width, 30), &flags), expected);
        ++checked;
    }
    // Keeps the test from passing empty-handed when the font makes it skip nearly all candidates.
    EXPECT_GE(checked, 3);
}

namespace {

// Counts paint events and still lets the base class draw, so the title behaves as usual while
// being watched.
class CountingTitle : public CTitleWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        CTitleWidget::paintEvent(event);
    }
};

}  // namespace

TEST(BaseDialogTest, SameTitleOrAlignmentDoesNotRepaint)
{
    CountingTitle title;
    title.resize(200, 30);
    title.show();
    // The first paint after show() must be over before counting, or it would be added to the first
    // change.
    ASSERT_TRUE(ZelvioTest::WaitForUi([&] { return title.paints > 0; }));
    // A change only schedules its repaint, so events are processed before the count is read, twice
    // to catch a paint that is posted during the first round.
    const auto repaintsAfter = [&](const std::function<void()>& change) {
        const int before = title.paints;
        change();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return title.paints - before;
    };
    EXPECT_EQ(repaintsAfter([&] { title.SetTitle(QStringLiteral("Devices")); }), 1);
    EXPECT_EQ(repaintsAfter([&] { title.SetTitle(QStringLiteral("Devices")); }), 0);
    // No repaint here means that the title was already centred, without any alignment having been
    // set.
    EXPECT_EQ(repaintsAfter([&] { title.SetAlignment(Qt::AlignCenter); }), 0);
    EXPECT_EQ(repaintsAfter([&] { title.SetAlignment(Qt::AlignLeft); }), 1);
    // Only the low 8 bits count: a vertical flag beyond them changes nothing.
    EXPECT_EQ(repaintsAfter([&] { title.SetAlignment(Qt::AlignLeft | Qt::AlignBaseline); }), 0);
}
