/*
 * Builds a simulated network from an XML text and gives tests a fixture whose managers, list
 * models and users work on it. SetUp starts the import base, then the stream client library and
 * the two singleton managers, and registers the models last; TearDown begins with the models. The
 * Listed helpers create a record through a manager and put the same handle into the matching
 * model, so manager and list agree. LogInAs sets the current user that LoggedTypes later reads, so
 * a test has to log in before it asks for that user's log.
 */
#pragma once

// Three NVRs on the LAN, an encoder that is no NVR, a recorder whose cameras
// can be relayed and two stream-media servers; the shared NVR, server and
// group lists, and the users of the three levels.
#include "ImportRelated/ImportFixture.h"

#include "InfoMgr/DataProcess/COperationLogDataProcess.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/Table/NVRModel.h"
#include "SMSMgr/SMSModel.h"
#include "vydr/UiVydrDeviceInfo.h"

#include <streamclient/StreamClient.h>

#include <QTimer>

#include <algorithm>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

namespace ZelvioTest {

inline const char* ServerPagesWorld()
{
    // The password matches the one ListedNVR passes, and the ports match the defaults of
    // ListedNVR, Found and ListedServer. Change them together. The register element repeats the
    // address of the resolveServer above it; north is the one NVR that has such an entry.
    return R"(<world domain="zelvio.sim">
  <resolveServer address="127.0.0.60" ports="80 7071" domain="ipserver.zelvio.sim"/>
  <nvr id="north" name="North NVR" serial="ZV-T-NVR1" address="127.0.0.41" port="8000" domain="nvr.zelvio.sim"
       password="Secret-1" ip="4">
    <register server="127.0.0.60" name="north-nvr" serial="ZV-T-NVR1"/>
    <discover mac="02:5a:56:00:00:41"/>
  </nvr>
  <nvr id="south" name="South NVR" serial="ZV-T-NVR2" address="127.0.0.42" port="8000" password="Secret-1" ip="4">
    <discover mac="02:5a:56:00:00:42"/>
  </nvr>
  <nvr id="east" name="East NVR" serial="ZV-T-NVR3" address="127.0.0.43" port="8000" password="Secret-1" ip="4">
    <discover mac="02:5a:56:00:00:43"/>
  </nvr>
  <device id="cam" type="9" profile="encoder" serial="ZV-T-CAM" address="127.0.0.44" port="8000"
          password="Secret-1" analog="1"/>
  <device id="lobby" name="Lobby" type="1" profile="dvr" serial="ZV-T-LOBBY" address="127.0.0.31" port="8000"
          password="Secret-1" analog="4"/>
  <streamServer name="Relay" address="127.0.0.20" port="554"/>
  <streamServer name="Spare" address="127.0.0.25" port="554"/>
</world>)";
}

class ServerPagesTest : public ImportTest {
protected:
    using HNVR = Zelvio::CHandle<Zelvio::CNVR>;
    using HSMS = Zelvio::CHandle<Zelvio::CSMS>;

    void SetUp() override
    {
        ImportTest::SetUp();
        // A failed ASSERT returns from SetUp at once: the managers stay uninitialised and both
        // model pointers null. GoogleTest then skips the test body but still runs TearDown.
        ASSERT_NE(InitStreamClientLib(), -1);
        NVRMgr()->InitNVRMgr();
        SMSMgr()->InitSMSMgr();
        m_nvrs = new NVRModel;
        CModelManager::Instance()->AddModel(CModelManager::NVR, m_nvrs);
        m_servers = new SMSModel;
        CModelManager::Instance()->AddModel(CModelManager::SMS, m_servers);
    }
    void TearDown() override
    {
        // The models are cleared while both managers are still up, and events already queued get
        // their turn before the managers shut down. The fixture deletes neither model itself and
        // does not reset its pointers.
        CModelManager::Instance()->Clear();
        QCoreApplication::processEvents();
        NVRMgr()->UninitNVRMgr();
        SMSMgr()->UninitSMSMgr();
        FiniStreamClientLib();
        ImportTest::TearDown();
    }
    const char* World() const override { return ServerPagesWorld(); }

    static Zelvio::CNVRMgr* NVRMgr() { return Zelvio::CSingleton<Zelvio::CNVRMgr>::Instance(); }
    static Zelvio::CSMSMgr* SMSMgr() { return Zelvio::CSingleton<Zelvio::CSMSMgr>::Instance(); }

    // A stored NVR, listed and never logged in.
    HNVR ListedNVR(const std::string& name, const std::string& address, unsigned short port = 8000)
    {
        HNVR nvr = NVRMgr()->CreateNVRByIP(name, address, port, "admin", "Secret-1");
        // ASSERT needs a void function, so a failed creation is only reported here: the empty
        // handle is still added to the model and returned.
        EXPECT_FALSE(nvr.Empty()) << name;
        m_nvrs->AddNVR(nvr);
        return nvr;
    }
    HSMS ListedServer(const std::string& name, const std::string& address, unsigned short port = 554)
    {
        HSMS server = SMSMgr()->CreateSMS(name, address, port);
        EXPECT_FALSE(server.Empty()) << name;
        m_servers->AddSMS(server);
        return server;
    }
    // chief is an administrator, op1 an operator: neither holds 302 or 303.
    void LogInAs(const char* name, Zelvio::tagUserData::UserLevel level)
    {
        ASSERT_NE(Users()->RegisterUser(name, "User-Pass-1", level), nullptr);
        ASSERT_TRUE(Users()->Login(name, "User-Pass-1"));
    }
    // Reads the display text of the top-level rows in model order; an empty model gives an empty
    // vector.
    static std::vector<std::string> Column(const QAbstractItemModel* model, int column = 0)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts.push_back(model->index(row, column).data().toString().toStdString());
        return texts;
    }
    static UiVYDR_DEVICE_INFO Found(const char* ip, int port = 8000)
    {
        UiVYDR_DEVICE_INFO record;
        // For an address shorter than the limit strncpy fills the rest with zeros, which
        // terminates it.
        strncpy(record.szIpAddr, ip, sizeof record.szIpAddr - 1);
        record.iPort = port;
        return record;
    }

    // The device-management log types the logged-in user wrote, oldest first.
    static std::vector<int> LoggedTypes()
    {
        Zelvio::tagUserData user;
        Users()->GetCurrentUserData(user);
        std::vector<Zelvio::tagOperationLog> rows;
        // The list holds only the current user's LSH, so rows written under other users do not
        // disturb the comparison.
        Zelvio::COperationLogDataProcess::Select(rows, Zelvio::tagOperationLog::CategoryDeviceManage, { user.LSH },
            uint32_t(-1), uint32_t(-1), 0, 0x7fffffff, 100);
        std::vector<int> types;
        for (const Zelvio::tagOperationLog& row : rows)
            types.push_back(int(row.LogType));
        // Sorted by type number, so expected lists must be ascending too; a type logged twice
        // appears twice.
        std::sort(types.begin(), types.end());
        return types;
    }

    NVRModel* m_nvrs = nullptr;
    SMSModel* m_servers = nullptr;
};

}  // namespace ZelvioTest
