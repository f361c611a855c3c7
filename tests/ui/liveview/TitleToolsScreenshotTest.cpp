// The broadcast window, the arming dialog and the snapshot viewer as a
// person sees them, with the demo world's devices.
#include "TitleToolsFixture.h"

#include "MainView/DeviceBroadCastModel.h"
#include "liveview/CBroadCastWidget.h"
#include "liveview/CDeviceSetalarm.h"
#include "liveview/SnapShotDialog.h"

#include "Alarm/Core/CAlarmMgr.h"

#include <QLabel>
#include <QPainter>
#include <QTabWidget>

using namespace ZelvioTest;

namespace {

class TitleToolsScreenshotTest : public TitleToolsTest {
protected:
    void SetUp() override
    {
        TitleToolsTest::SetUp();
        RegisterLists();
    }
    void TearDown() override
    {
        Zelvio::CAlarmMgr::Instance()->ClearDeviceGuards();
        Zelvio::CAlarmMgr::Instance()->ClearNVRGuards();
        TitleToolsTest::TearDown();
    }
};

TEST_F(TitleToolsScreenshotTest, BroadcastWindowWithCheckedRows)
{
    CBroadCastWidget window;
    DeviceBroadCastModel* model = window.Model();
    for (int row : {0, 3})
        model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    ASSERT_EQ(CorlinkSim_BroadcastMembers().size(), 2u);
    window.show();
    QCoreApplication::processEvents();
    Keep(ZelvioTest::Grab(window), QStringLiteral("lv-broadcast.png"));
}

TEST_F(TitleToolsScreenshotTest, ArmingDialogBothTabs)
{
    Zelvio::CAlarmMgr::Instance()->OnGuard(m_devices[0]);
    Zelvio::CAlarmMgr::Instance()->OnGuard(m_devices[2]);
    CDeviceSetalarm dialog;
    dialog.DeviceItems()->item(1, 0)->setCheckState(Qt::Checked);  // wanted, not yet armed
    dialog.show();
    QCoreApplication::processEvents();
    const QImage dvr = ZelvioTest::Grab(dialog);
    dialog.TabWidget()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QImage nvr = ZelvioTest::Grab(dialog);
    QImage both(dvr.width() + nvr.width() + 10, std::max(dvr.height(), nvr.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, dvr);
    painter.drawImage(dvr.width() + 10, 0, nvr);
    painter.end();
    Keep(both, QStringLiteral("lv-arming.png"));
}

TEST_F(TitleToolsScreenshotTest, SnapshotViewerWithADemoSnapshot)
{
    ASSERT_TRUE(m_devices[0]->Login());
    const std::string path = m_dir.File("Lobby_DVR_snapshot.jpg");
    CORLINK_JPEGPARA para{0, 0};
    ASSERT_EQ(CORLINK_CaptureJPEGPicture(m_devices[0]->m_lUserID, 1, &para, path.c_str()), 1)
        << CORLINK_GetLastError();
    auto* viewer = new SnapShotDialog;
    viewer->show();
    QCoreApplication::processEvents();
    viewer->SetSnapFile(QString::fromStdString(path));
    QCoreApplication::processEvents();
    const QSize picture = viewer->ImageLabel()->pixmap().size();
    EXPECT_LE(picture.width(), viewer->ImageLabel()->width());
    EXPECT_FALSE(picture.isEmpty());
    Keep(ZelvioTest::Grab(*viewer), QStringLiteral("lv-viewer.png"));
    viewer->close();
}

}  // namespace
