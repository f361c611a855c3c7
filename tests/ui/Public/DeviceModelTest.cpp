// The device, NVR and user lists and the registry of the shared models.
#include "GroupModelFixture.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/DataProcess/CAlarmGuardDataProcess.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CNVRComboBoxModel.h"
#include "Public/Table/DeviceModel.h"
#include "Public/Table/NVRModel.h"

#include <QSignalSpy>


using namespace ZelvioTest;

namespace {

const char* const kWorld = R"(<world domain="zelvio.sim">
  <device id="dvr" type="1" profile="dvr" serial="ZV-M-DVR" address="127.0.0.2" port="8000"
          password="Secret-1" analog="4" zero="1" firstChannel="1"/>
  <device id="upd" type="1" profile="dvr" serial="ZV-M-UPD" address="127.0.0.3" port="8000"
          password="Secret-1" analog="1" updateAvailable="yes"/>
  <nvr id="nvr" serial="ZV-M-NVR" address="127.0.0.10" port="8000" password="Secret-1" ip="4"
       firstChannel="1" firstIpChannel="1"/>
</world>)";

// Stored devices reached in every way, then the recorder "Gate" with its
// cameras in "Hall" and "Yard", and "Upd", which has a firmware update.
class DeviceModelTest : public DeviceTest {
public:
    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;

    void SetUp() override
    {
        DeviceTest::SetUp();
        m_world.reset();
        m_world = std::make_unique<SimWorld>(kWorld, false);
        StoredDevice("Lab", 0, "192.168.1.5");
        StoredDevice("Odd", 0, "1.2.3.0");
        StoredDevice("Named", 1, "cam.zelvio.sim");
        StoredDevice("Four", 4, "10.0.0.9");
        Devices()->InitDeviceMgr();
        m_gate = Devices()->CreateDeviceByIP("Gate", "127.0.0.2", 8000, "admin", "Secret-1", "");
        m_upd = Devices()->CreateDeviceByIP("Upd", "127.0.0.3", 8000, "admin", "Secret-1", "");
        ASSERT_FALSE(m_gate.Empty() || m_upd.Empty());
    }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        ClearModel();
        DeviceTest::TearDown();
    }

    static Zelvio::CDeviceMgr* Devices() { return Zelvio::CDeviceMgr::Instance(); }
    static Zelvio::CGroupMgr* Groups() { return Zelvio::CGroupMgr::Instance(); }
    static int Row(const DeviceModel& model, const char* name)
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, 0).data().toString() == QString::fromLatin1(name))
                return row;
        return -1;
    }
    static bool Flag(const DeviceModel& model, int row) { return model.index(row, 0).data(Qt::UserRole).toBool(); }

    HDevice m_gate, m_upd;
};

}  // namespace

TEST_F(DeviceModelTest, RowsShowNameAddressAndSerialWithAnAddressSortKey)
{
    DeviceModel model;
    ASSERT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Device Serial"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 129);
    const struct {
        const char* name;
        const char* shown;
        QVariant key;
    } cases[] = {
        {"Lab", "192.168.1.5", QStringLiteral("192.168.001.005")},
        {"Odd", "1.2.3.0", QStringLiteral("1.2.3.0")},
        {"Named", "cam.zelvio.sim", QStringLiteral("cam.zelvio.sim")},
        {"Four", "", QVariant()},
    };
    for (const auto& c : cases) {
        const int row = Row(model, c.name);
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(model.index(row, 1).data().toString(), QString::fromLatin1(c.shown)) << c.name;
        EXPECT_EQ(model.index(row, 1).data(DeviceModel::kSortRole), c.key) << c.name;
        EXPECT_FALSE(model.index(row, 0).flags() & Qt::ItemIsEditable) << c.name;
    }
    EXPECT_TRUE(model.GetDevice(QModelIndex()).Empty());
    EXPECT_TRUE(model.GetDevice(6).Empty());
    EXPECT_EQ(model.GetDevice(Row(model, "Gate")), m_gate);

    // Texts are cut to the record's fields.
    ASSERT_TRUE(m_gate->ModifyInIPMode("Gate", "127.0.0.2", 8000, std::string(40, 'u'), "Secret-1", ""));
    tagDevInfo info;
    ASSERT_TRUE(model.GetDeviceInfo(Row(model, "Gate"), &info));
    EXPECT_EQ(std::string(info.UserName), std::string(35, 'u'));
    EXPECT_FALSE(model.GetDeviceInfo(6, &info));
    EXPECT_FALSE(model.RemoveDevice(6));
    EXPECT_EQ(model.rowCount(), 6);
}

TEST_F(DeviceModelTest, LoginsLogoutsAndUpgradesChangeTheirRowsOnTheGuiThread)
{
    std::vector<QString> events;
    Presenter presenter(&events);
    DeviceModel model;
    QSignalSpy logins(&model, &DeviceModel::DeviceLogin);
    const int gate = Row(model, "Gate");
    ASSERT_TRUE(m_gate->ModifyInIPMode("Front gate", "127.0.0.2", 8000, "admin", "Secret-1", ""));
    ASSERT_TRUE(m_gate->Login());
    ASSERT_TRUE(WaitForUi([&] { return logins.count() == 1; }));
    // Refreshed from the device and reported changed twice.
    EXPECT_EQ(model.index(gate, 0).data().toString(), QStringLiteral("Front gate"));
    EXPECT_FALSE(Flag(model, gate));
    m_gate->Logout();
    ASSERT_TRUE(WaitForUi([&] { return Flag(model, gate); }));

    const int upd = Row(model, "Upd");
    ASSERT_TRUE(m_upd->Login());
    ASSERT_TRUE(m_upd->IsNeedUpdate());
    ASSERT_TRUE(WaitForUi([&] { return model.index(upd, 3).data(DeviceModel::kButtonRole).toBool(); }));
    EXPECT_FALSE(model.index(upd, 3).data(Qt::DecorationRole).value<QIcon>().isNull());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], QStringLiteral("Device(Upd):New firmware update is available!"));
    ASSERT_TRUE(m_upd->Upgrade());
    ASSERT_TRUE(WaitForUi([&] { return !model.index(upd, 3).data().toString().isEmpty(); }));
    EXPECT_EQ(model.index(upd, 3).data().toString(),
              QStringLiteral("Firmware upgrade might take 1 to 5 mins, Please wait..."));
    EXPECT_FALSE(model.index(upd, 3).data(DeviceModel::kButtonRole).toBool());
    // No update any more: the cell is cleared.
    ASSERT_TRUE(m_gate->Login());
    EXPECT_FALSE(m_gate->IsNeedUpdate());
    ASSERT_TRUE(WaitForUi([&] { return logins.count() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(model.index(gate, 3).data().toString(), QString());
}

TEST_F(DeviceModelTest, RemovingADeviceTakesItEverywhere)
{
    ASSERT_TRUE(m_gate->Login());
    Zelvio::CHandle<Zelvio::CGroup> hall = Groups()->CreateGroup("Hall");
    Zelvio::CHandle<Zelvio::CGroup> yard = Groups()->CreateGroup("Yard");
    hall->CreateStream(m_gate->GetChannel(0), 0);
    yard->CreateStream(m_gate->GetChannel(1), 0);
    Zelvio::tagAlarmGuardData guard;
    guard.DeviceLSH = m_gate->m_struDevice.LSH;
    Zelvio::CAlarmGuardDataProcess::InsertInto(guard);
    Zelvio::CAlarmMgr::Instance()->InitAlarmMgr();
    ASSERT_EQ(Zelvio::CAlarmMgr::Instance()->GetGuardedDevices().size(), 1u);

    CGroupModel groups;
    DeviceModel model;
    const int row = Row(model, "Gate");
    ASSERT_TRUE(model.RemoveDevice(row));
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(Row(model, "Gate"), -1);
    EXPECT_TRUE(m_gate.Empty());
    EXPECT_TRUE(Zelvio::CAlarmMgr::Instance()->GetGuardedDevices().empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TInfo_AlarmGuard"), "0");
    std::vector<Zelvio::CHandle<Zelvio::CStream>> left;
    hall->GetAllStreams(left);
    EXPECT_TRUE(left.empty());
    yard->GetAllStreams(left);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(groups.rowCount(groups.index(0, 0)), 0);
    EXPECT_EQ(groups.rowCount(groups.index(1, 0)), 0);
    Zelvio::CAlarmMgr::Instance()->UninitAlarmMgr();
}

TEST_F(DeviceModelTest, NVRRowsFollowLoginsAndGoWithTheirNVR)
{
    Zelvio::CNVRMgr* nvrs = Zelvio::CNVRMgr::Instance();
    auto central = nvrs->CreateNVRByIP("Central", "127.0.0.10", 8000, "admin", "Secret-1");
    auto named = nvrs->CreateNVRByCommonDomain("Named", "nvr.zelvio.sim", 8000, "admin", "Secret-1");
    ASSERT_FALSE(central.Empty() || named.Empty());
    NVRModel model;
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data(NVRModel::kSortRole).toString(), QStringLiteral("127.000.000.010"));
    EXPECT_EQ(model.index(1, 1).data(NVRModel::kSortRole).toString(), QStringLiteral("nvr.zelvio.sim"));
    EXPECT_FALSE(model.AddNVR(central));
    EXPECT_EQ(model.rowCount(), 2);

    CNVRComboBoxModel combo;
    ASSERT_TRUE(combo.LoadNVRModel(&model));
    ASSERT_TRUE(combo.LoadNVRModel(&model));
    EXPECT_EQ(GroupTreeTest::Texts(combo), (std::vector<std::string>{"Central", "Named"}));

    ASSERT_TRUE(central->Login());
    ASSERT_TRUE(WaitForUi([&] { return model.index(0, 0).data(Qt::UserRole).toBool(); }));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("ZV-M-NVR"));

    Zelvio::tagAlarmGuardData guard;
    guard.NVRLSH = central->m_struNVR.LSH;
    Zelvio::CAlarmGuardDataProcess::InsertInto(guard);
    Zelvio::CAlarmMgr::Instance()->InitAlarmMgr();
    ASSERT_EQ(Zelvio::CAlarmMgr::Instance()->GetGuardedNVRs().size(), 1u);
    EXPECT_FALSE(model.RemoveNVR(-1));
    EXPECT_FALSE(model.RemoveNVR(2));
    ASSERT_TRUE(model.RemoveNVR(0));
    EXPECT_TRUE(central.Empty());
    EXPECT_TRUE(Zelvio::CAlarmMgr::Instance()->GetGuardedNVRs().empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM TInfo_AlarmGuard"), "0");
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(GroupTreeTest::Texts(combo), std::vector<std::string>{"Named"});
    // Deleted elsewhere: no record to read.
    nvrs->Delete(named);
    tagNVRInfo info;
    EXPECT_FALSE(model.GetNVRInfo(0, &info));
    Zelvio::CAlarmMgr::Instance()->UninitAlarmMgr();
    nvrs->UninitNVRMgr();
}
