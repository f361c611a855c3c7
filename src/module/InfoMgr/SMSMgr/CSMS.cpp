/*
 * Checks a change to a stream-media server, writes it to the database and then tells the
 * observers, and exchanges port settings with the server itself over a short-lived client
 * connection. A setter builds a changed copy of the row, updates the table from it and only then
 * replaces the one in memory, so an update that throws leaves the object as it was. The uniqueness
 * checks take the server list's mutex while the server's own is held. Refusals and client failures
 * are left as the last error code beside a false result.
 */
#include "CSMS.h"

#include "CSMSMgr.h"

#include "Public/CSingleton.h"
#include "Public/Utility.h"

#include <streamclient/StreamClient.h>

#include <cstring>

namespace Zelvio {

namespace {

// Failures the stream-media client reports carry main module 3.
constexpr CErrorMgr::ErrorMgrMainModule kClientModule = CErrorMgr::MAIN_PLAYBACK;

// Closes the client connection however the exchange ends.
class CClientConnection {
public:
    // The client may come back null, so callers test Get() before any exchange.
    CClientConnection(const char* address, uint16_t port) : m_client(MF_ClientInit(address, port)) {}
    ~CClientConnection()
    {
        if (m_client)
            MF_ClientDestroy(m_client);
    }
    // A copy would destroy the same client a second time.
    CClientConnection(const CClientConnection&) = delete;
    CClientConnection& operator=(const CClientConnection&) = delete;

    MF_CLIENT Get() const { return m_client; }

private:
    MF_CLIENT m_client;
};

}  // namespace

CSMS::CSMS(const tagSMSData& sms) : m_struSMS(sms) {}

CSMS::~CSMS() = default;

bool CSMS::SetName(const std::string& name)
{
    // The guard spans check, write and copy, so two setters on one server cannot interleave.
    ZORP_Guard guard(m_mutex);
    if (name.empty()) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_INVALID_INPUT);
        return false;
    }
    // The server's own row is left out of the search, otherwise keeping its present name would
    // count as a clash.
    const bool taken = CSingleton<CSMSMgr>::Instance()->IsCondition(
        [&](const tagSMSData& row) { return CSMSMgr::IsNameExist(row, name); }, m_struSMS.LSH);
    if (taken) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_ALREADY_EXISTS);
        return false;
    }
    // An unchanged name succeeds without a database write or a notification.
    if (std::strncmp(m_struSMS.Name, name.c_str(), 64) == 0)
        return true;
    tagSMSData changed = m_struSMS;
    CopyText(changed.Name, name);
    CSMSDataProcess::Update(changed);
    m_struSMS = changed;
    // Observers run without the mutex here. It is taken again on both the normal and the throwing
    // path, because the guard releases it once more on leaving.
    m_mutex.Unlock();
    try {
        NotifyObservers(STATE_ADDRESS_CHANGED);
    } catch (...) {
        m_mutex.Lock();
        throw;
    }
    m_mutex.Lock();
    return true;
}

bool CSMS::SetAddrAndPort(const std::string& address, unsigned short port)
{
    ZORP_Guard guard(m_mutex);
    if (address.empty()) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_INVALID_INPUT);
        return false;
    }
    const bool taken = CSingleton<CSMSMgr>::Instance()->IsCondition(
        [&](const tagSMSData& row) { return CSMSMgr::IsAddressPortExist(row, address, port); },
        m_struSMS.LSH);
    if (taken) {
        SetLastErrorCode(CErrorMgr::MAIN_INFO_MGR, CErrorMgr::SUB_OWN, ERROR_ALREADY_EXISTS);
        return false;
    }
    tagSMSData changed = m_struSMS;
    // Equality covers the first 64 bytes, as in the uniqueness check, so a text differing only
    // beyond them keeps the stored address.
    if (std::strncmp(changed.Address, address.c_str(), 64) != 0)
        CopyText(changed.Address, address);
    changed.Port = port;
    if (std::strcmp(changed.Address, m_struSMS.Address) == 0 && changed.Port == m_struSMS.Port)
        return true;
    CSMSDataProcess::Update(changed);
    m_struSMS = changed;
    // Observers run with the mutex held: a remote write in progress waits.
    NotifyObservers(STATE_ADDRESS_CHANGED);
    return true;
}

void CSMS::SetProtocolType(tagSMSData::ProtocolType type)
{
    ZORP_Guard guard(m_mutex);
    if (m_struSMS.Protocol == type)
        return;
    tagSMSData changed = m_struSMS;
    changed.Protocol = type;
    CSMSDataProcess::Update(changed);
    m_struSMS = changed;
    m_mutex.Unlock();
    try {
        NotifyObservers(STATE_PROTOCOL_CHANGED);
    } catch (...) {
        m_mutex.Lock();
        throw;
    }
    m_mutex.Lock();
}

bool CSMS::GetRemoteConfig(unsigned short& lowerLimit, unsigned short& upperLimit, unsigned short& listenPort)
{
    char address[sizeof(m_struSMS.Address)];
    {
        // Only the copy of the address is made under the mutex; the network query below can take
        // long and must not block the setters.
        ZORP_Guard guard(m_mutex);
        std::memcpy(address, m_struSMS.Address, sizeof(address));
    }
    // Queries always go to the server's standard control port.
    CClientConnection connection(address, QUERY_PORT);
    if (!connection.Get()) {
        SetLastErrorCode(kClientModule, CErrorMgr::SUB_STREAM_CLIENT, ERROR_NO_CONNECTION);
        return false;
    }
    int reserved1 = -1;
    int reserved2 = -1;
    int error = -1;
    // The client fills locals, so the caller's three values stay untouched when the query fails.
    uint16_t lower = lowerLimit;
    uint16_t upper = upperLimit;
    uint16_t listen = listenPort;
    if (MF_StateQuery(connection.Get(), &reserved1, &reserved2, &lower, &upper, &listen, &error) != 0) {
        SetLastErrorCode(kClientModule, CErrorMgr::SUB_STREAM_CLIENT, static_cast<uint32_t>(error));
        return false;
    }
    lowerLimit = lower;
    upperLimit = upper;
    listenPort = listen;
    return true;
}

bool CSMS::SetRemoteConfig(unsigned short listenPort, unsigned short lowerLimit, unsigned short upperLimit,
                           unsigned short privatePort)
{
    // Held through the network write and the port update, which locks the same mutex again on this
    // thread and so needs it to be recursive.
    ZORP_Guard guard(m_mutex);
    {
        // The inner block closes the connection before the row is updated and observers are told.
        CClientConnection connection(m_struSMS.Address, privatePort);
        if (!connection.Get()) {
            SetLastErrorCode(kClientModule, CErrorMgr::SUB_STREAM_CLIENT, ERROR_NO_CONNECTION);
            return false;
        }
        int error = 0;
        if (MF_ClientRemoteConfig(connection.Get(), listenPort, privatePort, upperLimit, lowerLimit, &error) != 0) {
            SetLastErrorCode(kClientModule, CErrorMgr::SUB_STREAM_CLIENT, static_cast<uint32_t>(error));
            return false;
        }
    }
    // The stored RTSP port follows the server; a clash with another
    // server's address and port leaves the row as it was.
    SetAddrAndPort(m_struSMS.Address, listenPort);
    return true;
}

}  // namespace Zelvio
