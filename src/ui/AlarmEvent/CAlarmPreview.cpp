/*
 * Follows one alarm by its row number and shows its camera's live video beside its detail and
 * content texts. The constructor, SetAlarmId, both step buttons and the model's SignalUpdateAlarm
 * all end in OnUpdateState, which reads the model's previewable rows afresh. It sets the buttons,
 * looks up the alarm's channel among the streams of all groups, and passes a match to SetStream
 * or, failing that, calls ShowWithoutCamera. The number is kept rather than a model index, so rows
 * may move or go between calls. Alarm number 0 stands for no alarm.
 */
#include "CAlarmPreview.h"

#include "ui_CAlarmPreview.h"

#include "CAlarmModel.h"
#include "BusinessRelated/UserPrivilege.h"

#include "InfoMgr/GroupMgr/CGroup.h"
#include "InfoMgr/GroupMgr/CGroupMgr.h"
#include "InfoMgr/GroupMgr/CStream.h"
#include "PreviewEx/CPreviewStream.h"
#include "Public/CHandleException.h"
#include "liveview/CVideoSurfaceFrame.h"

#include <QCloseEvent>

#include <vector>

namespace {

using Zelvio::CHandle;
using Zelvio::CStream;

// The previewable rows of the model by number, oldest first.
std::vector<unsigned int> Numbers(const QModelIndexList& rows)
{
    // The order of the rows carries over, so the first number is the smallest and the last the
    // largest; the button states and both step methods rely on that.
    std::vector<unsigned int> numbers;
    for (const QModelIndex& row : rows)
        numbers.push_back(row.data(CAlarmModel::NumberRole).toUInt());
    return numbers;
}

}  // namespace

CAlarmPreview::CAlarmPreview(unsigned int alarm, CAlarmModel* model, QWidget* parent)
    : CBaseDialog(parent, false), m_pUi(std::make_unique<Ui::CAlarmPreviewClass>()),
      m_pPreview(std::make_unique<Zelvio::CPreviewStream>())
{
    setFixedSize(453, 460);
    SetShowCloseBtn(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::Tool);
    SetTitle(tr("Preview"));
    m_pUi->setupUi(GetSetUpUiWidget());
    m_pUi->m_pPreviewFrame->setFocus();
    // Taken after setupUi, which creates the frame; StartPreviewEx later gets this id to draw
    // into.
    m_hWnd = m_pUi->m_pPreviewFrame->GetWindowId();

    connect(m_pUi->m_pPreBtn, &QPushButton::clicked, this, &CAlarmPreview::OnPreBtnClicked);
    connect(m_pUi->m_pNextBtn, &QPushButton::clicked, this, &CAlarmPreview::OnNextBtnClicked);
    connect(m_pUi->m_pExitBtn, &QPushButton::clicked, this, &CBaseDialog::OnCloseBtnClicked);
    if (model)
        connect(model, &CAlarmModel::SignalUpdateAlarm, this, &CAlarmPreview::OnUpdateState);

    // Set before the first OnUpdateState, which reads both. The model is held as a plain pointer
    // and not owned, so it has to outlive the window.
    m_uCurrentAlarm = alarm;
    m_pAlarmModel = model;
    OnUpdateState();
}

CAlarmPreview::~CAlarmPreview()
{
    // The preview stops before the surface it draws into goes.
    m_pPreview.reset();
}

bool CAlarmPreview::HasPicture() const
{
    return !m_pUi->m_pPreviewFrame->Picture().isNull();
}

void CAlarmPreview::SetAlarmId(unsigned int alarm)
{
    m_uCurrentAlarm = alarm;
    OnUpdateState();
}

void CAlarmPreview::OnUpdateState()
{
    if (!m_pAlarmModel || m_uCurrentAlarm == 0) {
        m_pUi->m_pPreBtn->setEnabled(false);
        m_pUi->m_pNextBtn->setEnabled(false);
        m_uCurrentAlarm = 0;
        return;
    }
    const QModelIndexList rows = m_pAlarmModel->GetValidPreviewIndexs();
    // With no previewable row the alarm number is kept and the video and texts stay as they are,
    // unlike the branch above, which resets the number to 0.
    if (rows.isEmpty()) {
        m_pUi->m_pPreBtn->setEnabled(false);
        m_pUi->m_pNextBtn->setEnabled(false);
        return;
    }
    const std::vector<unsigned int> numbers = Numbers(rows);
    // With rows 3, 5 and 9, alarm 5 enables both buttons, 3 just the next one and 9 just the
    // previous one.
    m_pUi->m_pPreBtn->setEnabled(numbers.front() < m_uCurrentAlarm);
    m_pUi->m_pNextBtn->setEnabled(numbers.back() > m_uCurrentAlarm);

    // Marks "no channel": it stays when no row carries the current number, and a whole device's -1
    // reads as the same value. Either way the method returns below with the video and texts
    // unchanged.
    unsigned int channel = unsigned(-1);
    QString detail;
    QString content;
    for (const QModelIndex& row : rows) {
        if (row.data(CAlarmModel::NumberRole).toUInt() != m_uCurrentAlarm)
            continue;
        channel = row.data(CAlarmModel::ChannelRole).toUInt();
        detail = row.data(CAlarmModel::DetailRole).toString();
        content = row.data(CAlarmModel::ContentRole).toString();
        break;
    }
    if (channel == unsigned(-1))
        return;
    bool found = false;
    std::vector<CHandle<Zelvio::CGroup>> groups;
    Zelvio::CSingleton<Zelvio::CGroupMgr>::Instance()->GetAllGroups(groups);
    // The inner break ends the search in one group, not in the others, so a camera that belongs to
    // two groups is handed to SetStream twice; the second call returns early if that stream is
    // already playing.
    for (const CHandle<Zelvio::CGroup>& group : groups) {
        std::vector<CHandle<CStream>> streams;
        try {
            group->GetAllStreams(streams);
        } catch (const Zelvio::CHandleException&) {
            continue;
        }
        for (const CHandle<CStream>& stream : streams) {
            bool same = false;
            // A handle that throws leaves same false, so one bad stream doesn't end the search
            // through the rest.
            try {
                same = !stream.Empty() && stream->GetStreamData().ChannelLSH == channel;
            } catch (const Zelvio::CHandleException&) {
            }
            if (!same)
                continue;
            found = true;
            SetStream(stream);
            m_pUi->m_pInfoLable->setText(detail);
            m_pUi->m_pInfoLable->setToolTip(detail);
            m_pUi->m_pTypeLable->setText(content);
            break;
        }
    }
    if (!found)
        ShowWithoutCamera(detail, content);
}

void CAlarmPreview::ShowWithoutCamera(const QString& detail, const QString& content)
{
    // The camera left every group: the video shown is another alarm's.
    CHandle<CStream> shown = m_pPreview->GetStream();
    if (m_pPreview->IsPreviewing()) {
        if (!shown.Empty())
            g_WriteUserLog(Zelvio::tagOperationLog::StopPreview, shown);
        m_pPreview->StopPreview();
    }
    // Let go of it, so that closing logs no second stop.
    if (!shown.Empty())
        m_pPreview->SetParem(CHandle<CStream>());
    m_pUi->m_pPreviewFrame->ClearPicture();
    m_pUi->m_pInfoLable->setText(detail);
    m_pUi->m_pInfoLable->setToolTip(detail);
    m_pUi->m_pTypeLable->setText(content);
}

void CAlarmPreview::OnNextBtnClicked()
{
    const std::vector<unsigned int> numbers = Numbers(m_pAlarmModel ? m_pAlarmModel->GetValidPreviewIndexs()
                                                                    : QModelIndexList());
    unsigned int remembered = unsigned(-1);
    // Walks from the newest number down and keeps the last one passed, which is the next newer
    // alarm. With 3, 5 and 9 and alarm 5 current, it remembers 9, meets 5 and stops, so 9 becomes
    // current.
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
        if (*it == m_uCurrentAlarm)
            break;
        remembered = *it;
    }
    m_uCurrentAlarm = remembered;
    OnUpdateState();
}

void CAlarmPreview::OnPreBtnClicked()
{
    const std::vector<unsigned int> numbers = Numbers(m_pAlarmModel ? m_pAlarmModel->GetValidPreviewIndexs()
                                                                    : QModelIndexList());
    unsigned int remembered = unsigned(-1);
    // The mirror of OnNextBtnClicked, from the oldest number up: with 3, 5 and 9 and alarm 5
    // current, it remembers 3 and stops at 5.
    for (unsigned int number : numbers) {
        if (number == m_uCurrentAlarm)
            break;
        remembered = number;
    }
    m_uCurrentAlarm = remembered;
    OnUpdateState();
}

void CAlarmPreview::SetStream(const CHandle<CStream>& stream)
{
    if (stream.Empty())
        return;
    // OnUpdateState runs on every model update, so without this check the same video would be
    // stopped and started again each time.
    if (m_pPreview->IsPreviewing() && m_pPreview->GetStream() == stream)
        return;
    // Asked before anything of the current preview is touched, so a refusal leaves the running
    // video in place.
    if (!g_VerifyPrivilege(Zelvio::tagPermissionData::Preview, stream, this, qZelvio::NoPrivilegeShowAtRightBottom))
        return;
    // The stop is logged while GetStream still gives the old camera; SetParem below replaces it.
    if (m_pPreview->IsPreviewing()) {
        CHandle<CStream> shown = m_pPreview->GetStream();
        g_WriteUserLog(Zelvio::tagOperationLog::StopPreview, shown);
    }
    m_pPreview->SetParem(stream);
    m_pUi->m_pPreviewFrame->ClearPicture();
    if (m_pPreview->StartPreviewEx(m_hWnd)) {
        CHandle<CStream> shown = stream;
        g_WriteUserLog(Zelvio::tagOperationLog::StartPreview, shown);
    }
}

void CAlarmPreview::closeEvent(QCloseEvent* event)
{
    // The log entry depends on a stream being set, not on the preview running, which is why
    // ShowWithoutCamera puts in an empty handle after logging its own stop.
    CHandle<CStream> shown = m_pPreview->GetStream();
    if (!shown.Empty())
        g_WriteUserLog(Zelvio::tagOperationLog::StopPreview, shown);
    if (m_pPreview->IsPreviewing())
        m_pPreview->StopPreview();
    CBaseDialog::closeEvent(event);
}
