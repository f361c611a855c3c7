#pragma once

#include "CNVR.h"

#include "Public/CHandle.h"
#include "Public/CSingleton.h"

#include <zorp/Zorp.h>

#include <functional>
#include <string>
#include <vector>

namespace Zelvio {

// Owns every NVR object; deleting one empties every handle to it.
//
// Every access to the list holds the manager's mutex, and deletion finds its
// NVR by identity under that same hold. An NVR's own mutex may be held when
// the manager's is taken (a modification checks uniqueness), never the other
// way round: lookups by user id read the atomic id, and a deleted NVR's
// object goes (with its logout) after the mutex is released.
class CNVRMgr : public CSingleton<CNVRMgr> {
public:
    using Predicate = std::function<bool(const tagNVRData&)>;

    CNVRMgr();
    ~CNVRMgr();
    CNVRMgr(const CNVRMgr&) = delete;
    CNVRMgr& operator=(const CNVRMgr&) = delete;

    void InitNVRMgr();
    void UninitNVRMgr();
    void ClearWithoutDB();

    // Whether the predicate holds for an NVR whose key is not excludedLSH.
    bool IsCondition(const Predicate& predicate, unsigned int excludedLSH) const;

    CHandle<CNVR> CreateNVRByIP(const std::string& name, const std::string& address, unsigned short port,
                                const std::string& user, const std::string& password);
    CHandle<CNVR> CreateNVRByCommonDomain(const std::string& name, const std::string& address,
                                          unsigned short port, const std::string& user,
                                          const std::string& password);
    CHandle<CNVR> CreateNVRByPrivateDomain(const std::string& name, unsigned short port, const std::string& user,
                                           const std::string& password, const std::string& serverAddress,
                                           const std::string& registeredId);

    CHandle<CNVR> FindNVR(const std::string& name) const;
    CHandle<CNVR> FindNVR(const std::string& address, unsigned short port) const;
    CHandle<CNVR> FindNVR(unsigned int lsh) const;
    CHandle<CNVR> FindNVRBySN(const std::string& serial) const;
    CHandle<CNVR> FindNVRByUserID(int userId) const;
    int FindNVRIndex(const CHandle<CNVR>& nvr) const;
    CHandle<CNVR> GetNVR(unsigned long index) const;
    void GetAllNVRs(std::vector<CHandle<CNVR>>& nvrs) const;

    void Delete(unsigned long index);
    void Delete(const CHandle<CNVR>& nvr);
    void DeleteAll();

    bool LoginAll();
    void LogoutAll();
    bool CheckTimeAll() const;

    // The uniqueness checks; names and addresses compare in their stored length.
    static bool IsNameExist(const tagNVRData& nvr, const std::string& name);
    static bool IsNameAddressPortExist(const tagNVRData& nvr, const std::string& name, const std::string& address,
                                       unsigned short port);

private:
    using NVRList = std::vector<CRelinkableHandle<CNVR>>;

    CHandle<CNVR> CreateNVRByIPOrDomain(const std::string& name, const std::string& address, unsigned short port,
                                        const std::string& user, const std::string& password, bool isIP);
    // The caller holds the mutex.
    CHandle<CNVR> CreateNVR(tagNVRData& record);
    CHandle<CNVR> FindFirst(const Predicate& predicate) const;
    // Takes the NVR out of the list; once the mutex is released the caller
    // empties its handles (which waits for those reading it) and deletes it.
    CRelinkableHandle<CNVR> Unlist(size_t index);
    // Copies of the handles, for passes that call into the NVRs.
    NVRList Snapshot() const;

    NVRList m_vecNVRs;
    mutable ZORP_Mutex m_mutex;
};

}  // namespace Zelvio
