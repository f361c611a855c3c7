#include "CImportDevTree.h"

#include "CDevinfoMoreWidget.h"

#include "CBusinessInterfaceMgr.h"
#include "ImportRelated/CLoadPicThread.h"
#include "InfoMgr/DeviceMgr/CChanelPicture.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPicLabel.h"
#include "Playback/CPicLabelList.h"
#include "Playback/CPictureGroup.h"
#include "Public/CTimeLimits.h"
#include "Public/GuiHelper.h"
#include "Public/Table/DeviceModel.h"
#include "liveview/CPreviewPlayDlg.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QTimer>

#include <mutex>
#include <new>
#include <shared_mutex>

using Zelvio::CChannel;
using Zelvio::CDevice;
using Zelvio::CHandle;
using Zelvio::tagPermissionData;

namespace {

const char kTitleContext[] = "CDeviceTitleClass";

// A field of the channel's record as it is now, empty for a channel that
// is gone: the loader changes the record from its thread.
template <class Read> QString ChannelField(const CHandle<CChannel>& channel, Read read)
{
    try {
        if (channel.Empty())
            return QString();
        auto target = channel.CurrentLink();
        std::shared_lock<std::shared_mutex> lock(target->m_dataMutex);
        return read(target->m_struChannel);
    } catch (const Zelvio::CHandleException&) {
        return QString();
    }
}

QString CurrentPicturePath(const CHandle<CChannel>& channel)
{
    return ChannelField(channel, [](const auto& record) {
        return qZelvio::ConvertToUnicode(record.PicturePath.c_str());
    });
}

// The names the thumbnails of the channels show, in channel order.
QList<QString> ChannelNames(const QList<tagCamraInfo>& channels)
{
    QList<QString> names;
    for (const tagCamraInfo& channel : channels)
        names.append(ChannelField(channel.hChannel, [](const auto& record) {
            return qZelvio::ConvertToUnicode(record.Name, false);
        }));
    return names;
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

QString DefaultPicture()
{
    // Written beside the other channel pictures when it is missing.
    Zelvio::CChanelPicture::ExamplePicture();
    return qZelvio::GetTargetPathFile(QStringLiteral("ChannelPicture/example_pic.png"));
}

unsigned DeviceKey(const CHandle<CDevice>& device)
{
    try {
        auto target = device.CurrentLink();
        std::shared_lock<std::shared_mutex> lock(target->m_dataMutex);
        return target->m_struDevice.LSH;
    } catch (const Zelvio::CHandleException&) {
        return unsigned(-1);
    }
}

bool Allowed(tagPermissionData::PermissionType type, unsigned resource)
{
    return Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(type, resource);
}

}  // namespace

bool CImportDevTree::MaySeePictures()
{
    return Allowed(tagPermissionData::DeviceManagement, Zelvio::CUser::s_uNoneParam);
}

CImportDevTree::CImportDevTree(QWidget* parent) : QFrame(parent)
{
    m_pPicGroup = new CPictureGroup(this);
    m_pPicGroup->Init(28, 96, 75, 25);

    struct Button {
        int role;
        const char* tips;
        const char* icon;
    };
    const Button buttons[] = {
        { BtnModify, QT_TRANSLATE_NOOP("CDeviceTitleClass", "Modify"), ":/images/button/ModifySmall.png" },
        { BtnRemove, QT_TRANSLATE_NOOP("CDeviceTitleClass", "Remove"), ":/images/public/Schedule/Remove.png" },
        { BtnRefresh, QT_TRANSLATE_NOOP("CDeviceTitleClass", "Refresh"), ":/images/button/Fresh.png" },
        { BtnImport, QT_TRANSLATE_NOOP("CDeviceTitleClass", "Import to Group"), ":/images/Import/GroupList/group.png" },
        { BtnConfig, QT_TRANSLATE_NOOP("CDeviceTitleClass", "Config"), ":/images/button/config.png" },
    };
    QList<tagTitleBtnInfo> infos;
    for (const Button& button : buttons) {
        tagTitleBtnInfo info;
        info.iRole = button.role;
        info.strTips = QCoreApplication::translate(kTitleContext, button.tips);
        info.icon = qZelvio::CachedIcon(QString::fromLatin1(button.icon));
        info.bEnabled = true;
        infos.append(info);
    }
    m_pPicGroup->AddButtoninTitle(&infos);
    connect(m_pPicGroup, &CPictureGroup::SignalTitleBtnClicked, this, &CImportDevTree::OnTitleBtnClicked);
    connect(m_pPicGroup, &CPictureGroup::SignalPicDbClicked, this, &CImportDevTree::OnLabelDbClicked);
    connect(m_pPicGroup, &CPictureGroup::SignalShowTitleExInfo, this, &CImportDevTree::OnShowDevInfo);
    connect(this, &CImportDevTree::SignalMoveToNextChannel, m_pPicGroup, &CPictureGroup::OnMoveToNext);

    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(int(Zelvio::CTimeLimits::Milliseconds(Zelvio::CTimeLimits::PICTURE_REFRESH_TICK)));
    connect(m_pTimer, &QTimer::timeout, this, &CImportDevTree::LoadPicture);

    m_pDevInfoMore = new CDevinfoMoreWidget(this);
    m_pDevInfoMore->hide();
    connect(m_pDevInfoMore, &CDevinfoMoreWidget::SignalUpdateExinfoBtnTips, m_pPicGroup,
            &CPictureGroup::SignalUpdateExinfoBtnTips);
    connect(this, &CImportDevTree::SignalUpdateExinfoBtnTips, m_pPicGroup, &CPictureGroup::SignalUpdateExinfoBtnTips);
}

CImportDevTree::~CImportDevTree()
{
    if (m_pLoadThread) {
        m_pLoadThread->stop();
        m_pLoadThread->wait();
    }
}

void CImportDevTree::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_pPicGroup)
        m_pPicGroup->setGeometry(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
}

int CImportDevTree::RowOf(unsigned groupNumber) const
{
    if (groupNumber == 0)
        return -1;
    return int(m_groupNumbers.indexOf(groupNumber));
}

bool CImportDevTree::ReadRow(int row, tagImportDeviceInfo* entry) const
{
    if (!m_pModel)
        return false;
    entry->channels.clear();
    return m_pModel->GetDeviceInfo(row, &entry->struDevInfo, entry->channels);
}

unsigned CImportDevTree::SetPicGroupInfo(unsigned groupNumber, const tagDevInfo& info,
                                         const QList<tagCamraInfo>& channels, bool take)
{
    if (!m_pPicGroup)
        return groupNumber;
    m_bPictures = MaySeePictures();
    // Looked up once: it makes sure the example file is there.
    const QString example = m_bPictures ? QString() : DefaultPicture();
    QList<QString> paths;
    for (const tagCamraInfo& channel : channels)
        paths.append(m_bPictures ? qZelvio::ConvertToUnicode(channel.PicturePath) : example);
    const QString title = qZelvio::ConvertToUnicode(info.NickName);
    const QList<QString> names = ChannelNames(channels);
    if (groupNumber == 0)
        groupNumber = m_pPicGroup->AddPicGroup(title, paths, names);
    else
        m_pPicGroup->ModifyPicGroup(groupNumber, title, paths, names);
    // A device named like another's group has no group to finish.
    if (groupNumber == 0)
        return 0;
    // Without the right no picture is taken either.
    if (!m_bPictures) {
        m_pending.remove(groupNumber);
        return groupNumber;
    }

    QList<tagChannelSnapshot> snapshots;
    for (const tagCamraInfo& channel : channels) {
        snapshots.append({ info.hDevice, channel.hChannel });
        if (!m_pLoadThread)
            m_pLoadThread = new CLoadPicThread(this);
        m_pLoadThread->ApplyPicture(info.hDevice, channel.hChannel, take);
        if (!m_pTimer->isActive())
            m_pTimer->start();
    }
    if (!snapshots.isEmpty())
        m_pending.insert(groupNumber, snapshots);
    return groupNumber;
}

void CImportDevTree::DisconnectModel()
{
    if (m_pModel)
        disconnect(m_pModel, nullptr, this, nullptr);
}

int CImportDevTree::SetModel(DeviceModel* model)
{
    if (!model)
        return -1;
    DisconnectModel();
    m_pModel = model;
    m_devices.clear();
    if (!m_pPicGroup)
        return -1;
    for (unsigned number : m_groupNumbers) {
        if (number != 0)
            m_pPicGroup->DelPicGroup(number);
    }
    m_groupNumbers.clear();
    m_pending.clear();
    m_nShowOneRow = -1;

    m_pPicGroup->BeginAdding();
    for (int row = 0; row < model->rowCount(); ++row) {
        tagImportDeviceInfo entry;
        unsigned number = 0;
        if (ReadRow(row, &entry))
            number = SetPicGroupInfo(0, entry.struDevInfo, entry.channels, false);
        else
            qDebug("ovb---Error: Get DB data error.%s,%d", __FILE__, __LINE__);
        // A row that cannot be read keeps its place, so rows and entries stay aligned.
        m_devices.append(entry);
        m_groupNumbers.append(number);
    }
    m_pPicGroup->EndAdding();
    connect(model, &QAbstractItemModel::rowsInserted, this, &CImportDevTree::rowsInserted);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CImportDevTree::rowsRemoved);
    connect(model, &QAbstractItemModel::dataChanged, this, &CImportDevTree::dataChanged);
    return 0;
}

bool CImportDevTree::AddDevice(tagDevInfo* info)
{
    if (!info || info->NickName[0] == '\0')
        return false;
    tagImportDeviceInfo entry;
    entry.struDevInfo = *info;
    m_devices.append(entry);
    return true;
}

void CImportDevTree::rowsInserted(const QModelIndex& parent, int first, int last)
{
    if (!m_pModel)
        return;
    for (int row = first; row <= last; ++row) {
        tagImportDeviceInfo entry;
        unsigned number = 0;
        if (m_pModel->index(row, 0, parent).isValid() && ReadRow(row, &entry))
            number = SetPicGroupInfo(0, entry.struDevInfo, entry.channels, false);
        else
            qDebug("ovb---Error: Get DB data error.%s,%d", __FILE__, __LINE__);
        const int at = qBound(0, row, int(m_devices.size()));
        m_devices.insert(at, entry);
        m_groupNumbers.insert(at, number);
    }
}

void CImportDevTree::rowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int row = last; row >= first; --row) {
        if (row < 0 || row >= m_devices.size())
            continue;
        const unsigned number = m_groupNumbers.at(row);
        m_devices.removeAt(row);
        m_groupNumbers.removeAt(row);
        if (number != 0) {
            // Group ids may be given again: the old pictures must not wait for the new group.
            m_pending.remove(number);
            if (m_pPicGroup)
                m_pPicGroup->DelPicGroup(number);
        }
        if (m_nShowOneRow == row)
            m_nShowOneRow = -1;
        else if (m_nShowOneRow > row)
            --m_nShowOneRow;
    }
}

void CImportDevTree::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (row < 0 || row >= m_devices.size())
            continue;
        ReloadRow(row, false);
    }
}

bool CImportDevTree::ReloadRow(int row, bool take)
{
    tagImportDeviceInfo entry;
    if (!ReadRow(row, &entry)) {
        qDebug("ovb---Error: Get DB data error.%s,%d", __FILE__, __LINE__);
        return false;
    }
    m_devices[row] = entry;
    m_groupNumbers[row] = SetPicGroupInfo(m_groupNumbers.at(row), entry.struDevInfo, entry.channels, take);
    return true;
}

void CImportDevTree::UpdateOneDevice(const CHandle<CDevice>& device)
{
    if (device.Empty() || !m_pModel)
        return;
    const int row = m_pModel->GetDeviceRowIndex(device);
    if (row < 0 || row >= m_devices.size())
        return;
    try {
        if (device->m_lUserID < 0)
            device->Login();
        if (device->m_lUserID < 0) {
            QString name;
            {
                auto target = device.CurrentLink();
                std::shared_lock<std::shared_mutex> lock(target->m_dataMutex);
                name = qZelvio::ConvertToUnicode(target->m_struDevice.Name, true);
            }
            if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
                presenter->ShowLastErrorInfo(device, name, tr("Login failed!"), this);
            return;
        }
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    ReloadRow(row, true);
}

void CImportDevTree::UpdateStatus()
{
    if (!m_pPicGroup)
        return;
    // Another user: the pictures follow his right.
    if (MaySeePictures() != m_bPictures) {
        for (int row = 0; row < m_devices.size(); ++row)
            ReloadRow(row, false);
    }
    for (int row = 0; row < m_devices.size(); ++row) {
        const CHandle<CDevice>& device = m_devices.at(row).struDevInfo.hDevice;
        if (device.Empty() || m_groupNumbers.at(row) == 0)
            continue;
        m_pPicGroup->UpdateTitleBtn(BtnConfig, Allowed(tagPermissionData::DeviceParameterConfiguration, DeviceKey(device)),
                                    m_groupNumbers.at(row));
    }
    const bool groups = Allowed(tagPermissionData::GroupManagement, Zelvio::CUser::s_uNoneParam);
    const bool devices = Allowed(tagPermissionData::DeviceManagement, Zelvio::CUser::s_uNoneParam);
    m_pPicGroup->UpdateTitleBtn(BtnImport, groups, 0);
    m_pPicGroup->UpdateTitleBtn(BtnModify, devices, 0);
    m_pPicGroup->UpdateTitleBtn(BtnRemove, devices, 0);
    m_pPicGroup->ShowGroupPage(m_pPicGroup->GetPageNO());
}

void CImportDevTree::OnTitleBtnClicked(int button, unsigned groupNumber)
{
    const int row = RowOf(groupNumber);
    if (row < 0)
        return;
    tagImportDeviceInfo entry;
    if (!ReadRow(row, &entry)) {
        qDebug("Error: Get DB data error.%s,%d", __FILE__, __LINE__);
        return;
    }
    if (entry.struDevInfo.hDevice.Empty())
        return;
    const unsigned key = DeviceKey(entry.struDevInfo.hDevice);
    if (key == unsigned(-1))
        return;
    switch (button) {
    case BtnModify:
        emit SignalDeviceTreeModify(key);
        break;
    case BtnRemove:
        emit SignalDeviceTreeRemove(key);
        break;
    case BtnRefresh:
        emit SignalDeviceTreeFresh(key);
        break;
    case BtnImport:
        emit SignalDeviceTreeImport(key);
        break;
    case BtnConfig:
        emit SignalDeviceTreeConfig(key);
        break;
    default:
        break;
    }
}

bool CImportDevTree::ShowDeviceAllOrOnlyOne(int row)
{
    if (row >= m_devices.size() || !m_pPicGroup)
        return false;
    if (row < 0) {
        m_nShowOneRow = -1;
        m_pPicGroup->ShowCurGroup(0);
        return true;
    }
    const unsigned number = m_groupNumbers.at(row);
    if (number == 0)
        return false;
    if (row != m_nShowOneRow) {
        m_pPicGroup->ShowCurGroup(number);
        m_nShowOneRow = row;
    }
    return true;
}

void CImportDevTree::SetPicListFolded(bool folded)
{
    if (!m_pPicGroup)
        return;
    if (folded)
        m_pPicGroup->FoldAllPicList();
    else
        m_pPicGroup->ExpandAllPicList();
}

bool CImportDevTree::GetSelPicHChannel(QList<CHandle<CChannel>>* out)
{
    if (!out || !m_pPicGroup)
        return false;
    QMap<uint, QList<uint>> selected;
    if (!m_pPicGroup->GetSelectedPics(&selected))
        return false;
    for (auto it = selected.constBegin(); it != selected.constEnd(); ++it) {
        const int row = RowOf(it.key());
        if (row < 0)
            continue;
        tagImportDeviceInfo entry;
        if (!ReadRow(row, &entry)) {
            qDebug("Error: Get DB data error.%s,%d", __FILE__, __LINE__);
            continue;
        }
        // Positions count from 1.
        for (uint position : it.value()) {
            if (position >= 1 && int(position) <= entry.channels.size())
                out->append(entry.channels.at(int(position) - 1).hChannel);
        }
    }
    return true;
}

void CImportDevTree::OnLabelDbClicked(unsigned)
{
    QList<CHandle<CChannel>> channels;
    if (!GetSelPicHChannel(&channels) || channels.isEmpty())
        return;
    if (!m_pPreviewDlg)
        m_pPreviewDlg = new (std::nothrow) CPreviewPlayDlg(this);
    if (!m_pPreviewDlg)
        return;
    // The dialog checks the right to preview a bare channel itself.
    CHandle<CChannel> first = channels.first();
    if (m_pPreviewDlg->StartPreview(first))
        m_pPreviewDlg->exec();
}

void CImportDevTree::OnShowDevInfo(unsigned groupNumber, QPoint, bool show)
{
    const int row = RowOf(groupNumber);
    if (row < 0 || !m_pModel)
        return;
    CHandle<CDevice> device;
    if (m_pModel->index(row, 0).isValid()) {
        tagImportDeviceInfo entry;
        if (!ReadRow(row, &entry)) {
            qDebug("Error: Get DB data error.%s,%d", __FILE__, __LINE__);
            return;
        }
        device = entry.struDevInfo.hDevice;
    }
    if (show && m_pDevInfoMore->isHidden()) {
        m_pDevInfoMore->UpdateDevInfo(groupNumber, device);
        emit SignalUpdateExinfoBtnTips(groupNumber, m_pDevInfoMore->GetTipText());
    }
}

void CImportDevTree::LoadPicture()
{
    if (!m_pPicGroup)
        return;
    bool stillLoading = false;
    // A user switched to without the right waits for no picture.
    const bool see = MaySeePictures();
    const bool loaderRunning = see && m_pLoadThread && m_pLoadThread->IsRunningFlag();
    QString fallback;
    auto defaultPicture = [&fallback]() {
        if (fallback.isEmpty())
            fallback = DefaultPicture();
        return fallback;
    };
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const unsigned number = it.key();
        const int row = RowOf(number);
        if (row < 0) {
            it = m_pending.erase(it);
            continue;
        }
        const QList<tagChannelSnapshot>& snapshots = it.value();
        CPicLabelList* grid = nullptr;
        if (m_pPicGroup->GetPicListbyLsh(number, &grid) && grid) {
            QList<CPicLabel*> labels;
            grid->GetPicLabels(&labels);
            // A grid on a later page begins after the pictures of the pages before.
            const int before = m_pPicGroup->PicturesBefore(number);
            for (int p = 0; p < labels.size(); ++p) {
                CPicLabel* label = labels.at(p);
                const int index = before + p;
                if (!label->GetPicPath().isEmpty() || index >= snapshots.size())
                    continue;
                const QString path = see ? CurrentPicturePath(snapshots.at(index).hChannel) : QString();
                if (FileExists(path)) {
                    label->SetAnimationState(0);
                    label->PutPicture(label->GetPicLsh(), path);
                } else if (loaderRunning) {
                    label->SetAnimationState(++m_nAnimation);
                } else {
                    label->SetAnimationState(0);
                    label->PutPicture(label->GetPicLsh(), defaultPicture());
                }
            }
        }
        if (!m_pModel || !m_pModel->index(row, 0).isValid()) {
            ++it;
            continue;
        }
        tagImportDeviceInfo entry;
        if (ReadRow(row, &entry)) {
            QList<QString> paths;
            for (const tagCamraInfo& channel : entry.channels) {
                const QString path = see ? CurrentPicturePath(channel.hChannel) : QString();
                if (FileExists(path)) {
                    paths.append(path);
                } else if (loaderRunning) {
                    stillLoading = true;
                    break;
                } else {
                    paths.append(defaultPicture());
                }
            }
            if (!stillLoading) {
                m_pPicGroup->ModifyPicGroup(number, qZelvio::ConvertToUnicode(entry.struDevInfo.NickName), paths,
                                            ChannelNames(entry.channels));
                it = m_pending.erase(it);
                continue;
            }
        }
        ++it;
    }
    if (!stillLoading) {
        m_pTimer->stop();
        m_nAnimation = 0;
    }
}

void CImportDevTree::StopAll()
{
    if (m_pLoadThread && m_pLoadThread->isRunning()) {
        m_pLoadThread->stop();
        m_pLoadThread->wait();
    }
    m_pDevInfoMore->StopUpdate();
}
