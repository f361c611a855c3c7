#include "CDevinfoMoreWidget.h"

#include "Event/CCustomEvent.h"
#include "Event/PostEvent.h"
#include "InfoMgr/CapabilitySet/CDeviceAbilityMgr.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFormLayout>
#include <QLabel>

#include <cstring>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace {

// The numbered values of a rates event.
constexpr int kSendValue = 33;
constexpr int kReceiveValue = 34;
constexpr int kHandleValue = 35;
constexpr uint32_t kWholeDevice = 0xFFFFFFFFu;

void PostRates(int type, int32_t flowHandle, const CORLINK_DEVICE_FLOW_RECORD* record, void* user)
{
    auto* event = new qZelvio::CCustomEvent(type);
    event->SetData(QString::number(record->sendRate), kSendValue);
    event->SetData(QString::number(record->receiveRate), kReceiveValue);
    event->SetData(flowHandle, kHandleValue);
    qZelvio::PostEvent(static_cast<QObject*>(user), event);
}

template <class Record> bool ReadBlock(int32_t userId, uint32_t command, Record* record)
{
    memset(record, 0, sizeof(Record));
    uint32_t returned = 0;
    return CORLINK_GetDVRConfig(userId, command, int32_t(kWholeDevice), record, sizeof(Record), &returned) != 0;
}

}  // namespace

CDevinfoMoreWidget::CDevinfoMoreWidget(QWidget* parent) : QFrame(parent)
{
    setWindowFlags(Qt::Popup);
    setStyleSheet(QStringLiteral("border-style: solid; border-width: 1px; border-color: rgb(0, 0, 0); "
                                 "border-radius: 1px; background-color: rgb(255, 255, 220); padding: 0px;"));
    m_pLayout = new QFormLayout(this);
    m_pLayout->setContentsMargins(5, 10, 5, 5);
    m_pLayout->setHorizontalSpacing(6);
    m_pLayout->setVerticalSpacing(5);
    for (QLabel*& label : m_labels) {
        label = new QLabel(this);
        label->setFont(QFont(QStringLiteral("Arial"), 12));
        label->setStyleSheet(
            QStringLiteral("color: rgb(0, 0, 0); border: none; border-image: none; background: transparent"));
        m_pLayout->addRow(label);
    }
    for (int row = 1; row < 4; ++row)
        m_labels[row]->setVisible(false);
    qApp->installEventFilter(this);
}

CDevinfoMoreWidget::~CDevinfoMoreWidget()
{
    // The callbacks post to this widget: none may run once it is gone.
    StopUpdate();
}

void CDevinfoMoreWidget::FlowTestCallback(int32_t flowHandle, CORLINK_DEVICE_FLOW_RECORD* record, void* user)
{
    PostRates(kFirstRatesEvent, flowHandle, record, user);
    qDebug("==ovf==CDevinfoMoreWidget::FlowTestCallback postEvent!");
}

void CDevinfoMoreWidget::FlowTestCallback2(int32_t flowHandle, CORLINK_DEVICE_FLOW_RECORD* record, void* user)
{
    PostRates(kSecondRatesEvent, flowHandle, record, user);
    qDebug("==ovf==CDevinfoMoreWidget::FlowTestCallback2 postEvent!");
}

int CDevinfoMoreWidget::StartFlowTest(int32_t userId, int32_t interfaceIndex, CORLINK_FLOWTEST_CALLBACK callback,
                                      void* user)
{
    CORLINK_FLOW_TEST_PARAM param {};
    param.size = 0;
    param.interfaceIndex = interfaceIndex;
    param.interval = 10;
    return CORLINK_StartNetworkFlowTest(userId, &param, callback, user);
}

void CDevinfoMoreWidget::ReadDisks(int32_t userId)
{
    // Sums in 64 bits: many large disks overflow 32.
    uint64_t capacity = 0;
    uint64_t freeSpace = 0;
    bool noDisk = false;
    auto disks = std::make_unique<CORLINK_HDCFG>();
    if (ReadBlock(userId, CORLINK_GET_HDCFG, disks.get())) {
        if (disks->diskCount < 1) {
            noDisk = true;
        } else {
            for (uint32_t i = 0; i < disks->diskCount && i < 33; ++i) {
                capacity += disks->disk[i].capacity;
                freeSpace += disks->disk[i].freeSpace;
            }
        }
    } else {
        auto state = std::make_unique<CORLINK_WORKSTATE_V30>();
        memset(state.get(), 0, sizeof(CORLINK_WORKSTATE_V30));
        if (CORLINK_GetDVRWorkState_V30(userId, state.get())) {
            for (const CORLINK_DISKSTATE& disk : state->disk) {
                if (disk.volume == 0)
                    continue;
                capacity += disk.volume;
                freeSpace += disk.freeSpace;
            }
        }
    }
    if (!noDisk && capacity != 0) {
        const QString total = tr("Total Disk Capacity(GB):") + QString::number(capacity / 1024);
        const QString free = tr("Total Free Space(GB):") + QString::number(freeSpace / 1024);
        m_strTipText = total + "\n" + free + "\n";
        m_labels[0]->setText(total);
        m_labels[1]->setText(free);
        m_labels[1]->setVisible(true);
    } else {
        m_labels[0]->setText(tr("Get Disk Capacity information failed."));
    }
}

bool CDevinfoMoreWidget::UpdateDevInfo(unsigned groupNumber, Zelvio::CHandle<Zelvio::CDevice> device)
{
    m_strTipText.clear();
    m_uGroupNumber = groupNumber;
    for (int row = 1; row < 4; ++row)
        m_labels[row]->setVisible(false);
    m_strTipText = tr("Get Device information failed.") + "\n";

    int32_t userId = -1;
    unsigned short type = 0;
    try {
        if (!device.Empty()) {
            auto target = device.CurrentLink();
            userId = target->m_lUserID;
            std::shared_lock<std::shared_mutex> lock(target->m_dataMutex);
            type = static_cast<unsigned short>(target->m_struDevice.DVRType);
        }
    } catch (const Zelvio::CHandleException&) {
        userId = -1;
    }
    if (userId < 0) {
        m_labels[0]->setText(tr("Get Device information failed."));
        return false;
    }

    ReadDisks(userId);

    m_labels[2]->clear();
    m_labels[3]->clear();
    m_strFirstName.clear();
    m_strSecondName.clear();
    if (!Zelvio::CSingleton<Zelvio::CDeviceAbilityMgr>::Instance()->IsSupportNetworkStatus(type))
        return true;

    CORLINK_NETWORK_BONDING bonding;
    if (!ReadBlock(userId, CORLINK_GET_NETWORK_BONDING, &bonding)) {
        qDebug("CORLINK_GetDVRConfig (CORLINK_GET_NETWORK_BONDING) failed.");
        memset(&bonding, 0, sizeof(bonding));
    }
    auto multi = std::make_unique<CORLINK_NETCFG_MULTI>();
    if (!ReadBlock(userId, CORLINK_GET_NETCFG_MULTI, multi.get())) {
        qDebug("CORLINK_GetDVRConfig (CORLINK_GET_NETCFG_MULTI) failed.");
        memset(multi.get(), 0, sizeof(CORLINK_NETCFG_MULTI));
    }

    int32_t firstInterface = 0;
    if (bonding.enabled != 0) {
        m_strFirstName = tr("bonding:");
        firstInterface = CORLINK_FLOW_BONDED_INTERFACE;
    } else {
        m_strFirstName = tr("LAN1:");
        if (multi->interfaceCount >= 2) {
            m_strSecondName = tr("LAN2:");
            m_labels[3]->setVisible(true);
            if (m_nSecondFlowTest < 0) {
                m_nSecondFlowTest = StartFlowTest(userId, 1, &CDevinfoMoreWidget::FlowTestCallback2, this);
                qDebug("CDevinfoMoreWidget::UpdateDevInfo CORLINK_StartNetworkFlowTest 2 !!");
            }
        }
    }
    m_labels[2]->setVisible(true);
    if (m_nFirstFlowTest < 0) {
        m_nFirstFlowTest = StartFlowTest(userId, firstInterface, &CDevinfoMoreWidget::FlowTestCallback, this);
        qDebug("CDevinfoMoreWidget::UpdateDevInfo CORLINK_StartNetworkFlowTest 1 !!");
    }
    return true;
}

void CDevinfoMoreWidget::StopUpdate()
{
    if (m_nFirstFlowTest >= 0) {
        qDebug("==ovf==CDevinfoMoreWidget::StopUpdate CORLINK_StopNetworkFlowTest 1 !!");
        if (!CORLINK_StopNetworkFlowTest(m_nFirstFlowTest))
            qDebug() << "failed:" << CORLINK_GetLastError();
        m_nFirstFlowTest = -1;
    }
    if (m_nSecondFlowTest >= 0) {
        qDebug("==ovf==CDevinfoMoreWidget::StopUpdate CORLINK_StopNetworkFlowTest 2 !!");
        if (!CORLINK_StopNetworkFlowTest(m_nSecondFlowTest))
            qDebug() << "failed:" << CORLINK_GetLastError();
        m_nSecondFlowTest = -1;
    }
}

void CDevinfoMoreWidget::customEvent(QEvent* event)
{
    if (event->type() != QEvent::Type(kFirstRatesEvent) && event->type() != QEvent::Type(kSecondRatesEvent)) {
        QFrame::customEvent(event);
        return;
    }
    auto* rates = static_cast<qZelvio::CCustomEvent*>(event);
    const int handle = rates->GetData(kHandleValue).toInt();
    const bool first = event->type() == QEvent::Type(kFirstRatesEvent);
    // Reports of a stopped test may still be queued: they are stale.
    if (handle < 0 || handle != (first ? m_nFirstFlowTest : m_nSecondFlowTest))
        return;
    const QString text = (first ? m_strFirstName : m_strSecondName) + "\n"
        + tr("Send:%1kbps").arg(rates->GetData(kSendValue).toString()) + "\n"
        + tr("Rev:%1kbps").arg(rates->GetData(kReceiveValue).toString());
    m_labels[first ? 2 : 3]->setText(text);
    emit SignalUpdateExinfoBtnTips(m_uGroupNumber, m_strTipText + "\n" + text);
}

bool CDevinfoMoreWidget::eventFilter(QObject* object, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Leave || type == QEvent::WindowActivate || type == QEvent::WindowDeactivate)
        StopUpdate();
    return QFrame::eventFilter(object, event);
}
