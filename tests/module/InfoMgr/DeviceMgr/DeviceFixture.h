/*
 * Gives device tests a database, a simulated world of devices and the tunnel kit, plus helpers
 * that turn channels and rows into plain comparable values. A test stores a row with StoredDevice,
 * builds a CDevice from it and compares Channels, taken from memory, with StoredChannels and
 * StoredChannelCount, taken from the database. StateRecorder registers with a device, channel or
 * alarm input and notes its state number at each notification.
 */
#pragma once

#include "../DataProcess/DBFixture.h"

#include "InfoMgr/DataProcess/CChannelDataProcess.h"
#include "InfoMgr/DataProcess/CDeviceDataProcess.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CSingleton.h"
#include "Public/CObserver.h"
#include "Public/Utility.h"

#include "ModelSupport.h"
#include "SimWorld.h"

#include <tunnel/OsnClient.h>

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace ZelvioTest {

// Devices on loopback addresses, one per way of reaching them.
inline const char* DeviceWorld()
{
    // The tests lean on the differences between entries: byserial is registered at the resolve
    // server by serial and byname by name, kiosk has a tunnel and no address, and noport yields a
    // tunnel without a local port. The linked lists of ipAlarmIn count channels from 0. Changing a
    // count, a port or a serial here can break literal expectations in the tests.
    return R"(<world domain="zelvio.sim">
  <resolveServer address="127.0.0.60" ports="80 7071" domain="ipserver.zelvio.sim"/>
  <device id="dvr" type="1" profile="dvr" serial="ZV-T-DVR" address="127.0.0.2" port="8000"
          domain="dvr.zelvio.sim" password="Secret-1" analog="4" ip="2" zero="1" firstChannel="1"
          firstIpChannel="33">
    <ipAlarmIn ipDevice="1" input="1" name="Gate" linked="0 1"/>
    <ipAlarmIn ipDevice="2" input="1" linked="1"/>
    <netDisk address="127.0.0.70" directory="/export/a"/>
    <netDisk address="127.0.0.71" directory="/export/b"/>
  </device>
  <device id="byserial" type="1" profile="dvr" serial="ZV-T-SERIAL" address="127.0.0.5" port="8010"
          password="Secret-1" analog="2" updateAvailable="yes">
    <register server="127.0.0.60" serial="ZV-T-SERIAL"/>
  </device>
  <device id="byname" type="1" profile="dvr" serial="ZV-T-NAME" address="127.0.0.7" port="8020"
          password="Secret-1" analog="2">
    <register server="127.0.0.60" name="branch"/>
  </device>
  <device id="kiosk" type="9" profile="encoder" serial="ZV-T-KIOSK" port="8000" rtspPort="554"
          password="Secret-1" analog="1" tunnel="yes"/>
  <device id="noport" type="9" profile="encoder" serial="ZV-T-NOPORT" port="8000" rtspPort="554"
          password="Secret-1" analog="1" tunnel="noport"/>
  <device id="decoder" type="27" profile="encoder" serial="ZV-T-DEC" address="127.0.0.8" port="8000"
          password="Secret-1" analog="1"/>
  <device id="cam19" type="9" profile="encoder" serial="ZV-T-CAM19" address="127.0.0.21" port="8000"
          password="Secret-1" analog="1" jpegSizes="5" pictureAbility="no" resolution="19"/>
  <device id="cam6" type="9" profile="encoder" serial="ZV-T-CAM6" address="127.0.0.22" port="8000"
          password="Secret-1" analog="1" jpegSizes="6 9"/>
  <nvr id="nvr" serial="ZV-T-NVR" address="127.0.0.10" port="8000" domain="nvr.zelvio.sim"
       password="Secret-1" ip="16" firstChannel="1" firstIpChannel="1" firmware="2.3">
    <register server="127.0.0.60" name="central"/>
  </nvr>
  <nvr id="nvr2" serial="ZV-T-NVR2" address="127.0.0.11" port="8000" password="Secret-1" ip="8"
       firstChannel="1" firstIpChannel="33" firmware="2.0"/>
  <streamServer name="East" address="127.0.0.30" port="554" domain="east.zelvio.sim"/>
  <streamServer name="West" address="127.0.0.31" port="554" controlPort="11200"/>
</world>)";
}

// Records the state codes that an observable shows during its notifications.
template <class Observable>
class StateRecorder : public Zelvio::CObserver {
public:
    explicit StateRecorder(Observable* observable) : m_observable(observable) { RegisterWith(observable); }
    // Runs inside the notification and on whichever thread raised it, hence the lock. The state is
    // read at once, because the observable moves on to its next number, as in 4 then 1 for a first
    // login.
    void Update() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.push_back(int(m_observable->GetState()));
    }
    std::vector<int> States()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_states;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_states.clear();
    }

private:
    // Not owned; it has to be alive whenever a notification arrives, but States and Clear do not
    // touch it.
    Observable* m_observable;
    std::mutex m_mutex;
    std::vector<int> m_states;
};

// A database in a temporary application directory, the device world and
// the tunnel kit.
class DeviceTest : public DBTest {
public:
    // The base goes first, and the world has to exist before a test logs in. If the tunnel kit
    // does not start, ASSERT ends SetUp and the test body is skipped.
    void SetUp() override
    {
        DBTest::SetUp();
        Zelvio::SetCurExeDir(m_dir.Dir());
        m_world = std::make_unique<SimWorld>(DeviceWorld(), false);
        ASSERT_EQ(fnOsnClient_startup(m_dir.Dir().c_str()), 0);
    }

    void TearDown() override
    {
        fnOsnClient_shutdown();
        // Released by hand, since as a member the world would otherwise outlive the base's
        // TearDown.
        m_world.reset();
        DBTest::TearDown();
    }

    // A stored device row.
    static Zelvio::tagDeviceData StoredDevice(const std::string& name, int loginType, const std::string& address,
                                              uint16_t port = 8000)
    {
        Zelvio::tagDeviceData row;
        Zelvio::CopyText(row.Name, name);
        Zelvio::CopyText(row.Address, address);
        Zelvio::CopyText(row.UserName, "admin");
        Zelvio::CopyText(row.UserPwd, "Secret-1");
        row.Port = port;
        row.LoginType = loginType;
        // The row is returned after the insert, as callers need its LSH to find it again.
        Zelvio::CDeviceDataProcess::InsertInto(row);
        return row;
    }

    static Zelvio::tagDeviceData ReadRow(unsigned int lsh)
    {
        Zelvio::tagDeviceData row;
        Zelvio::CDeviceDataProcess::SelectByLSH(row, lsh);
        return row;
    }

    // A snapshot by value of what the tests compare in a channel; type is 0 for analog, 1 for IP
    // and 2 for zero channels.
    struct ChannelView {
        std::string name;
        int type;
        unsigned int number;
        bool operator==(const ChannelView& other) const
        {
            return name == other.name && type == other.type && number == other.number;
        }
    };

    static std::vector<ChannelView> Channels(const Zelvio::CDevice& device)
    {
        std::vector<Zelvio::CHandle<Zelvio::CChannel>> channels;
        device.GetAllChannels(channels);
        std::vector<ChannelView> views;
        for (const auto& channel : channels)
            views.push_back({ channel->m_struChannel.Name, channel->m_struChannel.ChannelType,
                              channel->m_struChannel.ChannelNo });
        return views;
    }

    // The rows as stored, in the device's list order.
    static std::vector<ChannelView> StoredChannels(const Zelvio::CDevice& device)
    {
        std::vector<Zelvio::CHandle<Zelvio::CChannel>> channels;
        device.GetAllChannels(channels);
        std::vector<ChannelView> views;
        for (const auto& channel : channels) {
            Zelvio::tagChannelData row;
            // A listed channel without a row is left out, which makes the result shorter than the
            // list and fails the comparison.
            if (Zelvio::CChannelDataProcess::SelectByLSH(row, channel->m_struChannel.LSH))
                views.push_back({ row.Name, row.ChannelType, row.ChannelNo });
        }
        return views;
    }

    // Counts by the device's LSH and so also finds rows that no channel in the list refers to.
    static size_t StoredChannelCount(unsigned int deviceLSH)
    {
        std::vector<Zelvio::tagChannelData> rows;
        Zelvio::CChannelDataProcess::SelectByDeviceLSH(rows, deviceLSH);
        return rows.size();
    }

    static uint64_t Code(Zelvio::CErrorMgr::ErrorMgrSubModule sub, uint32_t code)
    {
        // Expected codes belong to the same main module; tests choose just the submodule and the
        // number.
        return Zelvio::CErrorMgr::CreateErrorCode(Zelvio::CErrorMgr::MAIN_INFO_MGR, sub, code);
    }

    std::unique_ptr<SimWorld> m_world;
};

// Lets the test framework print a view in a failed comparison. It has to stand in the namespace of
// DeviceTest to be found, and is inline because several test files include this header.
inline std::ostream& operator<<(std::ostream& out, const DeviceTest::ChannelView& view)
{
    return out << "{" << view.name << ", " << view.type << ", " << view.number << "}";
}

}  // namespace ZelvioTest
