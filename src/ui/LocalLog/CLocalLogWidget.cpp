#include "CLocalLogWidget.h"

#include "CLogSearchData.h"
#include "CLogSubTypeModel.h"
#include "CLogTypeModel.h"
#include "CLogWriteThread.h"
#include "LocalLogColumns.h"
#include "LogActionOpener.h"

#include "BusinessRelated/UserPrivilege.h"
#include "CBusinessInterfaceMgr.h"
#include "Dialog/CLogBackup.h"
#include "Dialog/CProgress.h"
#include "Dialog/ChaseDialog.h"
#include "Event/LocalLogEvent.h"
#include "Event/PostEvent.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/CModelManager.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "Public/Table/CTreeViewItem.h"
#include "Public/Table/GroupComboModel.h"
#include "Public/Table/StreamComboModel.h"
#include "Widget/CPushButton.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QScrollBar>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kUserKeyRole = Qt::UserRole + 1;
constexpr int kUserNameColumn = 1;

int UserRoleOf(const CComboBox* box)
{
    return box->currentData(Qt::UserRole).toInt();
}

}  // namespace

CLocalLogWidget::CLocalLogWidget(QWidget* parent) : CLocalLogWidget(parent, FormLater())
{
    EnsureForm();
}

CLocalLogWidget::CLocalLogWidget(QWidget* parent, FormLater later) : CBaseFrame(parent, later) {}

void CLocalLogWidget::MakeForm()
{
    BuildForm();
    InitFrame();
}

CLocalLogWidget::~CLocalLogWidget()
{
    m_searchThread.stop();
    m_searchThread.wait();
}

void CLocalLogWidget::BuildForm()
{
    setObjectName(QStringLiteral("CLocalLogWidgetClass"));
    setWindowTitle(QStringLiteral("CLocalLogWidget"));
    resize(1047, 728);
    setStyleSheet(QStringLiteral("QWidget#CLocalLogWidgetClass{background-color: rgb(204, 204, 204);}\n"
                                 "QGroupBox{background-color: rgb(222, 222, 222);}"));
    auto* outer = new QGridLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setVerticalSpacing(8);
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("groupBox"));
    auto* boxGrid = new QGridLayout(box);
    boxGrid->setSpacing(6);
    boxGrid->setContentsMargins(11, 11, 11, 11);
    boxGrid->setVerticalSpacing(8);
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    grid->setVerticalSpacing(4);
    boxGrid->addLayout(grid, 0, 0);
    boxGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);

    auto field = [&](int row, int column, const char* labelName, const QString& text, QWidget* widget,
                     const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        widget->setFixedWidth(160);
        auto* label = new QLabel(text, box);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setFixedWidth(110);
        label->setBuddy(widget);
        auto* pair = new QHBoxLayout;
        pair->addWidget(label);
        pair->addWidget(widget);
        grid->addLayout(pair, row, column);
    };
    m_pLogTypeCbox = new CComboBox(box);
    m_pUserCbox = new CComboBox(box);
    m_pStartTime = new CDateTimeEdit(box);
    m_pMinorTypeCbox = new CComboBox(box);
    m_pGroupCbox = new CComboBox(box);
    m_pEndTime = new CDateTimeEdit(box);
    m_pStreamCBox = new CComboBox(box);
    field(0, 0, "label_6", tr("Log Type:"), m_pLogTypeCbox, "pLogTypeCbox");
    field(0, 2, "label_5", tr("User:"), m_pUserCbox, "pUserCbox");
    field(0, 4, "label_3", tr("Start Time:"), m_pStartTime, "pStartTime");
    field(1, 0, "label", tr("Sub Type:"), m_pMinorTypeCbox, "pMinorTypeCbox");
    field(1, 2, "pGroupLabel", tr("Group:"), m_pGroupCbox, "pGroupCbox");
    field(1, 4, "label_4", tr("Stop Time:"), m_pEndTime, "pEndTime");
    field(2, 2, "pStreamLabel", tr("Camera:"), m_pStreamCBox, "pStreamCBox");
    for (CDateTimeEdit* edit : {m_pStartTime, m_pEndTime}) {
        edit->setCalendarPopup(true);
        edit->setMinimumHeight(24);
    }
    m_pMinorTypeCbox->setMaxVisibleItems(18);
    m_pMinorTypeCbox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The gaps between the field columns give way in a window 1024 pixels
    // wide, which the fields and buttons fill otherwise.
    for (const auto& [row, column] : {std::pair(0, 1), std::pair(0, 3), std::pair(2, 5)})
        grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Maximum, QSizePolicy::Minimum), row, column);

    m_pSearchBtn = new CPushButton(box);
    m_pSearchBtn->setObjectName(QStringLiteral("pSearchBtn"));
    m_pSearchBtn->setText(tr("Search"));
    m_pSearchBtn->setFixedSize(95, 24);
    m_pSearchBtn->setIcon(qZelvio::CachedIcon(QStringLiteral(":/images/DeviceConfig/search.png")));
    m_pSearchBtn->setIconSize(QSize(20, 20));
    grid->addWidget(m_pSearchBtn, 2, 4, Qt::AlignRight);
    m_pBackupBtn = new CPushButton(box);
    m_pBackupBtn->setObjectName(QStringLiteral("pBackupBtn"));
    m_pBackupBtn->setText(tr("Backup"));
    m_pBackupBtn->setFixedSize(90, 24);
    grid->addWidget(m_pBackupBtn, 2, 6);

    m_pLocalLogTreeView = new CTableView(this);
    m_pLocalLogTreeView->setObjectName(QStringLiteral("pLocalLogTreeView"));
    outer->addWidget(box, 0, 0, 1, 2);
    outer->addWidget(m_pLocalLogTreeView, 1, 0, 1, 2);

    setTabOrder(m_pLogTypeCbox, m_pMinorTypeCbox);
    setTabOrder(m_pMinorTypeCbox, m_pUserCbox);
    setTabOrder(m_pUserCbox, m_pGroupCbox);
    setTabOrder(m_pGroupCbox, m_pStreamCBox);
    setTabOrder(m_pStreamCBox, m_pStartTime);
    setTabOrder(m_pStartTime, m_pEndTime);
    setTabOrder(m_pEndTime, m_pSearchBtn);
    setTabOrder(m_pSearchBtn, m_pBackupBtn);
    setTabOrder(m_pBackupBtn, m_pLocalLogTreeView);
    connect(m_pSearchBtn, &QPushButton::clicked, this, &CLocalLogWidget::on_pSearchBtn_clicked);
    connect(m_pBackupBtn, &QPushButton::clicked, this, &CLocalLogWidget::on_pBackupBtn_clicked);
}

void CLocalLogWidget::InitFrame()
{
    const QDate today = QDate::currentDate();
    m_pStartTime->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_pEndTime->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    m_pLogTypeCbox->setModel(new CLogTypeModel(this));
    m_pSubTypeModel = new CLogSubTypeModel(this);
    m_pMinorTypeCbox->setModel(m_pSubTypeModel);
    connect(m_pLogTypeCbox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLocalLogWidget::OnLogTypeChanged);
    connect(m_pMinorTypeCbox, &QComboBox::currentTextChanged, this, &CLocalLogWidget::OnMinorTypeChanged);
    QAbstractItemModel* groups = nullptr;
    if (CModelManager::Exists()) {
        if (QAbstractItemModel* users = CModelManager::Instance()->GetModel(CModelManager::User)) {
            m_pUserCbox->setModel(users);
            m_pUserCbox->setModelColumn(kUserNameColumn);
        }
        groups = CModelManager::Instance()->GetModel(CModelManager::Group);
    }
    connect(m_pGroupCbox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLocalLogWidget::OnGroupIndexChanged);
    auto* groupRows = new GroupComboModel(true);
    groupRows->setParent(this);
    groupRows->LoadGroupModel(groups);
    m_pGroupCbox->setModel(groupRows);
    OnGroupIndexChanged(m_pGroupCbox->currentIndex());

    m_pLocalLogTreeView->SetHeaderLabels({tr("ID"), tr("Operation Time"), tr("Contents"), tr("User Name"),
                                          tr("Server Name"), tr("Alarm Detail"), tr("Action"),
                                          tr("Alarm Notation")});
    m_pLocalLogTreeView->SetColumnWidths({50, 130, 200, 120, 120, 200, 50},
                                         {QStringLiteral("00000"), CLogSearchData::TimeSample()});
    // A kind of log ("Remote Recording Files Query") or a camera's name may
    // be longer than its column: the columns widen to the rows found.
    m_pLocalLogTreeView->SetColumnsFollowRows(true);
    m_pLocalLogTreeView->setMouseTracking(true);

    CLogSearchThread::RegisterMetaTypes();
    connect(&m_searchThread, &CLogSearchThread::SetInfoToView, this, &CLocalLogWidget::OnSetInfoToView);
    connect(&m_searchThread, &CLogSearchThread::SearchFailed, this, &CLocalLogWidget::OnSearchFailed);
    connect(m_pLocalLogTreeView, &CTableView::ClickedBtn, this, &CLocalLogWidget::OnClickAction);
    OnLogTypeChanged(0);
}

void CLocalLogWidget::ShowMessage(const QString& text)
{
    if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance)
        presenter->ShowInformationAtScreenRightBottom(text, this, false);
}

void CLocalLogWidget::OnLogTypeChanged(int iIndex)
{
    m_pLocalLogTreeView->Clear();
    const bool alarm = iIndex == CLogTypeModel::AlarmLog;
    m_pLocalLogTreeView->SetHeaderLabel(LocalLogColumns::kDetail, alarm ? tr("Alarm Detail") : tr("Channel Name"));
    m_pLocalLogTreeView->setColumnHidden(LocalLogColumns::kServer, alarm);
    m_pLocalLogTreeView->setColumnHidden(LocalLogColumns::kNotation, !alarm);
    m_pLocalLogTreeView->setColumnWidth(CLogSearchData::kActionColumn, 50);
    m_pMinorTypeCbox->view()->setFixedWidth(iIndex == CLogTypeModel::SystemLog ? m_pMinorTypeCbox->width() : 200);
    m_pSubTypeModel->OnLogTypeChanged(iIndex);
    m_pMinorTypeCbox->setCurrentIndex(0);
    OnMinorTypeChanged(m_pMinorTypeCbox->currentText());
}

void CLocalLogWidget::OnMinorTypeChanged(const QString& text)
{
    if (text.isEmpty())
        return;
    const bool related = IsRelatedWithStream();
    m_pGroupCbox->setEnabled(related);
    m_pStreamCBox->setEnabled(related);
}

bool CLocalLogWidget::IsRelatedWithStream() const
{
    const_cast<CLocalLogWidget*>(this)->EnsureForm();
    const int sub = UserRoleOf(m_pMinorTypeCbox);
    switch (UserRoleOf(m_pLogTypeCbox)) {
    case CLogTypeModel::AlarmLog:
        for (int value : {-1, 0, 2, 3, 6, 9, 10})
            if (sub == value)
                return true;
        return false;
    case CLogTypeModel::OperationLog:
        for (int value : {-1, 2, 3, 4, 5, 6, 8})
            if (sub == value)
                return true;
        return false;
    default:
        return false;
    }
}

void CLocalLogWidget::OnGroupIndexChanged(int index)
{
    QAbstractItemModel* groups =
        CModelManager::Exists() ? CModelManager::Instance()->GetModel(CModelManager::Group) : nullptr;
    auto* cameras = new StreamComboModel(true);
    cameras->setParent(this);
    cameras->LoadStreamInfo(groups, index - 1);
    m_pStreamCBox->setModel(cameras);
    delete m_pCameraModel;
    m_pCameraModel = cameras;
}

void CLocalLogWidget::on_pSearchBtn_clicked()
{
    const QDateTime from = m_pStartTime->dateTime();
    const QDateTime to = m_pEndTime->dateTime();
    if (to < from) {
        ShowMessage(tr("The start time should be earlier than  end time."));
        return;
    }
    if (from.addSecs(kMaxSpanSeconds) < to) {
        ShowMessage(tr("Only support the log query within one month period."));
        return;
    }
    m_iResultLogType = -1;
    m_pLocalLogTreeView->Clear();
    for (const CComboBox* box : {m_pLogTypeCbox, m_pMinorTypeCbox, m_pUserCbox, m_pGroupCbox, m_pStreamCBox}) {
        if (box->currentText().isEmpty())
            return;
    }
    const int logType = UserRoleOf(m_pLogTypeCbox);
    m_iResultLogType = logType;
    const int subType = UserRoleOf(m_pMinorTypeCbox);
    std::vector<unsigned int> users;
    if (m_pUserCbox->isEnabled()) {
        QAbstractItemModel* model = m_pUserCbox->model();
        if (model->rowCount() >= 2 && m_pUserCbox->currentIndex() == 0) {
            for (int row = 1; row < model->rowCount(); ++row)
                users.push_back(model->index(row, kUserNameColumn).data(kUserKeyRole).toUInt());
        } else {
            users.push_back(m_pUserCbox->currentData(kUserKeyRole).toUInt());
        }
    }
    unsigned int group = unsigned(-1);
    unsigned int camera = unsigned(-1);
    if (m_pGroupCbox->isEnabled()) {
        group = m_pGroupCbox->currentData(Qt::UserRole).toUInt();
        camera = m_pStreamCBox->currentData(Qt::UserRole).toUInt();
    }
    // The progress dialog is modal, so a worker still running here has handed over its last page and
    // is only returning; skipping the search then would leave the table empty.
    m_searchThread.wait();
    m_searchThread.SetLogInfo(unsigned(logType), unsigned(subType), users, group, camera,
                              long(from.toSecsSinceEpoch()), long(to.toSecsSinceEpoch()));
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LocalLogSearch,
                                                       tr("Local Log Search")));
    auto progress = std::make_unique<CProgress>(this);
    connect(this, &CLocalLogWidget::SetProgressChanged, progress.get(),
            qOverload<ProgressInfo>(&CProgress::OnProgressChanged), Qt::QueuedConnection);
    connect(progress.get(), &CProgress::SignalCancel, this, &CLocalLogWidget::OnCancelFindLog);
    m_bAcceptPages = true;
    if (m_searchThread.StartThread())
        progress->exec();
}

void CLocalLogWidget::OnCancelFindLog()
{
    m_bAcceptPages = false;
    m_searchThread.stop();
    m_searchThread.wait();
}

void CLocalLogWidget::OnSearchFailed(const QString& text)
{
    ShowMessage(text);
}

void CLocalLogWidget::OnSetInfoToView(QList<CTreeViewItem*> listItems, int iCurrent, int iTotal)
{
    m_searchThread.ClaimPage(listItems);
    qZelvio::PostEvent(this, new LocalLogEvent(listItems, iCurrent, iTotal));
}

void CLocalLogWidget::customEvent(QEvent* event)
{
    if (int(event->type()) != LocalLogEvent::kType)
        return;
    auto* page = dynamic_cast<LocalLogEvent*>(event);
    // A page of a cancelled search goes with its event.
    if (!page || !m_bAcceptPages)
        return;
    m_pLocalLogTreeView->AddTopLevelItems(page->TakeItems());
    m_pLocalLogTreeView->WidenColumnToContents(LocalLogColumns::kTime);
    m_pLocalLogTreeView->scrollToBottom();
    m_searchThread.StartNow();
    emit SetProgressChanged(ProgressInfo{page->Delivered(), page->Total()});
}

void CLocalLogWidget::OnClickAction(const QModelIndex& index)
{
    OpenLogAction(this, index);
}

void CLocalLogWidget::on_pBackupBtn_clicked()
{
    if (m_pLocalLogTreeView->GetRowCount() == 0) {
        ShowMessage(tr("No log to backup."));
        return;
    }
    CLogBackup dialog(this);
    connect(&dialog, &CLogBackup::SignalAccepted, this, &CLocalLogWidget::OnBackUp);
    dialog.exec();
}

void CLocalLogWidget::OnBackUp(const QString& strXmlName)
{
    if (strXmlName.isEmpty() || m_iResultLogType == -1)
        return;
    // As the device log export names its files.
    QString path = strXmlName;
    if (!path.endsWith(QLatin1String(".xml")))
        path += QLatin1String(".xml");
    ChaseDialog chase(this, QStringLiteral(":/images/Loading.gif"), tr("Writing..."), false);
    connect(this, &CLocalLogWidget::StopChase, &chase, &ChaseDialog::OnImmediatelyStopChase);
    m_strBackupFile = path;
    CLogWriteThread writer;
    writer.SetFilePath(path);
    writer.SetLogType(m_iResultLogType);
    writer.SetRows(CLogWriteThread::CopyRows(m_pLocalLogTreeView->model()));
    connect(&writer, &CLogWriteThread::SendWriteOver, this, &CLocalLogWidget::OnWriteOver, Qt::QueuedConnection);
    qZelvio::AddOperationLog(qZelvio::MakeOperationLog(Zelvio::tagOperationLog::LocalLogBackup,
                                                       tr("Local Log Backup")));
    writer.start(QThread::InheritPriority);
    // The result comes queued, so only once the dialog's loop runs.
    chase.exec();
}

void CLocalLogWidget::OnWriteOver(int result, const QString& reason)
{
    emit StopChase();
    CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance;
    if (!presenter)
        return;
    if (result == CLogWriteThread::Written)
        presenter->ShowInformationAtScreenRightBottom(tr("Backup successful."), this, false);
    else
        presenter->ShowInfoAtRightBottomANDAddEvent(
            result == CLogWriteThread::OpenFailed
                ? tr("Open file failed!")
                : tr("%1 could not be written: %2").arg(QDir::toNativeSeparators(m_strBackupFile), reason),
            this, false);
}

void CLocalLogWidget::OnUpdate()
{
    // A form not made yet starts as this would leave it.
    if (!IsFormMade())
        return;
    m_pLogTypeCbox->setCurrentIndex(0);
    m_pUserCbox->setCurrentIndex(0);
    m_pGroupCbox->setCurrentIndex(0);
    m_pStreamCBox->setCurrentIndex(0);
    const QDate today = QDate::currentDate();
    m_pStartTime->setDateTime(QDateTime(today, QTime(0, 0, 0)));
    m_pEndTime->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    m_pLocalLogTreeView->Clear();
}

bool CLocalLogWidget::IsClose()
{
    OnUpdate();
    return true;
}
