#pragma once

#include "CGroup.h"
#include "CObserableGroupMgr.h"

#include "Public/CHandle.h"
#include "Public/CSingleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace Zelvio {

class CDevice;

// Owns every group, in display order. The display order of groups and
// streams is written only at an orderly stop.
//
// Locks: the manager's before a group's, never the reverse.
class CGroupMgr : public CSingleton<CGroupMgr>, public CObserableGroupMgr {
public:
    using Lock = std::unique_lock<std::shared_mutex>;

    CGroupMgr();
    ~CGroupMgr() override;
    CGroupMgr(const CGroupMgr&) = delete;
    CGroupMgr& operator=(const CGroupMgr&) = delete;

    // A stored stream that names a missing channel or server is left out.
    void InitGroupMgr();
    void UninitGroupMgr();

    // Empty when the name (its first 64 characters) is taken.
    CHandle<CGroup> CreateGroup(const std::string& name);
    void Delete(unsigned long index);
    void Delete(const CHandle<CGroup>& group);
    void DeleteAll();
    void DelDevice(const CHandle<CDevice>& device);
    bool ChangeOrder(const CHandle<CGroup>& group, unsigned long pos);
    // The caller holds the manager's lock.
    void GroupOrderIntoDB();
    void StreamOrderIntoDB();
    void ClearWithoutDB(Lock& lock);

    void GetAllGroups(std::vector<CHandle<CGroup>>& groups) const;
    CHandle<CGroup> GetGroup(unsigned long index) const;
    CHandle<CGroup> FindGroup(unsigned int groupLSH) const;
    CHandle<CGroup> FindGroup(const std::string& name) const;
    CHandle<CGroup> FindGroup(const CHandle<CStream>& stream) const;
    int FindGroupIndex(const CHandle<CGroup>& group) const;
    bool FindGroupAndStream(CHandle<CGroup>& group, CHandle<CStream>& stream, unsigned int streamLSH) const;
    bool FindGroupAndStreamByChannelLSH(CHandle<CGroup>& group, CHandle<CStream>& stream,
                                        unsigned int channelLSH) const;
    std::vector<unsigned int> FindGroupsByDeviceLSH(unsigned int deviceLSH) const;

    mutable std::shared_mutex m_mutex;

private:
    using GroupList = std::vector<CRelinkableHandle<CGroup>>;

    CHandle<CGroup> FindGroupWithoutLock(const std::string& name) const;
    // The first group in which find gives a stream, and that stream.
    bool FindGroupWith(CHandle<CGroup>& group, CHandle<CStream>& stream,
                       const std::function<CHandle<CStream>(const CGroup&)>& find) const;

    GroupList m_groups;
};

}  // namespace Zelvio
