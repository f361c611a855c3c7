// The name input and log backup dialogs: refusals by tooltip, what they hand
// to their callers and when they close.
#include "Dialog/CInputInfoDlg.h"
#include "Dialog/CLogBackup.h"

#include "Public/CPathComboBox.h"
#include "Public/CValidateLineEdit.h"
#include "ToolTip/CToolLabel.h"
#include "ToolTip/CToolTip.h"

#include "UiTestSupport.h"

#include <QFileDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using ZelvioTest::AnswerNextModal;
using ZelvioTest::WaitForUi;

namespace {

class InputDialogsTest : public testing::Test {
protected:
    // A tip left by one test would be found by the next one's visibility check. Deleting a null
    // pointer does nothing, so tests that showed no tip need no special case.
    void TearDown() override { delete CToolLabel::Current(); }

    template <class T = QPushButton>
    static T* Child(QWidget* dialog, const char* name)
    {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    // A tip shown while the dialog is still being activated would be closed
    // by the activation; act only once it is the active window.
    static bool Activated(QWidget* dialog)
    {
        // The answer is handed back, so a dialog that is not active within five seconds is
        // reported by the calling test.
        return WaitForUi([dialog] { return dialog->isActiveWindow(); }, 5000);
    }
};

}  // namespace

TEST_F(InputDialogsTest, NameDialogRefusesBlankNamesAndLeavesClosingToTheCaller)
{
    CInputInfoDlg dialog;
    EXPECT_EQ(dialog.size(), QSize(324, 160));
    auto* field = Child<CValidateLineEdit>(&dialog, "m_pEditName");
    ASSERT_NE(field, nullptr);
    // Two signals are watched: the name dialog's own, which carries the accepted name, and the
    // base class's, which reports the confirm button.
    QSignalSpy named(&dialog, &CInputInfoDlg::ClickedOKSig);
    QSignalSpy confirmClicked(&dialog, &CBaseDialog::ClickedOKBtnSig);

    // Set inside the handler, to prove that it ran and met this dialog; its checks would otherwise
    // be skipped unnoticed.
    bool answered = false;
    // The handler is set up before exec(), which blocks until the handler has closed the dialog.
    AnswerNextModal([&](QWidget* modal) {
        answered = modal == &dialog;
        EXPECT_TRUE(Activated(&dialog));
        EXPECT_TRUE(field->hasFocus());

        // Only blanks: refused at the field, and the dialog stays.
        QTest::keyClicks(field, "   ");
        Child(&dialog, "m_pConfirmBtn")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(CToolTip::isVisible());
        EXPECT_EQ(CToolTip::text(), QStringLiteral("Name cannot be empty."));
        EXPECT_EQ(named.count(), 0);

        // Return checks the name itself, without the confirm button.
        field->clear();
        QTest::keyClicks(field, "  Gate preset ");
        // The refused click above may already have been counted, so the comparison is with the
        // count before Return and not with zero.
        const int clicksBefore = confirmClicked.count();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(confirmClicked.count(), clicksBefore);
        // The count is asserted first because the next lines read the first emission, which must
        // exist.
        ASSERT_EQ(named.count(), 1);
        // Surrounding blanks are trimmed: "  Gate preset " is handed over as "Gate preset", with
        // the inner blank kept.
        EXPECT_EQ(named.at(0).at(0).toString(), QStringLiteral("Gate preset"));
        // The second argument is the point for a tip at the field, so a caller that turns the name
        // down can show its reason there.
        EXPECT_EQ(named.at(0).at(1).toPoint(), CToolTip::AtField(field));
        // A valid name does not close the dialog either: the caller does.
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());

        Child(&dialog, "m_pCancelBtn")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(answered);
}

TEST_F(InputDialogsTest, NameIsLimitedTo64BytesAndPrefilled)
{
    CInputInfoDlg dialog;
    auto* field = Child<CValidateLineEdit>(&dialog, "m_pEditName");
    // The name is prefilled with a blank on both sides, and GetName returns it trimmed.
    dialog.SetName(QStringLiteral(" North gate "));
    EXPECT_EQ(dialog.GetName(), QStringLiteral("North gate"));
    field->clear();
    // The letter takes one byte, so of the 70 typed characters exactly the first 64 remain. The
    // limit counts bytes, so characters that take several would reach it sooner.
    QTest::keyClicks(field, QString(70, QLatin1Char('n')));
    EXPECT_EQ(field->text(), QString(CInputInfoDlg::kMaxNameBytes, QLatin1Char('n')));
}

TEST_F(InputDialogsTest, LogBackupRefusesAnEmptyPathAndStaysOpen)
{
    CLogBackup dialog;
    EXPECT_EQ(dialog.size(), QSize(300, 180));
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("Backup Log"));
    EXPECT_EQ(Child(&dialog, "m_pConfirmBtn")->text(), QStringLiteral("Backup"));
    QSignalSpy accepted(&dialog, &CLogBackup::SignalAccepted);

    AnswerNextModal([&](QWidget*) {
        EXPECT_TRUE(Activated(&dialog));
        EXPECT_TRUE(Child(&dialog, "m_pCloseBtn")->isVisible());
        // With no path given, the click ends in a tip: the dialog stays and the signal is not
        // emitted.
        Child(&dialog, "m_pConfirmBtn")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(CToolTip::isVisible());
        EXPECT_EQ(CToolTip::text(), QStringLiteral("File path cannot be empty."));
        EXPECT_EQ(accepted.count(), 0);
        // Escape never closes it; the close button does.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        Child(&dialog, "m_pCloseBtn")->click();
    });
    // Closing by the close button counts as a rejection, and no path is handed over on that way
    // out either.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(accepted.count(), 0);
}

TEST_F(InputDialogsTest, LogBackupChoosesAnXmlFileAndHandsItOverBeforeClosing)
{
    ZelvioTest::TempDir dir;
    CLogBackup dialog;
    auto* box = Child<CPathComboBox>(&dialog, "pBackcBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->FileMode(), QFileDialog::AnyFile);

    QString handedOver;
    // Sampled inside the signal handler, because after exec() the dialog is closed in any case and
    // the order could no longer be seen.
    bool openWhenHanded = false;
    QObject::connect(&dialog, &CLogBackup::SignalAccepted, [&](const QString& path) {
        handedOver = path;
        openWhenHanded = dialog.isVisible();
    });
    // The name has no extension on purpose, so that the one added by the chooser can be seen at
    // the end.
    const QString chosen = QString::fromStdString(dir.File("backup"));
    AnswerNextModal([&](QWidget*) {
        // The inner handler has to be in place before showPopup() opens the chooser. It picks the
        // file, so the path is in the box when the confirm button is clicked afterwards.
        AnswerNextModal<QFileDialog>([&](QFileDialog* chooser) {
            EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Select Log Backup File"));
            EXPECT_EQ(chooser->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(chooser->nameFilters(), QStringList{QStringLiteral("XML(*.xml)")});
            chooser->selectFile(chosen);
            // accept() is protected here; it is a slot all the same.
            QMetaObject::invokeMethod(chooser, "accept");
        });
        box->showPopup();
        Child(&dialog, "m_pConfirmBtn")->click();
        // If the path was refused, the dialog is closed here, so the test fails on the result
        // instead of waiting forever in exec().
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // The chooser's filter gives a bare name its extension.
    EXPECT_EQ(handedOver, chosen + QStringLiteral(".xml"));
    EXPECT_TRUE(openWhenHanded);
}

TEST_F(InputDialogsTest, LogBackupTakesATypedPath)
{
    ZelvioTest::TempDir dir;
    CLogBackup dialog;
    auto* box = Child<CPathComboBox>(&dialog, "pBackcBox");
    ASSERT_NE(box->lineEdit(), nullptr) << "a path cannot be typed";
    QString handedOver;
    QObject::connect(&dialog, &CLogBackup::SignalAccepted, [&](const QString& path) { handedOver = path; });
    // The path is complete with its extension, since no file chooser takes part in this case to
    // add one.
    const QString typed = QString::fromStdString(dir.File("typed.xml"));
    AnswerNextModal([&](QWidget*) {
        box->setFocus();
        // The keys go to the box itself; an editable combo box passes them on to its line edit.
        QTest::keyClicks(box, typed);
        Child(&dialog, "m_pConfirmBtn")->click();
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // A typed path arrives unchanged, in contrast to the chosen one above, which gained its
    // extension.
    EXPECT_EQ(handedOver, typed);
}
