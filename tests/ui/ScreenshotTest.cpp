// Pictures of the message box, the wait dialog, a toast and the framed
// dialogs of the first start in the client's look, kept in the build tree for
// a person to look at.
#include "Dialog/CProgress.h"
#include "Dialog/ChaseDialog.h"
#include "Dialog/CWarningDlg.h"
#include "Guide/CGuideDialog.h"
#include "Toast/CInformationDlg.h"
#include "UserLogin/CUserLoginDialog.h"

#include "UiTestSupport.h"

#include <QImage>
#include <QMovie>
#include <QPainter>

#include <gtest/gtest.h>

using ZelvioTest::Keep;

namespace {

// Pixels of a clearly blue tone: the theme's information and wait pictures.
int BluePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() > 150 && c.blue() > c.red() + 60;
        }
    return count;
}

// Dark pixels on light ground in a region: text.
int DarkPixels(const QImage& image, const QRect& region)
{
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            count += qGray(image.pixel(x, y)) < 90;
    return count;
}

// The title bar of a framed dialog: a dark band carrying a light title.
void ExpectReadableTitle(const QImage& image, const char* dialog)
{
    const QRect band(8, 6, image.width() - 40, 22);
    int dark = 0;
    int light = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x) {
            const int gray = qGray(image.pixel(x, y));
            dark += gray < 90;
            light += gray > 190;
        }
    EXPECT_GT(dark, band.width() * band.height() * 3 / 4) << dialog << ": the title bar is dark";
    EXPECT_GT(light, 40) << dialog << ": the title is light";
}

}  // namespace

TEST(ScreenshotTest, MessageBoxWaitDialogAndToast)
{
    CWarningDlg box;
    box.SetTitle(QStringLiteral("Mivano Ovanta Cirrel Client"));
    box.SetText(QStringLiteral("The camera <Gate 1> was added."));
    box.SetShowCloseBtn(true);
    box.open();
    const QImage boxImage = ZelvioTest::Grab(box);
    box.reject();

    ChaseDialog wait(nullptr, QStringLiteral(":/images/Loading.gif"), QStringLiteral("Please wait..."), true);
    wait.open();
    QMovie* movie = wait.findChild<QMovie*>();
    ASSERT_NE(movie, nullptr);
    movie->jumpToFrame(3);
    const QImage waitImage = ZelvioTest::Grab(wait);
    wait.OnImmediatelyStopChase();

    CInformationDlg::ShowInformationAtScreenRightBottom(QStringLiteral("Recording of Gate 1 started."), nullptr, false);
    const QImage toastImage = ZelvioTest::Grab(*CInformationDlg::Instance());
    delete CInformationDlg::Instance();

    Keep(boxImage, QStringLiteral("message-box.png"));
    Keep(waitImage, QStringLiteral("wait-dialog.png"));
    Keep(toastImage, QStringLiteral("toast.png"));
    QImage sheet(boxImage.width() + waitImage.width() + toastImage.width() + 40,
                 qMax(boxImage.height(), qMax(waitImage.height(), toastImage.height())) + 20, QImage::Format_RGB32);
    sheet.fill(QColor(90, 96, 102));
    {
        QPainter painter(&sheet);
        painter.drawImage(10, 10, boxImage);
        painter.drawImage(20 + boxImage.width(), 10, waitImage);
        painter.drawImage(30 + boxImage.width() + waitImage.width(), 10, toastImage);
    }
    Keep(sheet, QStringLiteral("dialogs.png"));

    EXPECT_GT(BluePixels(boxImage), 200) << "the information icon";
    EXPECT_GT(BluePixels(waitImage), 50) << "the wait animation";
    EXPECT_GT(DarkPixels(boxImage, QRect(100, 60, boxImage.width() - 110, 100)), 50) << "the message text";
    EXPECT_GT(DarkPixels(boxImage, QRect(0, boxImage.height() - 50, boxImage.width(), 45)), 30) << "button texts";
    ExpectReadableTitle(boxImage, "message box");
}

TEST(ScreenshotTest, FramedDialogsOfTheFirstStartShowTheirTitleOnTheDarkBar)
{
    // The user manager holds no user here.
    CUserLoginDialog registration(CUserLoginDialog::StartUp, nullptr);
    ASSERT_TRUE(registration.IsRegistration());
    registration.open();
    const QImage registrationImage = ZelvioTest::Grab(registration);
    registration.reject();

    CGuideDialog guide(nullptr);
    guide.open();
    const QImage guideImage = ZelvioTest::Grab(guide);
    guide.reject();

    Keep(registrationImage, QStringLiteral("register-dialog.png"));
    Keep(guideImage, QStringLiteral("guide-dialog.png"));
    ExpectReadableTitle(registrationImage, "registration");
    ExpectReadableTitle(guideImage, "guide");
}

TEST(ScreenshotTest, ProgressDialogAndStyledControls)
{
    CProgress progress;
    progress.SetProgressText(QStringLiteral("Searching logs of Gate 1"));
    progress.open();
    progress.OnProgressChanged(3, 5);
    const QImage progressImage = ZelvioTest::Grab(progress);
    progress.reject();
    Keep(progressImage, QStringLiteral("progress-dialog.png"));
    EXPECT_GT(BluePixels(progressImage), 300) << "the filled part of the bar";
}
