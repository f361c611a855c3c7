/*
 * Gathers messages from three sources, the presenter's event sink, the arming manager's error
 * callback and the time synchronisation's notification, into one two-column list. Each source may
 * call from its own thread, so none touches the rows: they post a CErrorEvent, and customEvent
 * turns it into a row through AppendEvent on the model's thread. The constructor hooks up the
 * three sources and the destructor unhooks them before the model goes.
 */
#include "CEventModel.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Event/CErrorEvent.h"
#include "Event/PostEvent.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CSingleton.h"
#include "SyncTimeMgr/CSyncTimeMgr.h"

#include <QCoreApplication>

#include <atomic>
#include <vector>

namespace {

const QColor kNewRowColour(255, 0, 0);

// The model whose callback the arming manager holds; only it takes it away.
std::atomic<CEventModel*> g_armingReceiver{nullptr};

Zelvio::CSyncTimeMgr* SyncTime()
{
    return Zelvio::CSingleton<Zelvio::CSyncTimeMgr>::Instance();
}

}  // namespace

CEventModel::CEventModel(QObject* parent) : QStandardItemModel(parent)
{
    setColumnCount(2);
    setHeaderData(0, Qt::Horizontal, tr("Time"));
    setHeaderData(1, Qt::Horizontal, tr("Description"));
    for (int column = 0; column < 2; ++column)
        setHeaderData(column, Qt::Horizontal, int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);

    m_mailbox = std::make_shared<Mailbox>();
    m_mailbox->model = this;
    // The sink holds its own share of the mailbox, so a call that comes after the model is gone
    // still finds a valid mutex and a null model, and drops the text.
    std::shared_ptr<Mailbox> mailbox = m_mailbox;
    m_sinkToken = CBusinessInterfaceMgr::SetEventSink(
        [mailbox](const QString& text, const QDateTime& time, bool flag) {
            std::lock_guard<std::recursive_mutex> lock(mailbox->mutex);
            if (mailbox->model)
                mailbox->model->OnAddEvent(text, time, flag);
        },
        &m_previousSink);
    RegisterWith(SyncTime());
    // The latest model made takes over the arming callback from an earlier one.
    g_armingReceiver = this;
    Zelvio::CAlarmMgr::Instance()->SetGuardErrorMsgCallBack(&CEventModel::GuardErrorMsg, this);
}

CEventModel::~CEventModel()
{
    UnregisterAll();
    // Taken away under the callback lock, so a report under way has ended
    // when this returns and none reaches the model afterwards.
    CEventModel* self = this;
    // The exchange succeeds just for the model that still holds the callback. If A was made and
    // then B, the pointer is B: destroying A changes nothing, and B keeps getting reports.
    if (g_armingReceiver.compare_exchange_strong(self, nullptr))
        Zelvio::CAlarmMgr::Instance()->SetGuardErrorMsgCallBack(nullptr, nullptr);
    // The list that was there before takes the entries again.
    CBusinessInterfaceMgr::RestoreEventSink(m_sinkToken, std::move(m_previousSink));
    // Waits for a sink call that is using the model to finish; later calls see null.
    std::lock_guard<std::recursive_mutex> lock(m_mailbox->mutex);
    m_mailbox->model = nullptr;
}

void CEventModel::OnAddEvent(const QString& text, const QDateTime& time, const bool& device)
{
    qZelvio::PostEvent(this, new qZelvio::CErrorEvent(time, text, device));
}

void CEventModel::GuardErrorMsg(const std::string& text, void* user)
{
    auto* model = static_cast<CEventModel*>(user);
    if (!model)
        return;
    qZelvio::PostEvent(
        model, new qZelvio::CErrorEvent(QDateTime::currentDateTime(), qZelvio::ConvertToUnicode(text.c_str()), false));
}

void CEventModel::Update()
{
    Zelvio::CSyncTimeMgr* sync = SyncTime();
    // Notifications of any other state are ignored, so the results are read once the
    // synchronisation has finished.
    if (sync->GetState() != Zelvio::CObservableSyncTimeMgr::STATE_SYNC_FINISHED)
        return;
    Zelvio::tagUserData user;
    // Without current user data, nothing is listed and nothing goes into the operation log.
    if (!Zelvio::CUserMgr::Instance()->GetCurrentUserData(user))
        return;
    const std::vector<Zelvio::tagDeviceData> succeeded = sync->GetLastSuccDeviceDatas();
    const std::vector<Zelvio::tagDeviceData> failed = sync->GetLastFailDeviceDatas();
    for (const Zelvio::tagDeviceData& device : succeeded) {
        OnAddEvent(tr("Device ") + QString::fromUtf8(device.Name) + tr(" synchronize time Successful."),
                   QDateTime::currentDateTime(), false);
        Zelvio::tagOperationLog row
            = qZelvio::MakeOperationLog(Zelvio::tagOperationLog::SynchronizeTime, tr("Synchronize Time"));
        // Ties the log row to the device; failed devices below get a list entry but no log row.
        row.DeviceLSH = device.LSH;
        qZelvio::AddOperationLog(row);
    }
    for (const Zelvio::tagDeviceData& device : failed)
        OnAddEvent(tr("Device ") + QString::fromUtf8(device.Name) + tr(" synchronize time failed."),
                   QDateTime::currentDateTime(), false);
}

void CEventModel::customEvent(QEvent* event)
{
    // The type check is what makes the cast below valid; other events go on to the base class.
    if (event->type() != QEvent::Type(qZelvio::EventObject)) {
        QStandardItemModel::customEvent(event);
        return;
    }
    auto* entry = static_cast<qZelvio::CErrorEvent*>(event);
    AppendEvent(entry->GetText(), entry->GetTime(), entry->GetFlag());
}

void CEventModel::AppendEvent(const QString& text, const QDateTime& time, bool device)
{
    const QString when = qZelvio::DateTimeText(time);
    // Room is made before the insertion, so the list never passes the limit: at 1000 rows, row
    // 999, the oldest, goes and the new row 0 brings it back to 1000. Testing for equality is
    // enough because rows are added here one at a time.
    if (rowCount() == kMaxRows)
        removeRow(kMaxRows - 1);
    auto* timeItem = new QStandardItem(when);
    timeItem->setData(kNewRowColour, Qt::ForegroundRole);
    timeItem->setEditable(false);
    // Line breaks and runs of spaces shrink to single spaces to keep the cell on one line; the
    // tool tip keeps the text as it came.
    auto* what = new QStandardItem(text.simplified());
    what->setData(kNewRowColour, Qt::ForegroundRole);
    what->setEditable(false);
    what->setToolTip(text);
    // Other rows leave the role unset, which reads as false through toBool.
    if (device)
        what->setData(true, kDeviceRole);
    // The item order matches the headers, time in column 0 and description in column 1; the model
    // owns both items from here on.
    insertRow(0, QList<QStandardItem*>() << timeItem << what);
}
