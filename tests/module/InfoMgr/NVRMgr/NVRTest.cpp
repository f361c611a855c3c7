#include "../DeviceMgr/DeviceFixture.h"

#include "InfoMgr/DataProcess/CNVRDataProcess.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "Public/CError.h"

#include <atomic>
#include <string>
#include <thread>

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

// The manager is a process-wide singleton: every test leaves it empty.
class NVRTest : public DeviceTest {
public:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_mgr = CSingleton<CNVRMgr>::Instance();
    }
    void TearDown() override
    {
        m_mgr->UninitNVRMgr();
        DeviceTest::TearDown();
    }

    static tagNVRData ReadNVRRow(unsigned int lsh)
    {
        std::vector<tagNVRData> rows;
        CNVRDataProcess::SelectAll(rows);
        for (const tagNVRData& row : rows) {
            if (row.LSH == lsh)
                return row;
        }
        return tagNVRData();
    }

    static size_t NVRRowCount()
    {
        std::vector<tagNVRData> rows;
        CNVRDataProcess::SelectAll(rows);
        return rows.size();
    }

    CNVRMgr* m_mgr = nullptr;
};

}  // namespace

TEST_F(NVRTest, LogsInAndOutInEachRegistrationMode)
{
    struct Case {
        const char* label;
        int mode;
        const char* address;
    };
    const Case cases[] = {
        { "ip", LoginType::IP_ADDRESS, "127.0.0.10" },
        { "domain", LoginType::COMMON_DOMAIN, "nvr.zelvio.sim" },
        // Registered by name only: the question by serial fails, the one by name answers.
        { "server", LoginType::PRIVATE_DOMAIN, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CHandle<CNVR> nvr = c.mode == LoginType::PRIVATE_DOMAIN
            ? m_mgr->CreateNVRByPrivateDomain(c.label, 8000, "admin", "Secret-1", "127.0.0.60", "central")
            : c.mode == LoginType::IP_ADDRESS ? m_mgr->CreateNVRByIP(c.label, c.address, 8000, "admin", "Secret-1")
                                              : m_mgr->CreateNVRByCommonDomain(c.label, c.address, 8000, "admin",
                                                                               "Secret-1");
        ASSERT_FALSE(nvr.Empty());
        StateRecorder<CNVR> states(nvr.CurrentLink().get());
        ASSERT_TRUE(nvr->Login()) << std::hex << nvr->GetLastErrorCode();
        EXPECT_GE(nvr->GetUserID(), 0);
        EXPECT_EQ(nvr->m_uDChanNum, 16u);
        EXPECT_EQ(nvr->m_lStartDChan, 1);
        EXPECT_TRUE(nvr->m_bMinorVersion);
        EXPECT_EQ(states.States(), std::vector<int>({ 1 }));

        // The first login stores the serial, and in mode 2 the resolved address.
        tagNVRData row = ReadNVRRow(nvr->m_struNVR.LSH);
        EXPECT_STREQ(row.Identifier, "ZV-T-NVR");
        EXPECT_STREQ(row.Address, c.mode == LoginType::PRIVATE_DOMAIN ? "127.0.0.10" : c.address);

        const uint64_t logins = CorlinkSim_CallCount("CORLINK_Login_V30");
        EXPECT_TRUE(nvr->Login());
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Login_V30"), logins);
        EXPECT_TRUE(nvr->CheckTime());

        states.Clear();
        nvr->Logout();
        EXPECT_EQ(nvr->GetUserID(), -1);
        EXPECT_EQ(nvr->m_uDChanNum, 0u);
        EXPECT_FALSE(nvr->CheckTime());
        const uint64_t logouts = CorlinkSim_CallCount("CORLINK_Logout_V30");
        nvr->Logout();
        EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Logout_V30"), logouts);
        EXPECT_EQ(states.States(), std::vector<int>({ 2, 3, 2 }));
        EXPECT_EQ(CorlinkSim_LoginCount("nvr"), 0);
        m_mgr->Delete(nvr);
    }
}

TEST_F(NVRTest, LoginRefusalsLeaveTheirCodeAndNoLogin)
{
    const uint64_t dns = Code(CErrorMgr::SUB_OWN, 0x50102);
    const uint64_t notNVR = Code(CErrorMgr::SUB_OWN, 0x50109);
    const uint64_t exists = Code(CErrorMgr::SUB_OWN, 0x5010a);

    CHandle<CNVR> recorder = m_mgr->CreateNVRByIP("Recorder", "127.0.0.2", 8000, "admin", "Secret-1");
    EXPECT_FALSE(recorder->Login());
    EXPECT_EQ(recorder->GetLastErrorCode(), notNVR);
    EXPECT_EQ(CorlinkSim_LoginCount("dvr"), 0);
    EXPECT_STREQ(ReadNVRRow(recorder->m_struNVR.LSH).Identifier, "");

    const uint64_t logins = CorlinkSim_CallCount("CORLINK_Login_V30");
    CHandle<CNVR> nowhere = m_mgr->CreateNVRByCommonDomain("Nowhere", "nowhere.zelvio.sim", 8000, "admin", "x");
    EXPECT_FALSE(nowhere->Login());
    EXPECT_EQ(nowhere->GetLastErrorCode(), dns);
    EXPECT_EQ(CorlinkSim_CallCount("CORLINK_Login_V30"), logins);

    CHandle<CNVR> wrong = m_mgr->CreateNVRByIP("Wrong", "127.0.0.11", 8000, "admin", "not-it");
    EXPECT_FALSE(wrong->Login());
    EXPECT_EQ(CErrorMgr::SubModuleOf(wrong->GetLastErrorCode()), CErrorMgr::SUB_DEVICE_SDK);

    // One NVR under two rows: the second refuses once the first knows the serial.
    CHandle<CNVR> first = m_mgr->CreateNVRByIP("First", "127.0.0.10", 8000, "admin", "Secret-1");
    CHandle<CNVR> second = m_mgr->CreateNVRByCommonDomain("Second", "nvr.zelvio.sim", 8000, "admin", "Secret-1");
    ASSERT_TRUE(first->Login());
    first->Logout();
    EXPECT_FALSE(second->Login());
    EXPECT_EQ(second->GetLastErrorCode(), exists);
    EXPECT_EQ(second->GetUserID(), -1);
    EXPECT_EQ(CorlinkSim_LoginCount("nvr"), 0);
    EXPECT_TRUE(first->Login());

    // A stored mode an NVR does not have is a broken row.
    for (int mode : { 3, 5 }) {
        tagNVRData row;
        CopyText(row.Name, "Broken");
        CopyText(row.Address, "127.0.0.10");
        row.LoginType = mode;
        CNVR broken(row);
        EXPECT_THROW(broken.Login(), CError);
    }
}

TEST_F(NVRTest, AStoredRowOfAModeNoNVRHasIsLeftOutAndKept)
{
    // Its login would throw at every pass of the login thread.
    for (int mode : { 0, 3, 99 }) {
        tagNVRData row;
        CopyText(row.Name, ("NVR " + std::to_string(mode)).c_str());
        CopyText(row.Address, "127.0.0.10");
        row.LoginType = mode;
        CNVRDataProcess::InsertInto(row);
    }
    m_mgr->InitNVRMgr();
    std::vector<CHandle<CNVR>> loaded;
    m_mgr->GetAllNVRs(loaded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->m_struNVR.LoginType, 0);
    EXPECT_EQ(NVRRowCount(), 3u);
}

TEST_F(NVRTest, CreateAndModifyCheckUniquenessAgainstTheOthers)
{
    CHandle<CNVR> a = m_mgr->CreateNVRByIP("A", "127.0.0.10", 8000, "admin", "Secret-1");
    ASSERT_FALSE(a.Empty());
    EXPECT_TRUE(m_mgr->CreateNVRByIP("", "127.0.0.12", 8000, "admin", "").Empty());
    EXPECT_TRUE(m_mgr->CreateNVRByIP("B", "127.0.0.12", 8000, "", "").Empty());
    EXPECT_TRUE(m_mgr->CreateNVRByIP("B", "127.0.0.10", 8000, "admin", "").Empty());
    EXPECT_TRUE(m_mgr->CreateNVRByCommonDomain("A", "other.zelvio.sim", 8000, "admin", "").Empty());
    EXPECT_TRUE(m_mgr->CreateNVRByPrivateDomain("A", 8000, "admin", "", "127.0.0.60", "central").Empty());
    CHandle<CNVR> b = m_mgr->CreateNVRByIP("B", "127.0.0.11", 8000, "admin", "Secret-1");
    // Mode 2 compares names only.
    CHandle<CNVR> c = m_mgr->CreateNVRByPrivateDomain("C", 8000, "admin", "", "127.0.0.60", "central");
    ASSERT_FALSE(b.Empty());
    ASSERT_FALSE(c.Empty());
    EXPECT_EQ(NVRRowCount(), 3u);

    EXPECT_TRUE(b->ModifyInIPMode("B", "127.0.0.11", 8000, "admin", "Secret-1"));  // its own name
    EXPECT_FALSE(b->ModifyInIPMode("A", "127.0.0.11", 8000, "admin", "Secret-1"));
    EXPECT_FALSE(b->ModifyInCommonDomainMode("B", "127.0.0.10", 8000, "admin", "Secret-1"));
    EXPECT_TRUE(b->ModifyInCommonDomainMode("B2", "127.0.0.10", 8001, "admin", "Secret-1"));
    EXPECT_EQ(ReadNVRRow(b->m_struNVR.LSH).Port, 8001);
    EXPECT_EQ(ReadNVRRow(b->m_struNVR.LSH).LoginType, LoginType::COMMON_DOMAIN);
    EXPECT_FALSE(c->ModifyInPrivateDomainMode("A", 8000, "admin", "", "127.0.0.60", "central"));

    ASSERT_TRUE(a->Login());
    EXPECT_FALSE(a->ModifyInIPMode("A", "127.0.0.10", 8002, "admin", "Secret-1"));
    EXPECT_EQ(a->m_struNVR.Port, 8000);
    EXPECT_TRUE(a->ModifyInPrivateDomainMode("A", 8000, "admin", "Secret-1", "127.0.0.60", "central"));
    tagNVRData row = ReadNVRRow(a->m_struNVR.LSH);
    EXPECT_EQ(row.LoginType, LoginType::PRIVATE_DOMAIN);
    EXPECT_STREQ(row.Address, "127.0.0.10");
    EXPECT_STREQ(row.Identifier, "ZV-T-NVR");
}

TEST_F(NVRTest, LookupsAndDeletion)
{
    std::vector<CHandle<CNVR>> all;
    m_mgr->GetAllNVRs(all);
    EXPECT_TRUE(all.empty());

    CHandle<CNVR> a = m_mgr->CreateNVRByIP("A", "127.0.0.10", 8000, "admin", "Secret-1");
    CHandle<CNVR> b = m_mgr->CreateNVRByIP("B", "127.0.0.11", 8000, "admin", "Secret-1");
    CHandle<CNVR> c = m_mgr->CreateNVRByIP("C", "127.0.0.12", 8000, "admin", "Secret-1");
    ASSERT_TRUE(b->Login());
    EXPECT_EQ(m_mgr->FindNVR(std::string("B")), b);
    EXPECT_EQ(m_mgr->FindNVR("127.0.0.12", 8000), c);
    EXPECT_TRUE(m_mgr->FindNVR("", 8000).Empty());
    EXPECT_EQ(m_mgr->FindNVR(c->m_struNVR.LSH), c);
    EXPECT_EQ(m_mgr->FindNVRBySN("ZV-T-NVR2"), b);
    EXPECT_EQ(m_mgr->FindNVRByUserID(b->GetUserID()), b);
    EXPECT_EQ(m_mgr->FindNVRByUserID(-1), a);
    EXPECT_EQ(m_mgr->FindNVRIndex(c), 2);
    EXPECT_TRUE(m_mgr->GetNVR(3).Empty());

    StateRecorder<CNVR> states(b.CurrentLink().get());
    CHandle<CNVR> copy = b;
    m_mgr->Delete(copy);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(states.States(), std::vector<int>({ 2, 3 }));
    EXPECT_EQ(CorlinkSim_LoginCount("nvr2"), 0);
    m_mgr->Delete(b);
    m_mgr->Delete(7);
    m_mgr->GetAllNVRs(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], a);
    EXPECT_EQ(all[1], c);
    EXPECT_EQ(NVRRowCount(), 2u);

    // Stored NVRs come back in order at the next start.
    m_mgr->UninitNVRMgr();
    EXPECT_TRUE(a.Empty());
    m_mgr->InitNVRMgr();
    m_mgr->GetAllNVRs(all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_STREQ(all[0]->m_struNVR.Name, "A");
    EXPECT_STREQ(all[1]->m_struNVR.Name, "C");
}

TEST_F(NVRTest, CreatingAndDeletingFromTwoThreadsStaysConsistent)
{
    std::atomic<int> sharedCreated { 0 };
    auto work = [&](int thread) {
        for (int i = 0; i < 20; ++i) {
            const std::string name = "T" + std::to_string(thread) + "-" + std::to_string(i);
            const std::string address = "10.1." + std::to_string(thread) + "." + std::to_string(i);
            CHandle<CNVR> nvr = m_mgr->CreateNVRByIP(name, address, 8000, "admin", "x");
            if (nvr.Empty())
                continue;
            // Both threads race for one name: only one may get it.
            if (!m_mgr->CreateNVRByIP("Shared", "10.2.0." + std::to_string(thread), 8000, "admin", "x").Empty())
                ++sharedCreated;
            if (i % 2 == 0)
                m_mgr->Delete(nvr);
            m_mgr->FindNVRByUserID(-1);
            std::vector<CHandle<CNVR>> all;
            m_mgr->GetAllNVRs(all);
        }
    };
    std::thread first(work, 1);
    std::thread second(work, 2);
    first.join();
    second.join();

    EXPECT_EQ(sharedCreated.load(), 1);
    std::vector<CHandle<CNVR>> all;
    m_mgr->GetAllNVRs(all);
    EXPECT_EQ(all.size(), 21u);
    EXPECT_EQ(NVRRowCount(), all.size());
    for (const CHandle<CNVR>& nvr : all)
        EXPECT_FALSE(nvr.Empty());
}
