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
        AddModel(Group, new CGroupModel);
        AddModel(Emap, new EmapModel);
        AddModel(MainviewGroup, new CMainviewGroupModel);
        AddModel(User, new UserModel);
        AddModel(NVR, new NVRModel);
        AddModel(SMS, new SMSModel);
        AddModel(Event, new CEventModel);
        AddModel(PlaybackGroup, new CPlaybackGroupModel);
    } catch (...) {
        // No half-filled registry is published.
        Clear();
        throw;
    }
}

void CModelManager::Refill()
{
    if (m_models.isEmpty())
        Init();
}

QAbstractItemModel* CModelManager::GetModel(int number) const
{
    return m_models.value(number, nullptr);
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
}
