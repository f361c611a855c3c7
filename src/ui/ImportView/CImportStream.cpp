#include "CImportStream.h"

#include "ui_CImportStream.h"

#include "BusinessRelated/CameraLookup.h"
#include "BusinessRelated/UserPrivilege.h"
#include "DeviceConfig/CDeviceConfig.h"
#include "DeviceManage/CAddDvrDialog.h"
#include "ImportRelated/CImportComboBoxModel.h"
#include "ImportRelated/CImportGroupWidget.h"
#include "ImportRelated/CImportReporter.h"
#include "ImportRelated/CImportRule.h"
#include "ImportRelated/CImportToastReporter.h"
#include "ImportView/CImportDevTree.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/UserMgr/CUser.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "PreviewEx/CWorkStateMgr.h"
#include "Public/CModelManager.h"
#include "Public/CSingleton.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/DeviceModel.h"

#include <QCoreApplication>
#include <QShowEvent>

#include <shared_mutex>
#include <vector>

using Zelvio::CDeviceMgr;
using Zelvio::CHandle;
using Zelvio::CStream;
using Zelvio::CUser;
using Zelvio::CUserMgr;
using Zelvio::tagOperationLog;
using Zelvio::tagPermissionData;

namespace {

bool HasRight(tagPermissionData::PermissionType type, unsigned int param = CUser::s_uNoneParam)
{
    return CUserMgr::Instance()->VerifyCurUserPermis(type, param);
}

void WriteDeviceLog(tagOperationLog::LogTypeEnum type, const char* text, uint32_t deviceLsh)
{
    tagOperationLog row = qZelvio::MakeOperationLog(type, QCoreApplication::translate("CImportStream", text));
    row.DeviceLSH = deviceLsh;
    qZelvio::AddOperationLog(row);
}

DeviceModel* Devices()
{
    return qobject_cast<DeviceModel*>(CModelManager::Instance()->GetModel(CModelManager::Device));
}

int EnabledChannelCount(const CImportStream::HDevice& device)
{
    std::vector<CImportRule::HChannel> channels;
    device->GetEnableChannels(channels);
    return int(channels.size());
}

QString ButtonSheet(const QString& image)
{
    const QString url = QStringLiteral("border-image:url(:/images/Import/%1%2.png) 4 4 4 4; border-width:4px;");
    return QStringLiteral("CPushButton{%1}CPushButton:hover,CPushButton:focus{%2}CPushButton:pressed{%3}")
        .arg(url.arg(image, QString()), url.arg(image, QStringLiteral("_hover")),
            url.arg(image, QStringLiteral("_down")));
}

}  // namespace

CImportStream::CImportStream(QWidget* parent) : CImportStream(parent, FormLater())
{
    EnsureForm();
}

CImportStream::CImportStream(QWidget* parent, FormLater later)
    : CBaseFrame(parent, later), m_pUi(std::make_unique<Ui::CImportStreamClass>()),
      m_pToasts(std::make_unique<CImportToastReporter>(this))
{
}

void CImportStream::MakeForm()
{
    // Set before the form's widgets exist, which then take it as they are
    // made instead of being styled again all at once.
    setStyleSheet(QStringLiteral("CImportStream{border-image:url(:/images/public/background_gray.png);}"));
    m_pUi->setupUi(this);
    // The devices and their cameras come with the first showing.
    m_pComboModel = new CImportComboBoxModel;
    m_pComboModel->setParent(this);
    m_pUi->m_pComboBoxDevice->setModel(m_pComboModel);
    m_pUi->m_pImportGroupWidget->SetViewDragEnable(true);
    setAutoFillBackground(true);

    connect(m_pUi->m_pComboBoxDevice, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &CImportStream::comboxChangeDev);
    connect(m_pUi->m_pBtnExpand, &QAbstractButton::clicked, this, &CImportStream::OnExpandAll);
    connect(m_pUi->m_pBtnFold, &QAbstractButton::clicked, this, &CImportStream::OnFoldAll);
    CImportDevTree* tree = m_pUi->m_pDeviceTree;
    connect(tree, &CImportDevTree::SignalDeviceTreeModify, this, &CImportStream::OnDeviceTreeModify);
    connect(tree, &CImportDevTree::SignalDeviceTreeRemove, this, &CImportStream::OnDeviceTreeRemove);
    connect(tree, &CImportDevTree::SignalDeviceTreeFresh, this, &CImportStream::OnDeviceTreeFresh);
    connect(tree, &CImportDevTree::SignalDeviceTreeImport, this, &CImportStream::OnDeviceTreeImportToGroup);
    connect(tree, &CImportDevTree::SignalDeviceTreeConfig, this, &CImportStream::OnDeviceTreeRemoteConfig);
    connect(this, &CImportStream::SignalImportOneSucceed, tree, &CImportDevTree::SignalMoveToNextChannel);
    connect(m_pUi->m_pAddDeviceBtn, &QAbstractButton::clicked, this, &CImportStream::OnAddDeviceBtnClicked);
    connect(m_pUi->m_pImportSelectBtn, &QAbstractButton::clicked, this, &CImportStream::OnImportSelectBtnClicked);
    connect(m_pUi->m_pImportAllBtn, &QAbstractButton::clicked, this, &CImportStream::OnImportAllBtnClicked);

    for (QWidget* button : { static_cast<QWidget*>(m_pUi->m_pBtnExpand), static_cast<QWidget*>(m_pUi->m_pBtnFold) })
        button->setFixedSize(22, 22);
    m_pUi->m_pBtnExpand->setStyleSheet(ButtonSheet(QStringLiteral("Expand")));
    m_pUi->m_pBtnFold->setStyleSheet(ButtonSheet(QStringLiteral("Fold")));

    m_pUi->m_pComboBoxDevice->setFocus();
    setFocusPolicy(Qt::StrongFocus);
    OnUpdate();
}

CImportStream::~CImportStream()
{
    if (IsFormMade())
        m_pUi->m_pDeviceTree->StopAll();
}

CImportDevTree* CImportStream::DeviceTree() const
{
    const_cast<CImportStream*>(this)->EnsureForm();
    return m_pUi->m_pDeviceTree;
}

CImportGroupWidget* CImportStream::GroupWidget() const
{
    const_cast<CImportStream*>(this)->EnsureForm();
    return m_pUi->m_pImportGroupWidget;
}

void CImportStream::SetReporter(CImportReporter* reporter)
{
    m_pReporter = reporter;
    GroupWidget()->SetReporter(reporter);
}

CImportReporter& CImportStream::Reporter() const
{
    return m_pReporter ? *m_pReporter : *m_pToasts;
}

std::unique_ptr<CImportRule> CImportStream::NewRule()
{
    return std::make_unique<CImportRule>(Reporter(), CImportRule::ImportPage);
}

void CImportStream::TakeTexts(const CImportRule& rule)
{
    m_strFailedList = rule.m_strFailedList;
    m_nExistNum = rule.m_nExistNum;
}

void CImportStream::OnUpdate()
{
    // A form not made yet takes the rights of whoever is logged in then.
    if (!IsFormMade())
        return;
    const bool groups = HasRight(tagPermissionData::GroupManagement);
    GroupWidget()->OnUpdate(groups);
    m_pUi->m_pImportSelectBtn->setEnabled(groups);
    m_pUi->m_pImportAllBtn->setEnabled(groups);
    m_pUi->m_pAddDeviceBtn->setEnabled(HasRight(tagPermissionData::DeviceManagement));
    DeviceTree()->UpdateStatus();
}

void CImportStream::OnClose()
{
    if (IsFormMade())
        DeviceTree()->StopAll();
}

void CImportStream::showEvent(QShowEvent* event)
{
    if (!m_bDevicesShown) {
        m_bDevicesShown = true;
        DeviceModel* devices = Devices();
        m_pUi->m_pDeviceTree->SetModel(devices);
        m_pComboModel->LoadDeviceModel(devices);
        OnUpdate();
    }
    setFocus(Qt::MouseFocusReason);
    CBaseFrame::showEvent(event);
}

void CImportStream::comboxChangeDev(int index)
{
    DeviceTree()->ShowDeviceAllOrOnlyOne(index - 1);
}

void CImportStream::OnExpandAll()
{
    DeviceTree()->SetPicListFolded(false);
}

void CImportStream::OnFoldAll()
{
    DeviceTree()->SetPicListFolded(true);
}

bool CImportStream::CheckMaxStreamNum(const HGroup& group)
{
    return CImportRule::CheckMaxStreamNum(group);
}

bool CImportStream::ImportOneDeviceToGroup(const HGroup& group, const HDevice& device)
{
    std::unique_ptr<CImportRule> rule = NewRule();
    rule->m_strFailedList = m_strFailedList;
    rule->m_nExistNum = m_nExistNum;
    const bool done = rule->ImportOneDeviceToGroup(group, device);
    TakeTexts(*rule);
    return done;
}

void CImportStream::ImportDeviceToGroup(const HDevice& device)
{
    std::unique_ptr<CImportRule> rule = NewRule();
    rule->SetGroupView(GroupWidget());
    rule->ImportDeviceToGroup(device);
    TakeTexts(*rule);
}

CImportStream::HGroup CImportStream::TargetGroup(QModelIndex* index, QModelIndex* groupIndex)
{
    const QModelIndex current = GroupWidget()->CurrentGroupViewIndex();
    if (!current.isValid()) {
        Reporter().Toast(tr("Please select a group."));
        return HGroup();
    }
    const QModelIndexList selected = GroupWidget()->SelectedIndexes();
    if (selected.size() > 1 && !selected.first().parent().isValid()) {
        Reporter().Toast(tr("Please select a single group."));
        return HGroup();
    }
    *index = current;
    *groupIndex = current.parent().isValid() ? current.parent() : current;
    CGroupModel* model = GroupWidget()->Model();
    return model ? model->GetGroup(groupIndex->row()) : HGroup();
}

void CImportStream::OnImportSelectBtnClicked()
{
    QModelIndex current;
    QModelIndex groupIndex;
    HGroup group = TargetGroup(&current, &groupIndex);
    if (group.Empty())
        return;
    m_strFailedList.clear();
    m_nExistNum = 0;
    QList<CImportRule::HChannel> channels;
    if (!DeviceTree()->GetSelPicHChannel(&channels))
        return;
    if (channels.isEmpty()) {
        Reporter().Toast(tr("Please select camera."));
        return;
    }
    std::unique_ptr<CImportRule> rule = NewRule();
    CDeviceMgr* devices = CDeviceMgr::Instance();
    const bool afterCamera = current.parent().isValid();
    int created = 0;
    for (int i = 0; i < channels.size(); ++i) {
        if (CImportRule::CheckMaxStreamNum(group)) {
            rule->m_bLimited = true;
            for (int rest = i; rest < channels.size(); ++rest) {
                const CImportRule::HChannel& channel = channels[rest];
                if (channel.Empty())
                    continue;
                if (IsContainChannel(group, channel))
                    ++rule->m_nExistNum;
                else
                    rule->m_strFailedList << CImportRule::FailedEntry(devices->FindDevice(channel), channel);
            }
            break;
        }
        const CImportRule::HChannel& channel = channels[i];
        if (channel.Empty())
            continue;
        GroupWidget()->SetExpanded(current, true);
        if (IsContainChannel(group, channel)) {
            ++rule->m_nExistNum;
            continue;
        }
        if (g_IsGroupCyclePreview(group)
            && !Reporter().Ask(tr("Information"),
                tr("Some camera under this group is being previewed. Are you sure to stop?"))) {
            TakeTexts(*rule);
            return;
        }
        const unsigned long position =
            afterCamera ? static_cast<unsigned long>(current.row() + 1 + created) : static_cast<unsigned long>(-1);
        const CHandle<CStream> stream = group->CreateStream(channel, position);
        if (stream.Empty()) {
            rule->m_strFailedList << CImportRule::FailedEntry(devices->FindDevice(channel), channel);
            continue;
        }
        ++created;
        if (CGroupModel* model = GroupWidget()->Model())
            GroupWidget()->SetCurrentGroupViewIndex(model->GetStreamIndex(stream));
        qZelvio::AddOperationLog(qZelvio::MakeOperationLog(
            tagOperationLog::ImportCamera, tr("Import Camera"), group->GetGroupData().LSH, stream->GetStreamData().LSH));
    }
    TakeTexts(*rule);
    if (m_strFailedList.isEmpty() && channels.size() == 1)
        emit SignalImportOneSucceed();
    rule->Report(group, int(channels.size()), tr("The selected channel(s) are already existed in the group."));
}

void CImportStream::OnImportAllBtnClicked()
{
    QModelIndex current;
    QModelIndex groupIndex;
    HGroup group = TargetGroup(&current, &groupIndex);
    if (group.Empty())
        return;
    if (g_IsGroupCyclePreview(group)
        && !Reporter().Ask(tr("Information"), tr("This Group is cycle previewing. Are you sure to stop?")))
        return;
    m_strFailedList.clear();
    m_nExistNum = 0;
    std::unique_ptr<CImportRule> rule = NewRule();
    CDeviceMgr* devices = CDeviceMgr::Instance();
    int total = 0;
    const int row = m_pUi->m_pComboBoxDevice->currentIndex();
    if (row >= 1) {
        const HDevice device = devices->GetDevice(static_cast<unsigned long>(row - 1));
        if (!device.Empty()) {
            total = EnabledChannelCount(device);
            rule->ImportOneDeviceToGroup(group, device);
        }
    } else {
        std::vector<HDevice> all;
        devices->GetAllDevices(all);
        bool limited = false;
        for (const HDevice& device : all) {
            std::vector<CImportRule::HChannel> channels;
            device->GetEnableChannels(channels);
            total += int(channels.size());
            if (!limited) {
                limited = !rule->ImportOneDeviceToGroup(group, device);
                continue;
            }
            // The group is full: the rest is listed, nothing more imported.
            for (const CImportRule::HChannel& channel : channels) {
                if (IsContainChannel(group, channel))
                    ++rule->m_nExistNum;
                else
                    rule->m_strFailedList << CImportRule::FailedEntry(device, channel);
            }
        }
    }
    GroupWidget()->SetExpanded(groupIndex, true);
    TakeTexts(*rule);
    rule->Report(group, total, tr("The selected channel(s) are already existed in the group."));
}

void CImportStream::OnAddDeviceBtnClicked()
{
    std::vector<HDevice> all;
    CDeviceMgr::Instance()->GetAllDevices(all);
    if (int(all.size()) >= kMaxDevices) {
        Reporter().Toast(tr("Devices number already achieved maximum."));
        return;
    }
    CAddDvrDialog dialog(HDevice(), this);
    dialog.SetTitle(tr("Add DVR"));
    dialog.SetConfirmBtnText(tr("Add"));
    if (dialog.exec() != QDialog::Accepted || dialog.IsBatchAddMode())
        return;
    WriteDeviceLog(tagOperationLog::AddDevice, QT_TRANSLATE_NOOP("CImportStream", "Add Device"), dialog.GetDeviceLsh());
    if (dialog.IsImportToGroup())
        ImportDeviceToGroup(CDeviceMgr::Instance()->FindDevice(dialog.GetDeviceLsh()));
}

void CImportStream::OnDeviceTreeModify(unsigned int lsh)
{
    if (!HasRight(tagPermissionData::DeviceManagement)) {
        Reporter().Toast(tr("No modify device privilege."));
        return;
    }
    const HDevice device = CDeviceMgr::Instance()->FindDevice(lsh);
    if (device.Empty())
        return;
    if (CAddDvrDialog::ModifyDevice(device, this))
        WriteDeviceLog(tagOperationLog::ModifyDevice, QT_TRANSLATE_NOOP("CImportStream", "Modify Device"), lsh);
}

void CImportStream::OnDeviceTreeRemove(unsigned int lsh)
{
    if (!HasRight(tagPermissionData::DeviceManagement)) {
        Reporter().Toast(tr("No remove device privilege."));
        return;
    }
    const HDevice device = CDeviceMgr::Instance()->FindDevice(lsh);
    DeviceModel* model = Devices();
    if (device.Empty() || !model)
        return;
    const bool working = Zelvio::CSingleton<Zelvio::CWorkStateMgr>::Instance()->IsDeviceWork(lsh);
    const QString question = working
        ? tr("There is some channel at preview or playback in this device. Are you sure to delete?")
        : tr("Are you sure you want to delete selected device?");
    if (!Reporter().Ask(tr("Information"), question))
        return;
    const int row = model->GetDeviceRowIndex(device);
    if (row >= 0 && model->RemoveDevice(row))
        WriteDeviceLog(tagOperationLog::RemoveDevice, QT_TRANSLATE_NOOP("CImportStream", "Remove Device"), lsh);
}

void CImportStream::OnDeviceTreeFresh(unsigned int lsh)
{
    const HDevice device = CDeviceMgr::Instance()->FindDevice(lsh);
    // A user who may take no new picture leaves the stored ones alone.
    if (CImportDevTree::MaySeePictures()) {
        if (device.Empty())
            ClearAllChannelsPics();
        else
            ClearDeviceChannelPics(device);
    }
    DeviceTree()->UpdateOneDevice(device);
}

void CImportStream::OnDeviceTreeImportToGroup(unsigned int lsh)
{
    if (!HasRight(tagPermissionData::GroupManagement)) {
        Reporter().Toast(tr("No add group privilege."));
        return;
    }
    const HDevice device = CDeviceMgr::Instance()->FindDevice(lsh);
    if (!device.Empty())
        ImportDeviceToGroup(device);
}

void CImportStream::OnDeviceTreeRemoteConfig(unsigned int lsh)
{
    if (!HasRight(tagPermissionData::DeviceParameterConfiguration, lsh)) {
        Reporter().Toast(tr("No remote config privilege."));
        return;
    }
    const HDevice device = CDeviceMgr::Instance()->FindDevice(lsh);
    if (device.Empty())
        return;
    if (device->m_lUserID.load() < 0)
        device->Login();
    const int loginHandle = device->m_lUserID.load();
    if (loginHandle < 0) {
        Reporter().ToastAndEvent(tr("Login failed!"));
        return;
    }
    CDeviceConfig config(loginHandle, this);
    config.SetTitle(tr("Device Parameters"));
    if (!config.ShowDeviceInfo()) {
        Reporter().ToastAndEvent(tr("Login failed!"));
        return;
    }
    if (config.exec() == QDialog::Accepted)
        WriteDeviceLog(tagOperationLog::RemoteSetting, QT_TRANSLATE_NOOP("CImportStream", "Remote setting"), lsh);
}
