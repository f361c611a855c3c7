#pragma once

#include "CSMS.h"

#include "Public/CBaseErrorCode.h"
#include "Public/CHandle.h"
#include "Public/CSingleton.h"

#include <functional>
#include <string>
#include <vector>

namespace Zelvio {

// Owns every stream-media server; deleting one empties every handle to it,
// which tells the streams it relayed to fall back to their devices.
class CSMSMgr : public CSingleton<CSMSMgr>, public CBaseErrorCode {
public:
    using Predicate = std::function<bool(const tagSMSData&)>;

    CSMSMgr();
    ~CSMSMgr();
    CSMSMgr(const CSMSMgr&) = delete;
    CSMSMgr& operator=(const CSMSMgr&) = delete;

    void InitSMSMgr();
    void UninitSMSMgr();
    void ClearWithoutDB();

    bool IsCondition(const Predicate& predicate, unsigned int excludedLSH) const;
    // The uniqueness checks: names and addresses compare on 64 bytes.
    static bool IsNameExist(const tagSMSData& sms, const std::string& name);
    static bool IsAddressPortExist(const tagSMSData& sms, const std::string& address, unsigned short port);
    static bool IsNameAddressPortExist(const tagSMSData& sms, const std::string& name, const std::string& address,
                                       unsigned short port);

    CHandle<CSMS> CreateSMS(const std::string& name, const std::string& address, unsigned short port);
    CHandle<CSMS> FindSMSByIp(const std::string& address) const;
    CHandle<CSMS> FindSMSByName(const std::string& name) const;
    CHandle<CSMS> FindSMS(unsigned int lsh) const;
    int FindSMSIndex(const CHandle<CSMS>& sms) const;
    void GetAllSMSs(std::vector<CHandle<CSMS>>& servers) const;

    void Delete(unsigned long index);
    void Delete(const CHandle<CSMS>& sms);
    void DeleteAll();

private:
    // find runs under the list's mutex and gives the position, or -1.
    void DeleteFound(const std::function<int()>& find);
    CHandle<CSMS> FindFirst(const Predicate& predicate) const;

    std::vector<CRelinkableHandle<CSMS>> m_vecSMS;
    // Guards the list: servers are made and deleted on the GUI thread while
    // streams look them up from loading and device threads.
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
