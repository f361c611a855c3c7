#include "ImportRelated/ImportFixture.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "DeviceManage/CAddDeviceThread.h"
#include "DeviceManage/CAddDvrDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QThread>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace ZelvioTest {
namespace {

class BatchAddTest : public ImportTest {
protected:
    static UiVYDR_DEVICE_INFO Record(const char* ip)
    {
        UiVYDR_DEVICE_INFO record;
        strncpy(record.szIpAddr, ip, sizeof record.szIpAddr - 1);
        record.iPort = 8000;
        return record;
    }
    struct Results {
        QList<uint> keys;
        QStringList failed;
        bool max = false;
        QStringList importFailed;
        int imports = 0;
        int overs = 0;
    };
    // Runs the worker to its end with the GUI thread serving it.
    static Results Run(CAddDeviceThread& thread)
    {
        Results results;
        QObject receiver;
        QObject::connect(&thread, &CAddDeviceThread::SignalAddEnd, &receiver,
            [&results](QList<uint> keys, QStringList failed, bool max) {
                results.keys = keys;
                results.failed = failed;
                results.max = max;
            });
        QObject::connect(&thread, &CAddDeviceThread::SignalImportEnd, &receiver, [&results](QStringList failed) {
            results.importFailed = failed;
            ++results.imports;
        });
        QObject::connect(&thread, &CAddDeviceThread::SignalOver, &receiver, [&results] { ++results.overs; });
        thread.start();
        EXPECT_TRUE(WaitForUi([&results] { return results.overs == 1; }, 30000));
        thread.WaitServing();
        return results;
    }
};

TEST_F(BatchAddTest, ABatchCutByTheLimitSaysSoAndNamesWhatItSkipped)
{
    for (int i = 0; i < CAddDeviceThread::kMaxDevices - 2; ++i) {
        const HDevice device = Devices()->CreateDeviceByIP(
            "D" + std::to_string(i), "10.1." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1), 8000,
            "admin", "Secret-1", "");
        m_model->AddDevice(device);
    }
    CAddDvrDialog dialog(HDevice(), nullptr);
    dialog.SetBatchMode();
    QList<UiVYDR_DEVICE_INFO> picked;
    for (const char* ip : { "127.0.2.1", "127.0.2.2", "127.0.2.3", "127.0.2.4", "127.0.2.5" })
        picked << Record(ip);
    dialog.SetBatchDevData(picked);
    dialog.findChild<QLineEdit*>("m_pPasswordLEdit")->setText("Secret-1");
    dialog.findChild<QCheckBox*>("m_pImportCheck")->setChecked(false);
    dialog.OnBatchAddDVR();
    EXPECT_EQ(m_model->rowCount(), CAddDeviceThread::kMaxDevices);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const QString text = "Add failed! Devices number already achieved maximum. The failed device(s) are:\n"
                         "127.0.2.3\n127.0.2.4\n127.0.2.5";
    EXPECT_EQ(Toast(), text);
    EXPECT_NE(std::find(m_events.begin(), m_events.end(), text), m_events.end());
    EXPECT_EQ(Logs(0), 2);
}

TEST_F(BatchAddTest, ARefusedPasswordStillAddsAndArmsAndTheModelsChangeOnTheGuiThread)
{
    const QThread* gui = QCoreApplication::instance()->thread();
    std::vector<bool> onGui;
    auto watch = [&onGui, gui](QAbstractItemModel* model) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
            [&onGui, gui] { onGui.push_back(QThread::currentThread() == gui); }, Qt::DirectConnection);
    };
    watch(m_model);
    watch(m_groups);
    // The second user entry of the encoder takes this password; the
    // recorder refuses it.
    CAddDeviceThread thread({ Record("127.0.0.31"), Record("127.0.0.34") }, "admin", "Other-2",
        CAddDeviceThread::KindDevice, true);
    const Results results = Run(thread);
    EXPECT_EQ(results.keys.size(), 2);
    EXPECT_TRUE(results.failed.isEmpty());
    EXPECT_FALSE(results.max);
    EXPECT_EQ(results.imports, 1);
    EXPECT_EQ(results.importFailed, QStringList { "127.0.0.31: Failed to connect to the device." });
    for (const char* address : { "127.0.0.31", "127.0.0.34" }) {
        const HDevice device = Devices()->FindDevice(std::string(address), 8000);
        ASSERT_FALSE(device.Empty()) << address;
        EXPECT_TRUE(Zelvio::CAlarmMgr::Instance()->IsOnGuard(device)) << address;
    }
    const HGroup group = Groups()->FindGroup("127.0.0.34");
    ASSERT_FALSE(group.Empty());
    EXPECT_EQ(Names(group), CameraNames("127.0.0.34_", 1, 1));
    EXPECT_EQ(Logs(100), 1);
    EXPECT_EQ(Logs(103), 1);
    EXPECT_FALSE(onGui.empty());
    EXPECT_EQ(std::count(onGui.begin(), onGui.end(), false), 0);
}

TEST_F(BatchAddTest, AStoppedBatchListsEveryRecordLeftAndStillEnds)
{
    CAddDeviceThread thread({ Record("127.0.0.31"), Record("127.0.0.32") }, "admin", "Secret-1",
        CAddDeviceThread::KindDevice, true);
    thread.stop();
    const Results results = Run(thread);
    EXPECT_TRUE(results.keys.isEmpty());
    EXPECT_EQ(results.failed, (QStringList { "127.0.0.31", "127.0.0.32" }));
    EXPECT_EQ(results.imports, 1);
    EXPECT_EQ(results.overs, 1);
    EXPECT_EQ(m_model->rowCount(), 0);
}

}  // namespace
}  // namespace ZelvioTest
