/*
 * Lists the digital channels of the IP parameter record and edits that record in memory.
 * FirstSelection fills the list, and a selection change looks up the client groups holding the
 * chosen camera. AddIPC and DeleteIPC change the record first, then this list and the channel
 * lists of the Schedule and Files rows. Items in these lists are tied to the record by entry
 * number, not by position. Save hands the record to the window and then sets the NVR marks on the
 * client's cameras from the copy the NVR holds.
 */
#include "CNVRChannelPage.h"

#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "InfoMgr/CapabilitySet/CDeviceCfgBusiness.h"
#include "InfoMgr/DeviceMgr/CChannel.h"
#include "InfoMgr/NVRMgr/CNVRMgr.h"
#include "NVRConfig/CNVRConfig.h"
#include "NVRConfig/CNVRConfigState.h"
#include "NVRConfig/Channels/CNVRChannel.h"
#include "NVRConfig/Channels/CNVRChannelInfoWidget.h"
#include "NVRConfig/Channels/NVRClientCameras.h"
#include "NVRConfig/Form/Ui_NVRWndConfig.h"
#include "Public/CComboBox.h"
#include "Public/CHandleException.h"
#include "Public/CModelManager.h"
#include "Public/Table/CGroupModel.h"
#include "Public/Table/ItemType.h"
#include "Public/Table/CTableView.h"
#include "Widget/CListWidget.h"
#include "Widget/CPushButton.h"

#include <zorp/Zorp.h>

#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidgetItem>

#include <set>

namespace {

namespace Entries = NVRChannelEntries;

const char* const kIcon = ":/images/DeviceConfig/Digital_Channel.png";

// Null without a model manager, or when the model is not a CGroupModel; callers then stop before
// touching groups.
CGroupModel* Groups()
{
    return CModelManager::Exists()
        ? qobject_cast<CGroupModel*>(CModelManager::Instance()->GetModel(CModelManager::Group))
        : nullptr;
}

// The NVR's key, read under the object's own mutex. An empty handle, or one that throws when
// resolved, gives uint32_t(-1), which is 4294967295.
uint32_t NVRKey(const Zelvio::CHandle<Zelvio::CNVR>& nvr)
{
    if (nvr.Empty())
        return uint32_t(-1);
    try {
        auto object = nvr.CurrentLink();
        ZORP_Guard guard(object->m_mutex);
        return object->m_struNVR.LSH;
    } catch (const Zelvio::CHandleException&) {
        return uint32_t(-1);
    }
}

// Tries the entries from the given one up to the end of the record and stops at the first match.
// UpdateMarks starts at 0, so the entries before the digital ones count as well.
bool HoldsCamera(const Entries::Record& record, const Entries::Camera& camera, Entries::Match how, int from)
{
    for (int entry = from; entry < Entries::kEntries; ++entry) {
        if (Entries::IsCamera(record, entry, camera, how))
            return true;
    }
    return false;
}

// Looks the entry up by item data because positions shift: in a list holding entries 32 and 34,
// entry 34 is at index 1. An entry that is not listed gives -1 and nothing is removed.
void RemoveItemWithData(CComboBox* list, int entry)
{
    const int index = list->findData(entry);
    if (index >= 0)
        list->removeItem(index);
}

}  // namespace

CNVRChannelPage::CNVRChannelPage(const Context& context) : CNVRConfigPage(context)
{
    connect(m_ui.m_pDigitalAddBtn, &QPushButton::clicked, this, &CNVRChannelPage::AddIPC);
    connect(m_ui.m_pDigitalRemBtn, &QPushButton::clicked, this, &CNVRChannelPage::DeleteIPC);
    connect(m_ui.m_pDigitalView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CNVRChannelPage::SlotDigitalSelectionChanged);
}

void CNVRChannelPage::FirstSelection()
{
    // The record came before the window opened; unread, nothing here may
    // change it, or a save would write zeros over the NVR's channels.
    if (m_state.unread[CNVRConfigState::kIpParameters] || !m_state.ipParameters.Allocated()) {
        ShowUnread(CNVRConfig::kRowChannels);
        return;
    }
    ShowDeviceInfo_Channel();
}

bool CNVRChannelPage::HasPendingChanges() const
{
    return m_state.Differs(CNVRConfigState::kIpParameters);
}

void CNVRChannelPage::ShowDeviceInfo_Channel()
{
    CListWidget* view = m_ui.m_pDigitalView;
    view->clear();
    const Entries::Record& record = m_state.ipParameters.Edited();
    for (int entry = Entries::First(record); entry < Entries::kEntries; ++entry) {
        // Being unused is not enough to be left out: an entry in a mode other than kDirect is
        // listed even then, so that it can be selected and deleted.
        if (!Entries::InUse(record, entry) && Entries::ModeOf(record, entry) == Entries::kDirect)
            continue;
        const QString text = Entries::DigitalText(record, entry, CNVRConfig::tr("IPC "));
        auto* item = new QListWidgetItem(QIcon(kIcon), text, view);
        // Skipped entries make row and entry differ, so the entry travels with the item for
        // deletion and lookup.
        item->setData(Qt::UserRole, entry);
        item->setToolTip(text);
    }
    // Selecting the first row also brings the info label and the delete button up to date through
    // the selection slot.
    view->setCurrentRow(0);
}

// The argument holds just the newly selected part, enough for the button; the text is taken from
// the view's whole selection.
void CNVRChannelPage::SlotDigitalSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    m_ui.m_pDigitalRemBtn->setEnabled(!selected.isEmpty());
    m_ui.m_pIpcInfoLabel->setText(GetIPCListSelectItemInfo());
}

// Walks each group's cameras and adds one line per group with a match. On the early return
// itemText is left untouched, so callers pass in an empty string and can tell "nothing selected"
// from "no group found".
QStringList CNVRChannelPage::SelectedCameraGroups(QString* itemText) const
{
    QStringList found;
    const QList<QListWidgetItem*> items = m_ui.m_pDigitalView->selectedItems();
    CGroupModel* groups = Groups();
    if (items.isEmpty() || !groups || !m_state.ipParameters.Allocated())
        return found;
    *itemText = items.first()->text();
    const int entry = items.first()->data(Qt::UserRole).toInt();
    const Entries::Record& record = m_state.ipParameters.Edited();
    for (int row = 0; row < groups->rowCount(); ++row) {
        const QModelIndex group = groups->index(row, 0);
        for (int child = 0; child < groups->rowCount(group); ++child) {
            const QModelIndex cell = groups->index(child, 0, group);
            NVRClientCamera camera;
            // The type is tested first, so that streams alone are read; Read then fills the camera
            // that IsCamera compares. Zero channels are passed over.
            if (cell.data(qZelvio::kItemTypeRole).toInt() != qZelvio::ItemStream
                || !camera.Read(groups->GetStream(row, child)) || camera.zeroChannel
                || !Entries::IsCamera(record, entry, camera.camera, Entries::Match::Information))
                continue;
            found << CNVRConfig::tr("Group Name:") + group.data().toString() + QStringLiteral("  ")
                    + CNVRConfig::tr(" Camera Name:") + cell.data().toString();
            // One line per group is enough, even if the camera is in it with several streams.
            break;
        }
    }
    return found;
}

QString CNVRChannelPage::GetIPCListSelectItemInfo() const
{
    QString text;
    const QStringList found = SelectedCameraGroups(&text);
    if (text.isEmpty())
        return QString();
    text += QLatin1Char('\n');
    return found.isEmpty() ? text + CNVRConfig::tr("No groups containing this camera are found.")
                           : text + CNVRConfig::tr("The groups containing this camera are:") + QLatin1Char('\n')
            + found.join(QLatin1Char('\n'));
}

void CNVRChannelPage::ShowIPCInfo()
{
    QString item;
    const QStringList found = SelectedCameraGroups(&item);
    auto* info = new CNVRChannelInfoWidget(&m_window);
    info->m_label->setText(found.isEmpty() ? CNVRConfig::tr("No groups containing this camera are found.")
                                           : CNVRConfig::tr("The groups containing this camera are:")
                                   + QLatin1Char('\n') + found.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    info->show();
}

void CNVRChannelPage::AddIPC()
{
    if (!m_window.IsRowRead(CNVRConfig::kRowChannels) || m_state.unread[CNVRConfigState::kIpParameters])
        return;
    Entries::Record& record = m_state.ipParameters.Edited();
    const int inUse = Entries::InUseCount(record);
    // The NVR's own channels bound it, not the record's 64 entries.
    if (Entries::FreeCount(record) == 0) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInformationAtScreenRightBottom(
                CNVRConfig::tr("Digital Channels number already achieved maximum."), &m_window, false);
        return;
    }
    CNVRChannel dialog(&m_window);
    // The dialog edits a copy. Cancelling it leaves the record, and so the pending changes, as
    // they were.
    dialog.m_struIPParaCfgV40 = record;
    dialog.m_iInUse = inUse;
    dialog.ShowChannel();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Has to come before the loop, because DigitalText reads the new entries from the record.
    record = dialog.m_struIPParaCfgV40;
    CListWidget* view = m_ui.m_pDigitalView;
    for (int entry : dialog.m_chosen) {
        // Entries count from 0 and the label from 1: entry 4 is shown as 05.
        const QString number = QString::asprintf("%02d", entry + 1);
        auto* item = new QListWidgetItem(QIcon(kIcon), CNVRConfig::tr("IPC") + QLatin1Char('\n') + number, view);
        item->setData(Qt::UserRole, entry);
        // The other rows' lists number it as their own listing does.
        const QString text = Entries::DigitalText(record, entry, CNVRConfig::tr("IP Camera"));
        if (m_window.IsRowRead(CNVRConfig::kRowSchedule))
            m_ui.m_pComboBoxChannel->addItem(text, entry);
        // Before the Files row is read nothing is needed here, since its first selection fills the
        // box from the edited record.
        if (m_window.IsRowRead(CNVRConfig::kRowFiles))
            m_ui.m_pcomboBoxChannel->addItem(text, entry);
        view->setCurrentItem(item);
    }
}

void CNVRChannelPage::DeleteIPC()
{
    CListWidget* view = m_ui.m_pDigitalView;
    const QList<QListWidgetItem*> items = view->selectedItems();
    if (items.isEmpty() || m_state.unread[CNVRConfigState::kIpParameters])
        return;
    if (CWarningDlg::CheckMessageInfo(CNVRConfig::tr("Delete Channel"),
            CNVRConfig::tr("Are you sure you want to delete channel?"), &m_window) != 1)
        return;
    QListWidgetItem* item = items.first();
    const int entry = item->data(Qt::UserRole).toInt();
    // An entry the client does not understand stays on the NVR; only its
    // item goes, as before.
    Entries::Clear(m_state.ipParameters.Edited(), entry);
    // The row and the entry are both taken before the delete, which destroys the item and also
    // takes it out of the list.
    const int row = view->row(item);
    delete item;
    if (m_window.IsRowRead(CNVRConfig::kRowSchedule))
        RemoveItemWithData(m_ui.m_pComboBoxChannel, entry);
    if (m_window.IsRowRead(CNVRConfig::kRowFiles)) {
        // The files found for the channel go with it.
        if (m_ui.m_pcomboBoxChannel->currentData(Qt::UserRole).toInt() == entry)
            m_ui.m_pFileTableView->Clear();
        RemoveItemWithData(m_ui.m_pcomboBoxChannel, entry);
    }
    // Selects the neighbour above: deleting row 3 selects row 2. Deleting row 0 selects the row
    // that moved up into its place, if there is one.
    view->setCurrentRow(row > 0 ? row - 1 : 0);
}

void CNVRChannelPage::Save()
{
    m_window.SaveItem(CNVRConfigState::kIpParameters, m_state.ipParameters, CNVRConfigState::kSlotChannels,
        [this](const tagCORLINK_IPPARACFG_V40& record) {
            return Zelvio::CDeviceCfgBusiness().SetIPParametersV40(m_state.userId, &record);
        });
    // Runs after a refused write too, since the marks follow the loaded copy. A record that was
    // never read says nothing about the NVR's cameras, so the marks stay as they are.
    if (!m_state.unread[CNVRConfigState::kIpParameters] && m_state.ipParameters.Allocated())
        UpdateMarks();
}

void CNVRChannelPage::UpdateMarks()
{
    const Zelvio::CHandle<Zelvio::CNVR> nvr = Zelvio::CNVRMgr::Instance()->FindNVRByUserID(m_state.userId);
    if (nvr.Empty()) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInformationAtScreenRightBottom(
                CNVRConfig::tr("The cameras recorded by the NVR could not be marked: the NVR is not listed."),
                &m_window, false);
        return;
    }
    CGroupModel* groups = Groups();
    if (!groups)
        return;
    const uint32_t key = NVRKey(nvr);
    // What the NVR holds: after a refused write that is the reference copy.
    const Entries::Record& held = m_state.ipParameters.Loaded();
    // Channels already matched in this pass. A channel can turn up again with another stream or in
    // another group: once key 7 has matched, a later stream of 7 that does not match must not
    // unmark it. In the reverse order the match simply sets the mark again.
    std::set<uint32_t> marked;
    for (int row = 0; row < groups->rowCount(); ++row) {
        for (const CGroupModel::HStream& stream : groups->GetStreams(row)) {
            NVRClientCamera camera;
            if (!camera.Read(stream))
                continue;
            // A handle that no longer resolves ends the work for its own stream and the loop goes
            // on with the next.
            try {
                const uint32_t channelKey = camera.channel->m_struChannel.LSH;
                if (HoldsCamera(held, camera.camera, Entries::Match::Marks, 0)) {
                    camera.channel->SetNVR(nvr);
                    marked.insert(channelKey);
                } else if (!marked.count(channelKey) && NVRKey(camera.channel->GetNVR()) == key) {
                    camera.channel->SetNVR(Zelvio::CHandle<Zelvio::CNVR>());
                }
            } catch (const Zelvio::CHandleException&) {
            }
        }
    }
}
