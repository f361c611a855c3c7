/*
 * Checks stream server records, from creating, finding and reloading them through the manager to
 * exchanging port settings with a simulated server. A change is looked at from several sides: the
 * record in memory, the database row and the notifications gathered by a StateRecorder. When a
 * call fails, the reason is read from GetLastErrorCode, on the manager for creation and on the
 * server for its own setters and remote calls. The client library is started before the servers
 * are used and finished only after the manager has let them go.
 */
#include "../DeviceMgr/DeviceFixture.h"

#include "InfoMgr/DataProcess/CSMSDataProcess.h"
#include "InfoMgr/SMSMgr/CSMSMgr.h"
#include "Public/CErrorMgr.h"

#include <corlink/CorlinkSim.h>
#include <streamclient/StreamClient.h>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// Gives the full code expected when the failure comes from the stream client library; refusals by
// the manager or the record use SUB_OWN instead.
uint64_t ClientError(uint32_t code)
{
    return CErrorMgr::CreateErrorCode(CErrorMgr::MAIN_PLAYBACK, CErrorMgr::SUB_STREAM_CLIENT, code);
}

// The world serves East on the standard control port and West on 11200.
class SMSTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ASSERT_NE(InitStreamClientLib(), -1);
        m_servers = CSingleton<CSMSMgr>::Instance();
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the servers go while the client library
        // still runs, and the base fixture ends last.
        m_servers->UninitSMSMgr();
        FiniStreamClientLib();
        DeviceTest::TearDown();
    }

    // Reads the rows anew at each call and picks one by LSH, so a server is still found after its
    // name or address has changed.
    static tagSMSData StoredRow(const CHandle<CSMS>& server)
    {
        std::vector<tagSMSData> rows;
        CSMSDataProcess::SelectAll(rows);
        for (const tagSMSData& row : rows)
            if (row.LSH == server->m_struSMS.LSH)
                return row;
        ADD_FAILURE() << "no row";
        return tagSMSData();
    }

    CSMSMgr* m_servers = nullptr;
};

}  // namespace

TEST_F(SMSTest, NamesAndAddressesStayUniqueAndOnlyChangesAreWrittenAndNotified)
{
    CHandle<CSMS> east = m_servers->CreateSMS("East", "127.0.0.30", 554);
    CHandle<CSMS> west = m_servers->CreateSMS("West", "127.0.0.31", 554);
    ASSERT_FALSE(east.Empty());
    ASSERT_FALSE(west.Empty());
    EXPECT_EQ(east->m_struSMS.Protocol, tagSMSData::Protocol0);

    // The manager's refusals.
    struct Create {
        const char* name;
        const char* address;
        unsigned short port;
        uint32_t error;  // 0: created
    };
    // The refused attempts must leave nothing behind, or the last line could not use the name
    // North. That line also shows that only address and port together must be unique, since East
    // has the same address on 554.
    const Create creates[] = {
        { "", "127.0.0.40", 554, CSMS::ERROR_INVALID_INPUT },
        { "North", "", 554, CSMS::ERROR_INVALID_INPUT },
        { "East", "127.0.0.40", 554, CSMS::ERROR_ALREADY_EXISTS },
        { "North", "127.0.0.30", 554, CSMS::ERROR_ALREADY_EXISTS },
        { "North", "127.0.0.30", 8554, 0 },
    };
    for (const Create& c : creates) {
        SCOPED_TRACE(std::string(c.name) + "@" + c.address + ":" + std::to_string(c.port));
        CHandle<CSMS> made = m_servers->CreateSMS(c.name, c.address, c.port);
        EXPECT_EQ(made.Empty(), c.error != 0);
        if (c.error) {
            EXPECT_EQ(m_servers->GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, c.error));
        }
    }

    // The server's own refusals leave record and row alone.
    StateRecorder<CSMS> states(east.CurrentLink().get());
    EXPECT_FALSE(east->SetName(""));
    EXPECT_EQ(east->GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, CSMS::ERROR_INVALID_INPUT));
    EXPECT_FALSE(east->SetName("West"));
    EXPECT_EQ(east->GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, CSMS::ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(east->SetAddrAndPort("", 554));
    EXPECT_EQ(east->GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, CSMS::ERROR_INVALID_INPUT));
    EXPECT_FALSE(east->SetAddrAndPort("127.0.0.31", 554));
    EXPECT_EQ(east->GetLastErrorCode(), Code(CErrorMgr::SUB_OWN, CSMS::ERROR_ALREADY_EXISTS));
    // Setting the values the server already has succeeds: the uniqueness check must not trip over
    // the server's own entry, and nothing is notified.
    EXPECT_TRUE(east->SetName("East"));
    EXPECT_TRUE(east->SetAddrAndPort("127.0.0.30", 554));
    EXPECT_TRUE(states.States().empty());
    EXPECT_EQ(std::string(StoredRow(east).Address), "127.0.0.30");

    // West's address on another port is free; each change notifies once.
    EXPECT_TRUE(east->SetAddrAndPort("127.0.0.31", 555));
    EXPECT_TRUE(east->SetName("Harbour"));
    // The second call with the same protocol is silent. The four calls therefore give three
    // notifications: 1 for the address, 1 for the name and 2 for the protocol.
    east->SetProtocolType(tagSMSData::ProtocolType(1));
    east->SetProtocolType(tagSMSData::ProtocolType(1));
    EXPECT_EQ(states.States(), std::vector<int>({ 1, 1, 2 }));
    const tagSMSData row = StoredRow(east);
    EXPECT_EQ(std::string(row.Name), "Harbour");
    EXPECT_EQ(std::string(row.Address), "127.0.0.31");
    EXPECT_EQ(row.Port, 555);
    EXPECT_EQ(row.Protocol, tagSMSData::ProtocolType(1));

    // The rows load in order at the next start.
    m_servers->UninitSMSMgr();
    // The handle is still in scope but empties when the manager drops its servers, so servers have
    // to be fetched again after the restart.
    EXPECT_TRUE(east.Empty());
    m_servers->InitSMSMgr();
    std::vector<CHandle<CSMS>> loaded;
    m_servers->GetAllSMSs(loaded);
    // Harbour, West and North come back in the order they were created, which is not the order of
    // their names.
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(std::string(loaded[0]->m_struSMS.Name), "Harbour");
    // West has this address too, on port 554. The search by address alone gives the server that
    // was loaded first.
    EXPECT_EQ(m_servers->FindSMSByIp("127.0.0.31"), loaded[0]);
    EXPECT_EQ(m_servers->FindSMSByName("North"), loaded[2]);
}

TEST_F(SMSTest, RemoteConfigurationReadsAndWritesTheServersPorts)
{
    // Uses a host name where the other tests use a numeric address, so the remote calls have to
    // resolve it.
    CHandle<CSMS> east = m_servers->CreateSMS("East", "east.zelvio.sim", 554);
    StateRecorder<CSMS> states(east.CurrentLink().get());
    unsigned short lower = 0, upper = 0, listen = 0;
    ASSERT_TRUE(east->GetRemoteConfig(lower, upper, listen));
    EXPECT_EQ(lower, 10000);
    EXPECT_EQ(upper, 12000);
    EXPECT_EQ(listen, 554);

    // The arguments are the new listen port, the lower and upper end of the port pool, and the
    // private port the request goes to. Success also moves the record and its row to 8554, with
    // one notification.
    ASSERT_TRUE(east->SetRemoteConfig(8554, 20000, 20400, 11119));
    EXPECT_EQ(east->m_struSMS.Port, 8554);
    EXPECT_EQ(StoredRow(east).Port, 8554);
    EXPECT_EQ(states.States(), std::vector<int>({ 1 }));
    uint16_t rtsp = 0, control = 0, poolLower = 0, poolUpper = 0;
    // Asks the simulator directly, so the result doesn't depend on the client code that sent the
    // settings.
    ASSERT_TRUE(CorlinkSim_GetStreamServerPorts("East", &rtsp, &control, &poolLower, &poolUpper));
    EXPECT_EQ(rtsp, 8554);
    EXPECT_EQ(control, 11119);
    EXPECT_EQ(poolLower, 20000);
    EXPECT_EQ(poolUpper, 20400);
    ASSERT_TRUE(east->GetRemoteConfig(lower, upper, listen));
    EXPECT_EQ(listen, 8554);

    // Writes go to the private port given: West listens for them on 11200.
    CHandle<CSMS> west = m_servers->CreateSMS("West", "127.0.0.31", 554);
    EXPECT_TRUE(west->SetRemoteConfig(8600, 20000, 20400, 11200));
    EXPECT_EQ(west->m_struSMS.Port, 8600);
}

TEST_F(SMSTest, ServersThatCannotBeReachedOrRefuseLeaveTheRecordAlone)
{
    CHandle<CSMS> east = m_servers->CreateSMS("East", "127.0.0.30", 554);
    CHandle<CSMS> west = m_servers->CreateSMS("West", "127.0.0.31", 554);
    CHandle<CSMS> nowhere = m_servers->CreateSMS("Nowhere", "127.0.0.99", 554);
    const uint64_t noConnection = ClientError(CSMS::ERROR_NO_CONNECTION);
    struct Case {
        const char* label;
        CHandle<CSMS> server;
        // Runs before its case, and its effect on the simulator lasts into the later ones. That is
        // why the refusing case first puts East back on line.
        void (*prepare)();
        // Queries always go to 11119, where West does not answer.
        uint64_t getError;
        unsigned short listenPort;
        unsigned short privatePort;
        uint64_t setError;
    };
    // The last case sends to 11200, where West does answer, yet expects a bad parameter: equal
    // listen and private ports are refused for themselves and not for a lost connection.
    const Case cases[] = {
        { "unknown server", nowhere, [] {}, noConnection, 8554, 11119, noConnection },
        { "server off line", east, [] { CorlinkSim_SetStreamServerOnline("East", false); }, noConnection, 8554,
          11119, noConnection },
        { "wrong private port", west, [] {}, noConnection, 8554, 11119, noConnection },
        { "server refuses", east,
          [] {
              CorlinkSim_SetStreamServerOnline("East", true);
              CorlinkSim_SetStreamServerError("East", 31);
          },
          ClientError(31), 8554, 11119, ClientError(31) },
        { "listen port equals private port", west, [] {}, noConnection, 11200, 11200,
          ClientError(MF_ERROR_BAD_PARAMETER) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.prepare();
        StateRecorder<CSMS> states(c.server.CurrentLink().get());
        // Start values other than zero show whether a failed query overwrites its output; listen
        // must still be 3 afterwards.
        unsigned short lower = 1, upper = 2, listen = 3;
        EXPECT_FALSE(c.server->GetRemoteConfig(lower, upper, listen));
        EXPECT_EQ(c.server->GetLastErrorCode(), c.getError);
        EXPECT_EQ(listen, 3);
        EXPECT_FALSE(c.server->SetRemoteConfig(c.listenPort, 20000, 20400, c.privatePort));
        EXPECT_EQ(c.server->GetLastErrorCode(), c.setError);
        // The record and its row may take the new port only once the server has accepted it, so
        // both stay at 554.
        EXPECT_EQ(c.server->m_struSMS.Port, 554);
        EXPECT_EQ(StoredRow(c.server).Port, 554);
        EXPECT_TRUE(states.States().empty());
    }
}
