#include "CImportRule.h"

#include "CImportReporter.h"
#include "GuiThreadCall.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/UserPrivilege.h"
#include "CErrorInfoMgr.h"
#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/CModelManager.h"
#include "Public/CSingleton.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CGroupModel.h"

#include <shared_mutex>
#include <vector>

using Zelvio::CGroupMgr;
using Zelvio::CHandle;
using Zelvio::CStream;
using Zelvio::tagOperationLog;

namespace {

int StreamCount(const CImportRule::HGroup& group)
{
    std::vector<CHandle<CStream>> streams;
    group->GetAllStreams(streams);
    return int(streams.size());
}

QString ChannelName(const CImportRule::HChannel& channel)
{
    std::shared_lock<std::shared_mutex> lock(channel->m_dataMutex);
    return qZelvio::ConvertToUnicode(channel->m_struChannel.Name, false);
}

}  // namespace

CImportRule::CImportRule(CImportReporter& reporter, Variant variant) : m_reporter(reporter), m_eVariant(variant) {}

int CImportRule::GroupCount()
{
    std::vector<HGroup> groups;
    CGroupMgr::Instance()->GetAllGroups(groups);
    return int(groups.size());
}

int CImportRule::AllStreamCount()
{
    std::vector<HGroup> groups;
    CGroupMgr::Instance()->GetAllGroups(groups);
    int total = 0;
    for (const HGroup& group : groups)
        total += StreamCount(group);
    return total;
}

bool CImportRule::CheckMaxStreamNum(const HGroup& group)
{
    return StreamCount(group) >= kMaxGroupStreams || AllStreamCount() >= kMaxStreams;
}

bool CImportRule::IsEnableImport(const HGroup& group)
{
    return !group.Empty() && !CheckMaxStreamNum(group);
}

QString CImportRule::DeviceName(const HDevice& device)
{
    if (device.Empty())
        return QString();
    std::shared_lock<std::shared_mutex> lock(device->m_dataMutex);
    return qZelvio::ConvertToUnicode(device->m_struDevice.Name, false);
}

QString CImportRule::FailedEntry(const HDevice& device, const HChannel& channel)
{
    if (device.Empty())
        return ChannelName(channel);
    return DeviceName(device) + QStringLiteral(": ") + ChannelName(channel);
}

QString CImportRule::LimitText(const HGroup& group) const
{
    return StreamCount(group) < kMaxGroupStreams ? tr("Already has maximum cameras.")
                                                 : tr("This group has maximum cameras.");
}

void CImportRule::AddToGroupModels(const HGroup& group)
{
    // The models belong to the GUI thread; a worker waits until they took
    // the group in.
    qZelvio::RunOnGuiThread([group]() {
        CModelManager* models = CModelManager::Instance();
        auto model = [models](int number) { return qobject_cast<CGroupModel*>(models->GetModel(number)); };
        if (CGroupModel* tree = model(CModelManager::Group); tree && tree->addGroup(group))
            qZelvio::AddOperationLog(qZelvio::MakeOperationLog(
                tagOperationLog::AddGroup, tr("Add Group"), group->GetGroupData().LSH));
        for (int number : { int(CModelManager::Emap), int(CModelManager::MainviewGroup),
                 int(CModelManager::PlaybackGroup) }) {
            if (CGroupModel* other = model(number))
                other->addGroup(group);
        }
    });
}

CImportRule::HGroup CImportRule::CreatDeviceGroup(const QString& name)
{
    const QString failed = tr("Import failed!") + QLatin1Char(' ');
    if (GroupCount() >= kMaxGroups) {
        const QString text = tr("Group number already achieved maximum.");
        if (m_eVariant == ImportPage)
            m_reporter.Toast(text);
        else
            m_reporter.ToastAndEvent(m_eVariant == DevicePage ? failed + text : text);
        return HGroup();
    }
    HGroup group = CGroupMgr::Instance()->CreateGroup(qZelvio::ConvertFromUnicodeQString(name, false));
    if (group.Empty()) {
        const QString text = tr("Create group failed!");
        m_reporter.ToastAndEvent(m_eVariant == DevicePage ? failed + text : text);
        return HGroup();
    }
    AddToGroupModels(group);
    if (m_pGroupView)
        m_pGroupView->ShowNewGroup(group);
    return group;
}

bool CImportRule::ImportOneDeviceToGroup(const HGroup& group, const HDevice& device)
{
    std::vector<HChannel> channels;
    device->GetEnableChannels(channels);
    for (size_t i = 0; i < channels.size(); ++i) {
        const bool full = m_eVariant == ImportPage ? CheckMaxStreamNum(group) : !IsEnableImport(group);
        if (full) {
            m_bLimited = true;
            if (m_eVariant == BatchAdd) {
                if (!group.Empty())
                    m_reporter.ToastAndEvent(LimitText(group));
                return false;
            }
            for (size_t rest = i; rest < channels.size(); ++rest) {
                if (IsContainChannel(group, channels[rest])) {
                    if (m_eVariant == ImportPage)
                        ++m_nExistNum;
                } else {
                    m_strFailedList << FailedEntry(device, channels[rest]);
                }
            }
            return false;
        }
        if (m_eVariant == ImportPage && IsContainChannel(group, channels[i])) {
            ++m_nExistNum;
            continue;
        }
        const CHandle<CStream> stream = group->CreateStream(channels[i], static_cast<unsigned long>(-1));
        if (stream.Empty()) {
            // The worker passes over a channel the group does not take.
            if (m_eVariant != BatchAdd)
                m_strFailedList << FailedEntry(device, channels[i]);
            continue;
        }
        qZelvio::AddOperationLog(qZelvio::MakeOperationLog(
            tagOperationLog::ImportCamera, tr("Import Camera"), group->GetGroupData().LSH, stream->GetStreamData().LSH));
    }
    return true;
}

bool CImportRule::ImportDeviceToGroup(const HDevice& device)
{
    if (device.Empty())
        return false;
    if (m_eVariant != BatchAdd && !device->Login()) {
        // A device that answered but refused the user name or password was
        // reached: its own reason, not a connection failure.
        const QString reason = device->LoginRefusedCredentials()
                                   ? Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetCorlinkErrorInfo(
                                         Zelvio::CDevice::SDK_ERROR_USER_OR_PASSWORD)
                                   : tr("Failed to connect to the device.");
        m_reporter.ToastAndEvent(tr("Import failed!") + QLatin1Char(' ') + reason);
        return false;
    }
    const QString name = DeviceName(device);
    HGroup group = CGroupMgr::Instance()->FindGroup(qZelvio::ConvertFromUnicodeQString(name, false));
    if (group.Empty())
        group = CreatDeviceGroup(name);
    if (group.Empty())
        return false;
    if (m_eVariant == ImportPage && g_IsGroupCyclePreview(group)
        && !m_reporter.Ask(tr("Information"), tr("This Group is cycle previewing. Are you sure to stop?")))
        return false;
    m_strFailedList.clear();
    m_nExistNum = 0;
    m_bLimited = false;
    std::vector<HChannel> channels;
    device->GetEnableChannels(channels);
    if (m_eVariant == ImportPage && channels.empty())
        return true;
    ImportOneDeviceToGroup(group, device);
    if (m_eVariant == BatchAdd)
        return !m_bLimited;
    Report(group, int(channels.size()),
        m_eVariant == ImportPage ? tr("All channel(s) of this device are already existed in the group.") : QString());
    return m_strFailedList.isEmpty();
}

void CImportRule::Report(const HGroup& group, int considered, const QString& allExisted)
{
    if (m_strFailedList.isEmpty()) {
        const bool allThere = !allExisted.isEmpty() && m_nExistNum == considered;
        m_reporter.Toast(allThere ? allExisted : tr("Import succeed!"));
        if (m_pGroupView && !group.Empty())
            m_pGroupView->ShowCurrentGroup(group);
        return;
    }
    QString text = tr("Import failed!");
    if (m_bLimited && !group.Empty())
        text += QLatin1Char(' ') + LimitText(group);
    text += QLatin1Char(' ') + tr("The failed channel(s) are:");
    for (const QString& entry : m_strFailedList)
        text += QLatin1Char('\n') + entry;
    m_reporter.ToastAndEvent(text);
}
