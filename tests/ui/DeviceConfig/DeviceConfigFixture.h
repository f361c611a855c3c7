#pragma once

// Recorders of the types the configuration window treats apart, logged in
// as the device page leaves them, and pages that stand in for the real ones
// so that a test sees which rows are offered and when a row is read.
#include "DeviceManage/DeviceDialogFixture.h"

#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceConfig/CDeviceConfigPage.h"
#include "DeviceConfig/CDeviceConfigState.h"
#include "DeviceConfig/Form/Ui_DeviceWndConfig.h"
#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "Public/CComboBox.h"
#include "Public/CValidateLineEdit.h"

#include <corlink/CorlinkSim.h>

#include <QListWidget>
#include <QStackedWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace ZelvioTest {

// A serial that fills its field.
inline const char* kFullSerial = "ZV-C-SERIAL-0123456789-ABCDEFGHIJKLMNOPQRSTUVWX";

inline std::string ConfigWorld()
{
    return std::string(R"(<world domain="zelvio.sim">
  <device id="rec" name="Rec" type="186" importReboots="yes" profile="dvr" serial="ZV-C-REC" address="127.0.0.41" port="8000"
          password="Secret-1" analog="4" alarmIn="4" alarmOut="2" disks="2" interfaces="2" typeName="DVR-4P4"
          panel="3" hardware="256" dsp="2.1" dspBuild="240630"/>
  <device id="bond" type="186" profile="dvr" serial="ZV-C-BOND" address="127.0.0.42" port="8000"
          password="Secret-1" analog="2" interfaces="2" bonding="yes"/>
  <device id="plain" type="1" profile="dvr" serial=")")
        + kFullSerial + R"(" address="127.0.0.43" port="8000"
          password="Secret-1" analog="1" zero="1"/>
  <device id="nvr" type="2301" profile="dvr" serial="ZV-C-NVR" address="127.0.0.44" port="8000"
          password="Secret-1" ip="4" firstChannel="1" firstIpChannel="1"/>
  <device id="small" type="200" profile="dvr" serial="ZV-C-SMALL" address="127.0.0.45" port="8000"
          password="Secret-1" analog="4"/>
  <device id="sync" type="2201" profile="dvr" serial="ZV-C-SYNC" address="127.0.0.46" port="8000"
          password="Secret-1" ip="4" firstChannel="1" firstIpChannel="1"/>
</world>)";
}

// What the pages of one window saw, by row.
struct DeviceConfigPagesSeen {
    std::map<int, int> firstSelections;
    std::map<int, int> stops;
};

// A row's page that counts its steps; the General row's one also fills the
// device name, so a test can see an edit survive.
class DeviceConfigCountingPage : public CDeviceConfigPage {
public:
    DeviceConfigCountingPage(const Context& context, int row, DeviceConfigPagesSeen& seen)
        : CDeviceConfigPage(context), m_row(row), m_seen(seen)
    {
    }
    void FirstSelection() override
    {
        ++m_seen.firstSelections[m_row];
        if (m_row == CDeviceConfig::kRowGeneral)
            m_ui.m_plineEdit_DeviceName->setText(QStringLiteral("As read"));
    }
    void Stop() override { ++m_seen.stops[m_row]; }

private:
    const int m_row;
    DeviceConfigPagesSeen& m_seen;
};

inline DeviceConfigPageList CountingPages(DeviceConfigPagesSeen& seen, std::initializer_list<int> rows)
{
    DeviceConfigPageList pages;
    for (int row : rows) {
        pages.push_back({ row, [row, &seen](const CDeviceConfigPage::Context& context) {
                             return std::make_unique<DeviceConfigCountingPage>(context, row, seen);
                         } });
    }
    return pages;
}

// Every row but Status.
inline DeviceConfigPageList AllCountingPages(DeviceConfigPagesSeen& seen)
{
    return CountingPages(seen, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 });
}

class DeviceConfigTest : public DeviceDialogTest {
protected:
    const char* World() const override
    {
        static const std::string world = ConfigWorld();
        return world.c_str();
    }
    void TearDown() override
    {
        CorlinkSim_SetFlowTestPeriod(0);
        DeviceDialogTest::TearDown();
    }

    // The device of the world logged in; its SDK user id.
    int LogIn(const std::string& id, const char* address, const char* password = "Secret-1")
    {
        HDevice device = Devices()->CreateDeviceByIP(id, address, 8000, "admin", password, "");
        EXPECT_FALSE(device.Empty());
        if (device.Empty() || !device->Login())
            return -1;
        return device->m_lUserID.load();
    }

    // A window over a logged-in device with only the row's page, shown
    // and read once the device is.
    template <typename Page>
    std::unique_ptr<CDeviceConfig> OpenRow(int user, int row, Page** page)
    {
        DeviceConfigPageList pages;
        pages.push_back({ row, [page](const CDeviceConfigPage::Context& context) {
                             auto made = std::make_unique<Page>(context);
                             *page = made.get();
                             return made;
                         } });
        auto window = std::make_unique<CDeviceConfig>(user, nullptr, std::move(pages));
        EXPECT_TRUE(window->ShowDeviceInfo());
        window->Form().m_pListWidget->setCurrentRow(row);
        EXPECT_TRUE(window->IsRowRead(row));
        return window;
    }
    // The device parameter logs of the current user.
    static std::vector<Zelvio::tagOperationLog> DeviceParamLogs()
    {
        Zelvio::tagUserData user;
        EXPECT_TRUE(Users()->GetCurrentUserData(user));
        std::vector<Zelvio::tagOperationLog> rows;
        Zelvio::COperationLogDataProcess::Select(rows, Zelvio::tagOperationLog::CategoryDeviceParam, { user.LSH },
                                                 uint32_t(-1), uint32_t(-1), 0, 0x7fffffff, 100);
        return rows;
    }

    static bool RowHidden(CDeviceConfig& window, int row)
    {
        return window.Form().m_pListWidget->item(row)->isHidden();
    }
    static std::vector<int> ShownRows(CDeviceConfig& window)
    {
        std::vector<int> rows;
        for (int row = 0; row < CDeviceConfig::kRowCount; ++row)
            if (!RowHidden(window, row))
                rows.push_back(row);
        return rows;
    }
    static int Calls(const std::vector<CorlinkSim_Call>& log, uint32_t command)
    {
        return int(std::count_if(log.begin(), log.end(), [command](const CorlinkSim_Call& call) {
            return call.command == command;
        }));
    }

    using HDevice = Zelvio::CHandle<Zelvio::CDevice>;
};

}  // namespace ZelvioTest
