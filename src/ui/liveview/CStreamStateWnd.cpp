/*
 * Polls the state of a camera's channel on a timer and keeps the latest readings as table rows.
 * g_StartStreamStateWnd hands over the camera with SetHStream and then calls StartUpdate, which
 * takes a first reading if the table is empty and starts the timer; each timeout runs
 * UpdateStreamState. Both read through GetChannelState and add rows through InsertData. A handle
 * exception during a reading ends the polling through Forget, while a reading that merely fails
 * does not.
 */
#include "CStreamStateWnd.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "ui_CStreamState.h"

#include "InfoMgr/DeviceMgr/CDevice.h"
#include "InfoMgr/DeviceMgr/CDeviceMgr.h"
#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "Public/CHandleException.h"
#include "Public/CTimeLimits.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTime>

#include <cstring>

using Zelvio::CHandle;
using Zelvio::CStream;

CStreamStateWnd::CStreamStateWnd(QWidget* parent)
    : CBaseDialog(parent, false, true, true, false, true), m_ui(std::make_unique<Ui::CStreamStateClass>())
{
    // The new flags style every widget inside anew: set before the form.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_ui->setupUi(GetSetUpUiWidget());
    SetTitle(tr("Camera State"));
    setFixedSize(600, 420);
    SetShowCloseBtn(true);
    SetCloseBtnBehavior(false);
    // Closing has to pass through ClickedCloseBtn: hiding alone would leave the timer reading the
    // device.
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CStreamStateWnd::ClickedCloseBtn);
    connect(&m_timer, &QTimer::timeout, this, &CStreamStateWnd::UpdateStreamState);

    CTableView* table = m_ui->m_pTableStreamState;
    table->SetHeaderLabels({tr("Time"), tr("Record Status"), tr("Signal Status"), tr("Hardware Status"),
                            tr("Bitrate(Kbps)"), tr("Connect Number"), tr("Connected IP Camera")});
    table->SetColumnWidths({70, 90, 90, 90, 80, 60, 60}, {QStringLiteral("00:00:00")});
}

void CStreamStateWnd::showEvent(QShowEvent* event)
{
    CBaseDialog::showEvent(event);
    // The client's fonts may need more than the window's width for the
    // headers; the last column stretches, so it counts with its own need.
    CTableView* table = m_ui->m_pTableStreamState;
    QHeaderView* header = table->header();
    const int last = header->count() - 1;
    int needed = last >= 0 ? header->sectionSizeHint(last) : 0;
    for (int column = 0; column < last; ++column)
        needed += header->sectionSize(column);
    // With 630 needed and a viewport of 590, the window grows from 600 to 640. It is not narrowed
    // again when less is needed.
    const int missing = needed - table->viewport()->width();
    if (missing > 0)
        setFixedSize(width() + missing, height());
}

CStreamStateWnd::~CStreamStateWnd() = default;

int CStreamStateWnd::RowCount() const
{
    return m_ui->m_pTableStreamState->GetRowCount();
}

QString CStreamStateWnd::CellText(int row, int column) const
{
    return m_ui->m_pTableStreamState->GetText(row, column);
}

unsigned int CStreamStateWnd::BitrateText(uint32_t bitsPerSecond)
{
    // 500 gives 0 here and is shown as 1, so a weak stream differs from none; 2097152 gives 2048.
    const uint32_t kilo = bitsPerSecond / 1024;
    return bitsPerSecond > 0 && kilo == 0 ? 1 : kilo;
}

void CStreamStateWnd::ClearTable()
{
    m_ui->m_pTableStreamState->Clear();
}

// The rows go together with the timer, since StartUpdate takes an empty table as the sign that a
// first reading is due.
void CStreamStateWnd::StopUpdate()
{
    m_timer.stop();
    ClearTable();
}

void CStreamStateWnd::Forget()
{
    // m_hStream keeps its value, so GetCurrentStream still returns the lost camera.
    StopUpdate();
    ClearStreamInfo();
}

void CStreamStateWnd::ClearStreamInfo()
{
    for (QLabel* label : {m_ui->m_pGroupNameLabel, m_ui->m_pCameraNameLabel}) {
        label->clear();
        label->setToolTip(QString());
    }
}

void CStreamStateWnd::SetHStream(const CHandle<CStream>& camera)
{
    // Another camera must not add its readings below those of the last one. The same camera keeps
    // its rows and a running timer.
    if (!(camera == m_hStream))
        StopUpdate();
    m_hStream = camera;
    QString groupName;
    QString cameraName;
    // A handle exception leaves the names not yet read empty; the labels are set all the same, so
    // no earlier camera's name remains.
    try {
        if (!camera.Empty()) {
            CHandle<Zelvio::CGroup> group = Zelvio::CGroupMgr::Instance()->FindGroup(camera);
            if (!group.Empty())
                groupName = qZelvio::ConvertToUnicode(group->GetGroupData().Name, false);
            cameraName = qZelvio::ConvertToUnicode(camera->GetStreamData().Name, false);
        }
    } catch (const Zelvio::CHandleException&) {
    }
    m_ui->m_pGroupNameLabel->setText(groupName);
    m_ui->m_pGroupNameLabel->setToolTip(groupName);
    m_ui->m_pCameraNameLabel->setText(cameraName);
    m_ui->m_pCameraNameLabel->setToolTip(cameraName);
}

// Fails in two ways that callers must keep apart: false means this reading failed and the next may
// succeed, an exception means there is nothing left to poll.
bool CStreamStateWnd::GetChannelState(CHandle<CStream>& camera, CORLINK_CHANNELSTATE_V30& state)
{
    // Throws the handle exception for a camera or channel that is gone.
    CHandle<Zelvio::CChannel> channel = camera->m_hChannel;
    CHandle<Zelvio::CDevice> device = Zelvio::CDeviceMgr::Instance()->FindDevice(channel);
    // Turned into the same exception as a lost camera, so that callers need only one path for
    // both.
    if (device.Empty())
        throw Zelvio::CHandleException("the camera has no device");
    return device->GetWorkState(state, channel);
}

bool CStreamStateWnd::StartUpdate()
{
    if (m_hStream.Empty())
        return false;
    try {
        // Rows still present belong to this camera, as SetHStream clears them for another, so they
        // count as success without a new reading.
        bool ok = RowCount() > 0;
        if (!ok) {
            CORLINK_CHANNELSTATE_V30 state;
            // Fields the device call does not fill then read as zero.
            std::memset(&state, 0, sizeof(state));
            ok = GetChannelState(m_hStream, state);
            if (ok)
                InsertData(state);
        }
        // Reached after a failed first reading too. On a running timer, start begins the period
        // anew.
        m_timer.start(int(Zelvio::CTimeLimits::Milliseconds(Zelvio::CTimeLimits::STREAM_STATE_PERIOD)));
        return ok;
    } catch (const Zelvio::CHandleException&) {
        Forget();
        return false;
    }
}

void CStreamStateWnd::UpdateStreamState()
{
    try {
        CORLINK_CHANNELSTATE_V30 state;
        std::memset(&state, 0, sizeof(state));
        // A failed reading adds no row and the timer runs on, so the gap shows only in the Time
        // column.
        if (GetChannelState(m_hStream, state))
            InsertData(state);
    } catch (const Zelvio::CHandleException&) {
        Forget();
    }
}

void CStreamStateWnd::InsertData(CORLINK_CHANNELSTATE_V30& state)
{
    CTableView* table = m_ui->m_pTableStreamState;
    // Makes room before adding: with m_iMaxRows at 10, the eleventh reading pushes out the bottom
    // row.
    if (table->GetRowCount() >= m_iMaxRows)
        table->RemoveBottomRow();
    const int row = table->AddTopLevelItem();
    // The client's local time when the row is added, not a time from the device.
    table->SetText(row, 0, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    table->SetText(row, 1, state.recording ? tr("Record") : tr("No Record"));
    table->SetText(row, 2, state.signalLost ? tr("Loss") : tr("Normal"));
    table->SetText(row, 3, state.hardwareFault ? tr("Exception") : tr("Normal"));
    table->SetText(row, 4, QString::number(BitrateText(state.bitrate)));
    table->SetText(row, 5, QString::number(state.linkCount));
    table->SetText(row, 6, QString::number(state.ipLinkCount));
}

void CStreamStateWnd::GetLastError(unsigned int&, unsigned int&)
{
    // A missing camera or device is the caller's handle exception.
    CHandle<Zelvio::CChannel> channel = m_hStream->m_hChannel;
    if (Zelvio::CDeviceMgr::Instance()->FindDevice(channel).Empty())
        throw Zelvio::CHandleException("the camera has no device");
}

void CStreamStateWnd::ClickedCloseBtn()
{
    // The emptied table makes the next StartUpdate read at once, even for the same camera.
    StopUpdate();
    hide();
}

void CStreamStateWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Does the same as the close button and keeps the key from QDialog, which would answer
        // Escape with reject().
        StopUpdate();
        hide();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        accept();
        QDialog::keyPressEvent(event);
        return;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
}

// Leaves showing the window to the caller. The camera has to be set first, because StartUpdate
// reads m_hStream and judges by the rows SetHStream left.
bool g_StartStreamStateWnd(CStreamStateWnd* window, const CHandle<CStream>& camera, QWidget* parent)
{
    if (!window)
        return false;
    window->SetHStream(camera);
    if (window->StartUpdate())
        return true;
    // Zero beforehand, because GetLastError can leave both untouched and a code of 0 selects the
    // message without a device error.
    unsigned int module = 0;
    unsigned int code = 0;
    // A lost camera is no separate case here: the code stays 0 and the plain message is shown.
    try {
        window->GetLastError(module, code);
    } catch (const Zelvio::CHandleException&) {
    }
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    // Without a presenter the failure is told by the return value alone.
    if (!presenter)
        return false;
    const QString text = QCoreApplication::translate("QObject", "Get stream state failed.");
    if (code == 0)
        presenter->ShowInfoAtRightBottomANDAddEvent(text, parent, false);
    else
        presenter->ShowLastErrorInfo(module, code, QString(), text, parent);
    return false;
}
