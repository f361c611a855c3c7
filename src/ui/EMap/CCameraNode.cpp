/*
 * Shows a camera on the map and keeps its alarm entries, blinking and live video request in step.
 * Alarm lines arrive either as a full list from the store, through SetAlarmInfo, SetAlarmCenterPtr
 * and ShowAlarm, or one at a time through ProcessAlarm. In both cases entry 0 holds the newest
 * line. Clearing an alarm, modifying and deleting from the menu go through the page, while a
 * preview is requested from the manager by signal.
 */
#include "CCameraNode.h"

#include "CEMapStreamAlarm.h"

#include "BusinessRelated/CameraLookup.h"
#include "ElectronicMap/CEMapPreviewMgr.h"
#include "ElectronicMap/CElectronicMap.h"

#include "Public/CHandleException.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace {

// IconTable hands this out as a bare pointer without a count, so an index into it must stay within
// 0 to 5. Entry 0 is the icon a new node starts with.
const char* const kHotspotIcons[] = {
    ":/images/eMap/camera.png",        ":/images/eMap/camera_bg.png",     ":/images/eMap/camera_red.png",
    ":/images/eMap/camera_blue.png",   ":/images/eMap/camera_yellow.png", ":/images/eMap/camera_gray.png",
};

QString Blanks()
{
    return QString(15, QLatin1Char(' '));
}

}  // namespace

CCameraNode::CCameraNode(QWidget* view, QGraphicsItem* parent)
    : CEMapMarkNode(view, parent, QCoreApplication::translate("CCameraNode", "Camera01"),
                    QString::fromLatin1(kHotspotIcons[0]))
{
}

const char* const* CCameraNode::IconTable() const
{
    return kHotspotIcons;
}

void CCameraNode::SetPreviewMgr(CEMapPreviewMgr* manager)
{
    if (!manager)
        return;
    m_pPreviewMgr = manager;
    // Clear forgets the manager but leaves this connection, so setting the same manager again
    // would start each preview twice without UniqueConnection.
    connect(this, &CCameraNode::ShowVideoSignal, manager, &CEMapPreviewMgr::StartToPreview, Qt::UniqueConnection);
}

// Reverses the order: lines A, B, C fill entries 0 to 2 with C, B, A, and the rest get the filler.
// When there are more lines than entries, the oldest are left out.
void CCameraNode::FillEntries(const QList<QString>& lines, const QString& filler)
{
    const int size = int(lines.size());
    for (int i = 0; i < kAlarmEntries; ++i)
        SetEntry(i, i < size ? lines[size - 1 - i] : filler);
}

// An empty list ends the alarm here: the flag and the blinking go, and an open alarm menu is
// hidden.
void CCameraNode::SetAlarmInfo(QList<QString>& lines)
{
    FillEntries(lines, QString());
    if (!lines.isEmpty()) {
        SetAlarmFlag(true);
        StartBlinking();
    } else {
        SetAlarmFlag(false);
        StopBlinking();
        GetAlarmMenu()->hide();
    }
    update();
}

void CCameraNode::SetAlarmCenterPtr(CEMapStreamAlarm* store)
{
    m_pAlarmStore = store;
    if (!store)
        return;
    // Picks up alarms the store already holds for this stream, so m_hStream has to be set before
    // the store is.
    QList<QString> lines;
    store->GetAlarmInfo(m_hStream, lines);
    FillEntries(lines, Blanks());
    if (!lines.isEmpty()) {
        SetAlarmFlag(true);
        StartBlinking();
        update();
    }
}

void CCameraNode::ShowAlarm()
{
    if (!m_pAlarmStore)
        return;
    QList<QString> lines;
    m_pAlarmStore->GetAlarmInfo(m_hStream, lines);
    if (lines.isEmpty())
        return;
    FillEntries(lines, Blanks());
    if (m_pPreviewMgr)
        PopUpAlarmMenu();
}

// The alarm is delivered without regard to the camera, so the node compares device and channel
// with those of its own stream and ignores the rest. A stream handle that no longer resolves
// throws, and the alarm is then ignored too.
void CCameraNode::ProcessAlarm(EMAP_AlARM_INFO struAlarmInfo)
{
    if (m_hStream.Empty())
        return;
    try {
        int device = -1, channel = -1;
        GetDeviceInfoByHStream(device, channel, m_hStream);
        if (unsigned(device) != struAlarmInfo.uDeviceID || unsigned(channel) != struAlarmInfo.uChannelID)
            return;
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    SetAlarmFlag(true);
    StartBlinking();
    InsertAlarmInfo(struAlarmInfo.strAlarmInfo);
    update();
}

void CCameraNode::InsertAlarmInfo(QString& line)
{
    // A copy of the old texts is shifted down by one: A, B become new, A, B, and the last entry
    // drops out when all are filled.
    QStringList texts = AlarmEntryTexts();
    for (int i = kAlarmEntries - 1; i > 0; --i)
        SetEntry(i, texts.value(i - 1));
    SetEntry(0, line);
}

void CCameraNode::ClearAlarm()
{
    SetAlarmFlag(false);
    StopBlinking();
    if (m_pAlarmStore)
        m_pAlarmStore->ClearAlarm(m_hStream);
    update();
}

// Resets the node's own state only; the alarms in the store are kept, unlike in ClearAlarm.
void CCameraNode::Clear()
{
    m_pPreviewMgr = nullptr;
    Hide();
    m_nCameraRow = -1;
    m_hStream = Zelvio::CHandle<Zelvio::CStream>();
    m_hHotspot = Zelvio::CHandle<Zelvio::CHotSpot>();
    for (int i = 0; i < kAlarmEntries; ++i)
        SetEntry(i, QString());
    SetAlarmFlag(false);
    StopBlinking();
}

void CCameraNode::ShowVideo()
{
    QPointF at;
    if (m_pPreviewMgr && GetScreenPos(at))
        emit ShowVideoSignal(this, at.toPoint());
}

// Goes through the page instead of calling ClearAlarm directly; without a page nothing happens.
void CCameraNode::OnClearAlarm()
{
    if (m_pPage)
        m_pPage->ClearHotspotAlarm();
}

void CCameraNode::ModifyHotSpot()
{
    if (m_pPage)
        m_pPage->on_m_pBtnModifyCamera_clicked();
}

void CCameraNode::DeleteHotSpot()
{
    if (m_pPage)
        m_pPage->on_m_pRemoveHotspot_clicked();
}

void CCameraNode::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (!IsEditable())
        ShowVideo();
    CEMapMarkNode::mouseDoubleClickEvent(event);
}

void CCameraNode::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    PopUpAlarmMenuOnRelease(event);
    if (TakeDoubleClickRelease(event)) {
        qDebug() << "==ovf== CCameraNode::SignalDBClicked()";
        emit SignalDBClicked();
    }
    CEMapMarkNode::mouseReleaseEvent(event);
}

QMenu* CCameraNode::ViewModeMenu()
{
    if (!m_pViewMenu) {
        m_pViewMenu = new QMenu;
        m_pViewMenu->addAction(QCoreApplication::translate("CCameraNode", "Preview"), this, &CCameraNode::ShowVideo);
        m_pShowAlarmAction = m_pViewMenu->addAction(QCoreApplication::translate("CCameraNode", "Show Alarm History"),
                                                    this, &CCameraNode::ShowAlarm);
        m_pClearAlarmAction = m_pViewMenu->addAction(QCoreApplication::translate("CCameraNode", "Clear Alarm"), this,
                                                     &CCameraNode::OnClearAlarm);
    }
    // The menu is built once and reused, so the two alarm actions must be brought up to date on
    // each call.
    m_pShowAlarmAction->setEnabled(HasAlarm());
    m_pClearAlarmAction->setEnabled(HasAlarm());
    return m_pViewMenu;
}
