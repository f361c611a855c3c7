/*
 * Runs a panel with one table view that switches between an alarm list and an event list, each
 * behind its own sort and filter proxy. Two states steer it: m_bAlarmList tells which list the
 * view shows, and m_iTabState is 0 while docked and 1 while maximised, where the fixed heights and
 * auto-hide do not apply. New rows reach the header label through the proxies, whichever list is
 * on view. A typed comment goes from the edited row to its twin row, the backup and the alarm log.
 * Indexes that come from the view are proxy indexes and must be mapped before they address a
 * source row.
 */
#include "CAlarmEvent.h"

#include "ui_CAlarmEvent.h"

#include "CAlarmData.h"
#include "CAlarmDataBackup.h"
#include "CAlarmModel.h"
#include "CAlarmPreview.h"
#include "CEventModel.h"

#include "BusinessRelated/SendEmail.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CWarningDlg.h"
#include "Frame/CViewStoregeManager.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"

#include "Alarm/Core/CAlarmMgr.h"
#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"
#include "InfoMgr/SystemCfgMgr/CSystemCfgMgr.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Public/CSingleton.h"

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTimer>

namespace {

const char* const kShownList = "QToolButton{color: white; border: none; background-color: rgb(118,118,118);}";
const char* const kOtherList = "QToolButton{color: white; border: none; background-color: rgb(79,79,79);}";
// Coming back within this second keeps the list open, because enterEvent stops the timer that
// leaveEvent started.
constexpr int kHideDelayMs = 1000;

// BorderImage("AlarmEvent/hide.png", "AlarmEvent/HideOn.png") gives the normal rule the path
// :/images/AlarmEvent/hide.png and the hover rule the other one.
QString BorderImage(const char* image, const char* hover)
{
    return QStringLiteral("CPushButton{border-image: url(:/images/%1);}CPushButton:hover{border-image: url(:/images/%2);}")
        .arg(QLatin1String(image), QLatin1String(hover));
}

// The e-mail settings as shipped: nothing set up yet.
bool IsEmailUntouched()
{
    Zelvio::CEmailCfg* config = Zelvio::CSingleton<Zelvio::CSystemCfgMgr>::Instance()->GetEmailCfg();
    // Without a configuration the answer is also yes, so SendAlarmEmail offers the set-up instead
    // of mailing.
    if (!config)
        return true;
    const Zelvio::tagEmailData& data = config->GetEmailData();
    // Texts are judged by their first character. One changed field is enough: port 465 with all
    // texts blank already counts as set up.
    return data.SMTPAddr[0] == 0 && data.SMTPUserName[0] == 0 && data.SMTPPwd[0] == 0 && data.EmailFrom[0] == 0
        && data.EmailTo[0] == 0 && data.SMTPPort == 25 && !data.IsSSL;
}

CViewStoregeManager* Registry()
{
    return Zelvio::CSingleton<CViewStoregeManager>::Instance();
}

}  // namespace

CAlarmEvent::CAlarmEvent(QWidget* parent) : CBaseFrame(parent), m_pUi(std::make_unique<Ui::CAlarmEventClass>())
{
    setObjectName(QStringLiteral("CAlarmEvent"));
    m_pUi->setupUi(this);
    m_pHideTimer = new QTimer(this);
    SetupTables();
    HideAlarmEventList();
    // RestoreComment, connected in SetupTables, uses this pointer unchecked. That holds because
    // the model passes the alarm centre's calls on through queued calls, so no row goes in before
    // the constructor returns.
    m_pBackup = std::make_unique<CAlarmDataBackup>();

    connect(m_pUi->m_pClearAlarmBtn, &QToolButton::clicked, this, &CAlarmEvent::OnClear);
    connect(m_pUi->m_pVoiceBtn, &QToolButton::clicked, this, &CAlarmEvent::OnVoiceBtnClicked);
    connect(m_pUi->m_pAlarmAutoPreviewBtn, &QToolButton::clicked, this, &CAlarmEvent::OnAutoPreviewBtnClicked);
    connect(m_pUi->m_pBtnAlarm, &QToolButton::clicked, this, &CAlarmEvent::OnAlarmbtnClicked);
    connect(m_pUi->m_pBtnEvents, &QToolButton::clicked, this, &CAlarmEvent::OnEventBtnClicked);
    for (QCheckBox* box : {m_pUi->pMotionChBox, m_pUi->pVideoChBox, m_pUi->pInputChBox, m_pUi->pDeviceChBox})
        connect(box, &QCheckBox::stateChanged, this, &CAlarmEvent::OnStateChanged);
    connect(m_pUi->pAlarmView, &CTableView::ClickedBtn, this, &CAlarmEvent::OnClickAction);
    connect(m_pUi->pAlarmView, &CTableView::SignalEditingFinished, this, &CAlarmEvent::OnEditingFinished);
    connect(m_pUi->m_pLockBtn, &QPushButton::clicked, this, &CAlarmEvent::OnLock);
    connect(m_pHideTimer, &QTimer::timeout, this, &CAlarmEvent::OnAutoHide);
    connect(m_pUi->pAlarmView->header(), &QHeaderView::sectionClicked, this, &CAlarmEvent::OnSortTable);

    // This has to follow the connects: each box that turns checked runs OnStateChanged, which
    // builds the first filter pattern.
    for (QCheckBox* box : {m_pUi->pMotionChBox, m_pUi->pVideoChBox, m_pUi->pInputChBox, m_pUi->pDeviceChBox})
        box->setChecked(true);
}

// Defined here because the header only forward-declares the classes held by the two unique_ptr
// members, and deleting them needs the full types.
CAlarmEvent::~CAlarmEvent() = default;

void CAlarmEvent::SetupTables()
{
    CTableView* view = m_pUi->pAlarmView;
    view->SetOpenMouseState(true);
    view->setSortingEnabled(true);
    view->setAutoScroll(false);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->header()->setStretchLastSection(true);
    // Both lists' columns widen to the cells' own fonts and texts: a number,
    // a time, an alarm text longer than any before.
    view->SetColumnsFollowRows(true);
    // Every row of both lists is one line. Otherwise each repaint during a
    // burst laid out the texts of every shown row again to learn its height.
    view->setUniformRowHeights(true);

    m_pAlarmModel = new CAlarmModel(this);
    m_pAlarmProxy = new QSortFilterProxyModel(this);
    m_pAlarmProxy->setSourceModel(m_pAlarmModel);
    m_pAlarmProxy->setFilterKeyColumn(CAlarmModel::ColContent);
    // The pattern is matched against keys such as Filter003 that the model stores beside the
    // content text, so neither the wording nor the language of an alarm affects the filter.
    m_pAlarmProxy->setFilterRole(CAlarmModel::FilterKeyRole);
    // The ID cell's display value is a string, by which "10" would sort before "9". The sort key
    // is the integer number + 1000, so 1009 comes before 1010.
    m_pAlarmProxy->setSortRole(CAlarmModel::SortKeyRole);

    m_pEventModel = CModelManager::Instance()->GetModel(CModelManager::Event);
    m_pEventProxy = new QSortFilterProxyModel(this);
    m_pEventProxy->setSourceModel(m_pEventModel);

    view->installEventFilter(this);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &CAlarmEvent::RightMouseResponse);
    SetListStyle(true);
    // Sorts the proxy that SetListStyle(true) has just put into the view, with the highest alarm
    // number on top.
    view->sortByColumn(CAlarmModel::ColId, Qt::DescendingOrder);

    connect(m_pAlarmModel, &CAlarmModel::SignalOutoPreview, this, &CAlarmEvent::OnAutoPreview);
    // This handler gets source rows, the next two get proxy rows. An alarm that the filter hides
    // on arrival therefore gets its comment back but does not reach the label.
    connect(m_pAlarmModel, &QAbstractItemModel::rowsInserted, this, &CAlarmEvent::RestoreComment);
    connect(m_pAlarmProxy, &QAbstractItemModel::rowsInserted, this, &CAlarmEvent::OnAlarmRowInserted);
    connect(m_pEventProxy, &QAbstractItemModel::rowsInserted, this, &CAlarmEvent::OnEventRowInserted);
    connect(view, &QAbstractItemView::doubleClicked, this, &CAlarmEvent::OnDoubleClicked);

    m_pUi->m_pAlarmAutoPreviewBtn->setToolTip(tr("Open AutoPreview"));
    m_pUi->m_pClearAlarmBtn->setToolTip(tr("Clear Info"));
    m_pUi->m_pVoiceBtn->setToolTip(tr("Open Sound"));
    m_pUi->m_pLockBtn->setToolTip(tr("Auto Hide"));
    m_pUi->btnMaxsize->setToolTip(tr("Maximize"));
    m_pUi->btnShowHideContent->setToolTip(tr("Show"));
}

void CAlarmEvent::SetListStyle(bool alarmList)
{
    m_bAlarmList = alarmList;
    m_pUi->m_pBtnAlarm->setStyleSheet(QLatin1String(alarmList ? kShownList : kOtherList));
    m_pUi->m_pBtnEvents->setStyleSheet(QLatin1String(alarmList ? kOtherList : kShownList));
    CTableView* view = m_pUi->pAlarmView;
    // Fetched before setModel, which gives the view a new selection model and leaves the old one
    // undeleted.
    QItemSelectionModel* old = view->selectionModel();
    view->setModel(alarmList ? m_pAlarmProxy : m_pEventProxy);
    // If the view kept its selection model, it must not be deleted. Otherwise the old one, a child
    // of the view, would pile up with every switch.
    if (old && old != view->selectionModel() && old->parent() == view)
        old->deleteLater();
    // Measured in the fonts the list shows in: a list that is not showing
    // (the start's, behind the closed strip) is measured when it first shows.
    m_bWidthsPending = true;
    if (view->isVisible())
        FitColumns();
    // The connection belongs to the selection model, so it has to be made again after a switch.
    // The unique flag prevents a second one if the model stayed the same.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CAlarmEvent::OnSelectionChanged,
            Qt::UniqueConnection);
}

void CAlarmEvent::FitColumns()
{
    // Each switch of lists is measured once. Closing and reopening the same list leaves the widths
    // as the operator dragged them.
    if (!m_bWidthsPending)
        return;
    m_bWidthsPending = false;
    // The widths are the least room; the client's fonts may need more for a
    // header, a number up to the row limit or a time, and the last column
    // takes what is left.
    const QString time = QStringLiteral("0000-00-00 00:00:00");
    if (m_bAlarmList)
        m_pUi->pAlarmView->SetColumnWidths({30, 140, 60, 200, 200, 60, 60, 100}, {QStringLiteral("0000"), time});
    else
        m_pUi->pAlarmView->SetColumnWidths({120}, {time});
}

bool CAlarmEvent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pUi->pAlarmView && event->type() == QEvent::Show)
        FitColumns();
    return CBaseFrame::eventFilter(watched, event);
}

void CAlarmEvent::ShowAlarmEventList()
{
    // Set before Raise is emitted, so that a slot asking IsRaise() gets the new state.
    m_bRaise = true;
    setFixedHeight(kRaisedHeight);
    m_pUi->pAlarmView->setVisible(true);
    m_pUi->pFrameDown->setVisible(true);
    m_pUi->btnShowHideContent->setStyleSheet(BorderImage("AlarmEvent/hide.png", "AlarmEvent/HideOn.png"));
    m_pUi->btnShowHideContent->setToolTip(tr("Hide"));
    emit Raise(true);
}

void CAlarmEvent::HideAlarmEventList()
{
    m_bRaise = false;
    m_pUi->pAlarmView->setVisible(false);
    m_pUi->pFrameDown->setVisible(false);
    m_pUi->btnShowHideContent->setStyleSheet(BorderImage("AlarmEvent/show.png", "AlarmEvent/ShowOn.png"));
    m_pUi->btnShowHideContent->setToolTip(tr("Show"));
    // Docked again, only the header bar stands in the main window's strip.
    if (m_iTabState == 0)
        setFixedHeight(kStripHeight);
    // Sent even if the area was already closed, as in the constructor, so receivers must cope with
    // a repeat.
    emit Raise(false);
}

void CAlarmEvent::SetRaise(bool bRaise)
{
    if (bRaise)
        ShowAlarmEventList();
    else
        HideAlarmEventList();
}

// No connect call names this slot: setupUi binds it by its name, on_<object>_clicked, as it does
// on_btnMaxsize_clicked. Renaming the slot or the button breaks the link without a build error.
void CAlarmEvent::on_btnShowHideContent_clicked()
{
    show();
    m_pUi->btnMaxsize->setVisible(true);
    m_pUi->btnShowHideContent->setVisible(true);
    SetRaise(!m_bRaise);
}

void CAlarmEvent::OnVoiceBtnClicked()
{
    const bool on = !m_pAlarmModel->IsVoiceOpened();
    m_pAlarmModel->SetOpenVoice(on);
    m_pUi->m_pVoiceBtn->setIcon(QIcon(on ? QStringLiteral(":/images/public/Volume/OpenSound.png")
                                         : QStringLiteral(":/images/public/Volume/CloseSound.png")));
    // The icon shows the present state, while the tooltip names what the next click will do.
    m_pUi->m_pVoiceBtn->setToolTip(on ? tr("Close Sound") : tr("Open Sound"));
}

void CAlarmEvent::OnAutoPreviewBtnClicked()
{
    const bool on = !m_pAlarmModel->IsAutoPreview();
    m_pAlarmModel->SetAutoPreview(on);
    m_pUi->m_pAlarmAutoPreviewBtn->setIcon(QIcon(on ? QStringLiteral(":/images/AlarmEvent/AlarmPreview.png")
                                                    : QStringLiteral(":/images/AlarmEvent/Alarm.png")));
    m_pUi->m_pAlarmAutoPreviewBtn->setToolTip(on ? tr("Close AutoPreview") : tr("Open AutoPreview"));
}

void CAlarmEvent::on_btnMaxsize_clicked()
{
    m_bRaise = false;
    Maximise();
    // Asks for a tab to hold the panel, by its page type. OnMaxsizeState enters the same state
    // without this request.
    emit ShowAlarmToTab(GetType());
    emit ShowMaxSize();
}

void CAlarmEvent::OnMaxsizeState()
{
    Maximise();
    emit ShowMaxSize();
}

void CAlarmEvent::Maximise()
{
    m_pUi->btnMaxsize->setVisible(false);
    m_pUi->btnShowHideContent->setVisible(false);
    m_pUi->pAlarmView->setVisible(true);
    m_pUi->pFrameDown->setVisible(true);
    // setFixedHeight pinned both the minimum and the maximum, so both must be released or the page
    // would stay 30 or 215 pixels high in its tab.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    m_pUi->m_pLockBtn->setVisible(false);
    m_bAutoHide = false;
    // A countdown begun while docked must not run on into the tab.
    m_pHideTimer->stop();
    m_iTabState = 1;
}

void CAlarmEvent::OnCloseTab()
{
    m_bRaise = true;
    // Must be 0 before HideAlarmEventList runs, since that sets the strip height only when docked.
    m_iTabState = 0;
    show();
    m_pUi->btnMaxsize->setVisible(true);
    m_pUi->btnShowHideContent->setVisible(true);
    m_pUi->m_pLockBtn->setVisible(true);
    HideAlarmEventList();
    // Matches m_bAutoHide, which Maximise switched off: the panel comes back from a tab without
    // auto-hide.
    m_pUi->m_pLockBtn->setStyleSheet(BorderImage("AlarmEvent/ding.png", "AlarmEvent/ding_hover.png"));
    m_pUi->m_pLockBtn->setToolTip(tr("Auto Hide"));
}

void CAlarmEvent::OnLock()
{
    if (m_iTabState == 1) {
        m_bAutoHide = false;
        return;
    }
    // Switching auto-hide on does not close the list by itself; the countdown starts when the
    // pointer next leaves the panel.
    m_bAutoHide = !m_bAutoHide;
    if (m_bAutoHide) {
        m_pUi->m_pLockBtn->setStyleSheet(
            BorderImage("AlarmEvent/ding_release.png", "AlarmEvent/ding_release_hover.png"));
        m_pUi->m_pLockBtn->setToolTip(tr("Lock"));
    } else {
        m_pUi->m_pLockBtn->setStyleSheet(BorderImage("AlarmEvent/ding.png", "AlarmEvent/ding_hover.png"));
        m_pUi->m_pLockBtn->setToolTip(tr("Auto Hide"));
    }
}

void CAlarmEvent::enterEvent(QEnterEvent* event)
{
    if (m_iTabState == 0 && m_bAutoHide) {
        m_pHideTimer->stop();
        // With auto-hide on, pointing at the closed strip is enough to open the list.
        if (!m_bRaise)
            ShowAlarmEventList();
    }
    CBaseFrame::enterEvent(event);
}

void CAlarmEvent::leaveEvent(QEvent* event)
{
    if (m_iTabState == 0 && m_bAutoHide && m_bRaise)
        m_pHideTimer->start(kHideDelayMs);
    CBaseFrame::leaveEvent(event);
}

void CAlarmEvent::OnAutoHide()
{
    if (m_iTabState != 0)
        return;
    // The timer is not single-shot. Left running, it would close the list and emit Raise(false)
    // again every second.
    m_pHideTimer->stop();
    HideAlarmEventList();
}

void CAlarmEvent::OnAlarmbtnClicked()
{
    // Skipped when this list is already shown, because setting the model again would also ask for
    // the columns to be measured anew.
    if (!m_bAlarmList)
        SetListStyle(true);
    // In a tab the list is already visible, and ShowAlarmEventList would pin the page to the
    // docked height.
    if (m_iTabState != 1)
        ShowAlarmEventList();
}

void CAlarmEvent::OnEventBtnClicked()
{
    if (m_bAlarmList)
        SetListStyle(false);
    if (m_iTabState != 1)
        ShowAlarmEventList();
}

void CAlarmEvent::OnStateChanged(int)
{
    // Alternatives of the fixed filter keys only; the first matches no row.
    QString pattern = QStringLiteral("Filter All Alarm.");
    // With only this box ticked the pattern is "Filter All Alarm.|Filter003", which lets through
    // alarm type 3, as the model pads the type to three digits. With no box ticked the first
    // alternative stands alone and hides all rows, where an empty pattern would show them all.
    if (m_pUi->pMotionChBox->isChecked())
        pattern += QStringLiteral("|Filter003");
    if (m_pUi->pVideoChBox->isChecked())
        pattern += QStringLiteral("|Filter002|Filter006|Filter009");
    if (m_pUi->pInputChBox->isChecked())
        pattern += QStringLiteral("|Filter000");
    if (m_pUi->pDeviceChBox->isChecked())
        pattern += QStringLiteral("|Filter001|Filter004|Filter005|Filter007|Filter008|Filter010|Filter012|Filter013");
    m_typeFilter.setPattern(pattern);
    m_pAlarmProxy->setFilterRegularExpression(m_typeFilter);
}

void CAlarmEvent::OnSortTable(int column)
{
    if (!m_bAlarmList)
        return;
    // Only the ID cells carry a sort key, so the other columns are ordered by their shown text.
    m_pAlarmProxy->setSortRole(column == CAlarmModel::ColId ? int(CAlarmModel::SortKeyRole) : int(Qt::DisplayRole));
}

void CAlarmEvent::RestoreComment(const QModelIndex& parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const QModelIndex preview = m_pAlarmModel->index(row, CAlarmModel::ColPreview, parent);
        // Only finished rows take a stored comment. It was put there by OnEditingFinished when the
        // raised row was commented before its finish was listed.
        if (preview.data(CAlarmModel::RaisedRole).toBool())
            continue;
        const CAlarmData key = CAlarmData::FromRow(preview, m_pAlarmModel->index(row, CAlarmModel::ColDetail, parent));
        const QString comment = m_pBackup->FindAlarmComment(key);
        // With nothing stored, the row keeps the comment the model may already have copied from
        // its raised twin.
        if (!comment.isEmpty())
            m_pAlarmModel->setData(m_pAlarmModel->index(row, CAlarmModel::ColNotation, parent), comment);
    }
}

// Of several rows inserted together only the first gives its text to the label; with the ID column
// descending, that is the highest number of the range.
void CAlarmEvent::OnAlarmRowInserted(const QModelIndex& parent, int first, int)
{
    // The proxy reports the new row where it sorted it.
    m_strLastAlarm = m_pAlarmProxy->index(first, CAlarmModel::ColContent, parent).data().toString();
    m_pUi->m_pInformationLabel->setText(m_strLastAlarm);
    m_pUi->m_pInformationLabel->setToolTip(m_strLastAlarm);
}

void CAlarmEvent::OnEventRowInserted(const QModelIndex& parent, int first, int)
{
    // The label is shared with the alarms, so it shows whichever came last, even while the other
    // list is on view.
    m_strLastEvent = m_pEventProxy->index(first, 1, parent).data().toString();
    m_pUi->m_pInformationLabel->setText(m_strLastEvent);
    m_pUi->m_pInformationLabel->setToolTip(m_strLastEvent);
}

void CAlarmEvent::OnSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(m_pUi->pAlarmView->model());
    // The source is gone once the shared event model has been destroyed.
    if (!proxy || !proxy->sourceModel())
        return;
    QAbstractItemModel* source = proxy->sourceModel();
    // A selected row arrives as one index per cell. For an alarm row selected across its eight
    // columns that makes 64 setData calls, but the model ignores an unchanged value, so only the
    // first eight repaint anything.
    for (const QModelIndex& cell : selected.indexes()) {
        const QModelIndex row = proxy->mapToSource(cell);
        if (!row.isValid())
            continue;
        // New alarm rows are red; black marks the ones that have been selected.
        for (int column = 0; column < source->columnCount(); ++column)
            source->setData(source->index(row.row(), column), QColor(0, 0, 0), Qt::ForegroundRole);
    }
}

CAlarmPreview* CAlarmEvent::FindPreview() const
{
    // Looked up each time instead of kept in a member, so a preview that has been deleted cannot
    // leave a stale pointer behind.
    return findChild<CAlarmPreview*>(QString(), Qt::FindDirectChildrenOnly);
}

void CAlarmEvent::OpenPreview(unsigned int alarm)
{
    CAlarmPreview* preview = FindPreview();
    // An open preview is switched to the new alarm, which keeps the panel at one preview. A new
    // one is made a child of the panel, or FindPreview would miss it.
    if (preview)
        preview->SetAlarmId(alarm);
    else
        preview = new CAlarmPreview(alarm, m_pAlarmModel, this);
    preview->show();
}

void CAlarmEvent::OnClickAction(const QModelIndex& index)
{
    // The column numbers below have their meaning in the alarm list only.
    if (!m_bAlarmList || !index.isValid())
        return;
    if (index.column() == CAlarmModel::ColPreview) {
        OpenPreview(index.data(CAlarmModel::NumberRole).toUInt());
    } else if (index.column() == CAlarmModel::ColEmail) {
        SendAlarmEmail(index.row());
    }
}

void CAlarmEvent::SendAlarmEmail(int row)
{
    // The privilege is tested first, so a user without it is not led on to the e-mail settings.
    if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::SendEmail,
                                                            Zelvio::CUser::s_uNoneParam)) {
        if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
            presenter->ShowInfoAtRightBottomANDAddEvent(tr("No email privilege."), this, false);
        return;
    }
    if (IsEmailUntouched()) {
        // Nothing is sent on this path, whatever the answer: the operator has to click the e-mail
        // cell again afterwards.
        if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Do you want to configure email?"), this)
            == QDialog::Accepted)
            Registry()->ShowSystemOptionWidget(3);
        return;
    }
    // The row's cell texts and nothing else.
    QString body;
    // The row is counted in the view's order. The same number in the source model could be another
    // alarm once the list is sorted or filtered.
    QAbstractItemModel* rows = m_pUi->pAlarmView->model();
    for (int column = 0; column < rows->columnCount(); ++column)
        body += rows->index(row, column).data().toString() + QStringLiteral("  ");
    SendEmail(tr("Alarm"), body, QStringList(), this);
}

void CAlarmEvent::OnEditingFinished(const QModelIndex& index)
{
    if (!m_bAlarmList)
        return;
    // The edit comes with a proxy index, while the search below walks all source rows, including
    // those the filter hides.
    const QModelIndex edited = m_pAlarmProxy->mapToSource(index);
    if (!edited.isValid() || edited.column() != CAlarmModel::ColNotation)
        return;
    const int editedRow = edited.row();
    const QString comment = edited.data().toString();
    const QString number = m_pAlarmModel->index(editedRow, CAlarmModel::ColId).data().toString();

    bool otherFound = false;
    for (int row = 0; row < m_pAlarmModel->rowCount(); ++row) {
        // A finished alarm takes over the number of its raised row. If both show 12, a comment
        // typed on either one is copied to the other.
        if (row == editedRow || m_pAlarmModel->index(row, CAlarmModel::ColId).data().toString() != number)
            continue;
        m_pAlarmModel->setData(m_pAlarmModel->index(row, CAlarmModel::ColNotation), comment);
        otherFound = true;
        break;
    }
    const QModelIndex preview = m_pAlarmModel->index(editedRow, CAlarmModel::ColPreview);
    const CAlarmData key = CAlarmData::FromRow(preview, m_pAlarmModel->index(editedRow, CAlarmModel::ColDetail));
    const bool raised = preview.data(CAlarmModel::RaisedRole).toBool();
    // A raised row without its finish stores the comment for RestoreComment to hand over later. If
    // the finish is listed it has just received the text, so nothing is stored. Editing the
    // finished row drops the stored comment, which is no longer needed.
    if (raised && !otherFound)
        m_pBackup->BackupAlarmData(key, comment);
    else if (!raised)
        m_pBackup->RemoveBackup(key);

    Zelvio::tagUserData user;
    // Preset, so the log entry carries "none" if the lookup leaves the field untouched.
    user.LSH = unsigned(-1);
    Zelvio::CUserMgr::Instance()->GetCurrentUserData(user);
    const unsigned int none = unsigned(-1);
    const bool device = key.m_iSource == Zelvio::CAlarmInfo::SOURCE_DEVICE;
    const bool nvr = key.m_iSource == Zelvio::CAlarmInfo::SOURCE_NVR;
    // The owner goes into the device or the NVR argument depending on the alarm's source, and the
    // other is given as none; for any other source both are none.
    Zelvio::CLocalLogMgr::Instance()->SetAlarmLogComment(
        qZelvio::ConvertFromUnicodeQString(comment), device ? key.m_uOwner : none, key.m_uChannel,
        nvr ? key.m_uOwner : none, none, key.m_lTime, Zelvio::tagALarmLog::LogTypeEnum(key.m_iType),
        qZelvio::ConvertFromUnicodeQString(key.m_strDetail), user.LSH);
}

void CAlarmEvent::OnAutoPreview()
{
    // A new alarm does not replace an open preview; only a click on a preview cell does that.
    if (FindPreview())
        return;
    const QModelIndexList rows = m_pAlarmModel->GetValidPreviewIndexs();
    if (rows.isEmpty())
        return;
    // The indexes come sorted by number, so this opens the lowest-numbered listed alarm that can
    // be previewed.
    OpenPreview(rows.first().data(CAlarmModel::NumberRole).toUInt());
}

void CAlarmEvent::OnUpdate()
{
    if (CAlarmPreview* preview = FindPreview())
        preview->close();
}

void CAlarmEvent::OnClear()
{
    if (m_bAlarmList) {
        // Counts the source model, so alarms hidden by the filter are cleared as well, and a list
        // that only looks empty still asks.
        if (m_pAlarmModel->rowCount() == 0)
            return;
        if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Are you sure you want to clear alarm information?"),
                                          this)
            != QDialog::Accepted)
            return;
        // The preview works on this model and an alarm number in it, so it is closed before the
        // rows go. ClearAlarm also starts the numbering again from 1.
        OnUpdate();
        m_pAlarmModel->ClearAlarm();
        Zelvio::CAlarmMgr::Instance()->ClearAlarms();
    } else {
        // The event model belongs to the registry and may already be gone, in which case there is
        // nothing to clear.
        if (!m_pEventModel || m_pEventModel->rowCount() == 0)
            return;
        if (CWarningDlg::CheckMessageInfo(tr("Information"), tr("Are you sure you want to clear event information?"),
                                          this)
            != QDialog::Accepted)
            return;
        m_pEventModel->removeRows(0, m_pEventModel->rowCount());
    }
    // Reached only after a clear; a refused question or an empty list leaves the label as it was.
    m_pUi->m_pInformationLabel->clear();
    m_pUi->m_pInformationLabel->setToolTip(QString());
}

void CAlarmEvent::RightMouseResponse(const QPoint&)
{
    QMenu menu(this);
    QAction* clear = menu.addAction(tr("Clear"));
    connect(clear, &QAction::triggered, this, &CAlarmEvent::OnClear);
    // Blocks until the menu closes, so the menu can live on the stack and OnClear runs before it
    // is destroyed.
    menu.exec(QCursor::pos());
}

void CAlarmEvent::OnDoubleClicked(const QModelIndex& index)
{
    // The alarm list has no double-click action here; among the events, only rows flagged with the
    // device role open a page.
    if (m_bAlarmList || !index.isValid())
        return;
    if (index.data(CEventModel::kDeviceRole).toBool())
        Registry()->ShowView(qZelvio::struFrameTypeData::DeviceManagement);
}
