#include "CModelManager.h"

#include "AlarmEvent/CEventModel.h"
#include "Playback/CPlaybackGroupModel.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/CMainviewGroupModel.h"
#include "Public/Table/DeviceModel.h"
#include "Public/Table/EmapModel.h"
#include "Public/Table/NVRModel.h"
#include "Public/Table/UserModel.h"
#include "SMSMgr/SMSModel.h"

#include <atomic>

namespace {

std::atomic<bool> g_created{false};

}  // namespace

CModelManager::CModelManager()
{
    Init();
    g_created.store(true);
}

bool CModelManager::Exists()
{
    return g_created.load();
}

CModelManager::~CModelManager()
{
    Clear();
}

void CModelManager::Init()
{
    try {
        AddModel(Device, new DeviceModel);
        auto* groups = new CGroupModel;
        AddModel(Group, groups);
        // The same cameras: the live view's tree copies the first one's rows.
        AddModel(MainviewGroup, new CMainviewGroupModel(nullptr, groups));
        AddModel(User, new UserModel);
        AddModel(NVR, new NVRModel);
        AddModel(SMS, new SMSModel);
        AddModel(Event, new CEventModel);
    } catch (...) {
        // No half-filled registry is published.
        Clear();
        throw;
    }
    m_bFilled = true;
}

void CModelManager::Refill()
{
    if (!m_bFilled)
        Init();
}

QAbstractItemModel* CModelManager::MakeOnDemand(int number) const
{
    // Each holds a row per camera of every group: with thousands of cameras
    // building them at start cost more than the whole model's load. The
    // same cameras: their rows copy the group tree's.
    const auto* groups = dynamic_cast<const CGroupModel*>(m_models.value(Group, nullptr));
    switch (number) {
    case Emap:
        return new EmapModel(nullptr, groups);
    case PlaybackGroup:
        return new CPlaybackGroupModel(nullptr, groups);
    default:
        return nullptr;
    }
}

QAbstractItemModel* CModelManager::GetModel(int number) const
{
    if (QAbstractItemModel* model = m_models.value(number, nullptr))
        return model;
    QAbstractItemModel* made = m_bFilled ? MakeOnDemand(number) : nullptr;
    if (made)
        m_models.insert(number, made);
    return made;
}

void CModelManager::AddModel(int number, QAbstractItemModel* model)
{
    if (m_models.contains(number))
        return;
    m_models.insert(number, model);
}

void CModelManager::Clear()
{
    // Ascending numbers, as the map keeps them.
    for (auto it = m_models.begin(); it != m_models.end(); ++it)
        delete it.value();
    m_models.clear();
    m_bFilled = false;
}
