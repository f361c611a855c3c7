#include "CRemoteSearchDownLoad.h"

#include "BusinessRelated/DiskSpace.h"
#include "CBusinessInterfaceMgr.h"
#include "CErrorInfoMgr.h"
#include "Public/CIntValidator.h"
#include "Public/DateTimeText.h"
#include "Public/GuiHelper.h"
#include "Public/Table/CTableView.h"
#include "Widget/CPushButton.h"
#include "Widget/CTextWidth.h"

#include "InfoMgr/GroupMgr/CStream.h"
#include "InfoMgr/UserMgr/CUserMgr.h"
#include "Playback/CPlaybackFile.h"
#include "Playback/CPlaybackFileList.h"
#include "Playback/CPlaybackRemote.h"
#include "Public/CHandleException.h"
#include "Public/CSingleton.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTimer>

using States = Zelvio::PlaybackRemoteStates;

namespace {

constexpr int kStatusColumn = 3;

QString SpaceText(int code)
{
    return Zelvio::CSingleton<CErrorInfoMgr>::Instance()->GetUiErrorInfo(uint32_t(code));
}

// A record of the same kind, name, size and span, owned by the caller.
std::unique_ptr<Zelvio::CPlaybackFile> CopyOf(const Zelvio::CPlaybackFile& file)
{
    std::unique_ptr<Zelvio::CPlaybackFile> copy(file.Duplicate(file.BegTime, file.EndTime));
    if (copy) {
        copy->FileName = file.FileName;
        copy->FileSize = file.FileSize;
        copy->BegTime = file.BegTime;
        copy->EndTime = file.EndTime;
    }
    return copy;
}

}  // namespace

CRemoteSearchDownLoad::CRemoteSearchDownLoad(QWidget* parent, bool showFlowControl)
    : CBaseDialog(parent, false, false, false, false, true), m_bShowFlowControl(showFlowControl)
{
    InitFrame();
}

CRemoteSearchDownLoad::~CRemoteSearchDownLoad()
{
    // The engine reads the copies below until its download has stopped.
    if (m_pEngine)
        m_pEngine->StopDownload();
    m_pSpaceTimer->stop();
}

void CRemoteSearchDownLoad::InitFrame()
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    SetShowCloseBtn(true);
    SetCloseBtnBehavior(false);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CRemoteSearchDownLoad::OnClickedCloseBtn);

    QWidget* content = GetSetUpUiWidget();
    auto* grid = new QGridLayout(content);
    grid->setObjectName(QStringLiteral("pGridLayout"));
    m_pTable = new CTableView(content);
    m_pTable->setObjectName(QStringLiteral("m_pTableView"));
    m_pModel = new QStandardItemModel(0, 4, m_pTable);
    m_pModel->setHorizontalHeaderLabels({tr("ID"), tr("Tag Name"), tr("Tag Time"), tr("Status")});
    m_pModel->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    m_pTable->setModel(m_pModel);
    const int widths[] = {60, 160, 160, 160};
    for (int column = 0; column < 4; ++column)
        m_pTable->setColumnWidth(column, widths[column]);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(m_pTable, 0, 0);

    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("pHLayout"));
    auto* label = new QLabel(tr("Flow Control(kbps):"), content);
    m_pSpeedEdit = new QLineEdit(content);
    m_pSpeedEdit->setObjectName(QStringLiteral("m_pSpeedEdit"));
    m_pSpeedEdit->setValidator(new CIntValidator(0, 32768, m_pSpeedEdit));
    auto button = [content](const char* name, const QString& text) {
        auto* b = new CPushButton(text, content);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(80);
        // 80 at least: a text wider than that widens the button once shown.
        new CTextWidth(b);
        return b;
    };
    m_pBtnSet = button("m_pBtnSet", tr("Set"));
    m_pBtnSet->setEnabled(false);
    m_pBtnDown = button("m_pBtnDown", tr("DownLoad"));
    m_pBtnDown->setEnabled(false);
    m_pBtnStop = button("m_pBtnStop", tr("Stop"));
    m_pBtnStop->setEnabled(false);
    m_pBtnCancel = button("m_pBtnCancel", tr("Cancel"));
    row->addWidget(label);
    row->addWidget(m_pSpeedEdit);
    row->addWidget(m_pBtnSet);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(m_pBtnDown);
    row->addWidget(m_pBtnStop);
    row->addWidget(m_pBtnCancel);
    grid->addLayout(row, 1, 0);
    label->setVisible(m_bShowFlowControl);
    m_pSpeedEdit->setVisible(m_bShowFlowControl);
    m_pBtnSet->setVisible(m_bShowFlowControl);
    resize(650, 600);

    m_pSpaceTimer = new QTimer(this);
    m_pSpaceTimer->setInterval(1000);
    connect(m_pBtnDown, &QPushButton::clicked, this, &CRemoteSearchDownLoad::OnDownLoad);
    connect(m_pBtnStop, &QPushButton::clicked, this, &CRemoteSearchDownLoad::OnStop);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pBtnSet, &QPushButton::clicked, this, &CRemoteSearchDownLoad::OnSlotSetSpeedControl);
    connect(m_pTable, &CTableView::SignalHeaderCheckStateChanged, this,
            &CRemoteSearchDownLoad::OnHearderCheckStateChanged);
    connect(m_pSpaceTimer, &QTimer::timeout, this, &CRemoteSearchDownLoad::OnDownLoadCheck);
}

void CRemoteSearchDownLoad::SetDownloadFiles(std::vector<Zelvio::CPlaybackFile*>& files,
                                             Zelvio::CPlaybackRemote* engine, bool)
{
    if (!engine) {
        if (m_pEngine && m_bDownloading)
            m_pEngine->StopDownload();
        m_pEngine = nullptr;
        m_bDownloading = false;
        SetDownloadStopState();
        return;
    }
    if (m_bDownloading && engine == m_pEngine)
        return;
    if (m_pEngine && m_pEngine != engine && m_bDownloading)
        m_pEngine->StopDownload();
    m_pEngine = engine;
    m_bDownloading = false;
    m_downloadStatuses.clear();
    m_files.clear();
    for (const Zelvio::CPlaybackFile* file : files) {
        if (std::unique_ptr<Zelvio::CPlaybackFile> copy = file ? CopyOf(*file) : nullptr)
            m_files.push_back(std::move(copy));
    }
    FillRows();
    OnHearderCheckStateChanged();
}

void CRemoteSearchDownLoad::FillRows()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    m_pModel->setRowCount(int(m_files.size()));
    for (int row = 0; row < int(m_files.size()); ++row) {
        const Zelvio::CPlaybackFile& file = *m_files[size_t(row)];
        auto* number = new QStandardItem(QString::number(row + 1));
        number->setCheckable(true);
        number->setCheckState(Qt::Unchecked);
        const QString time = qZelvio::LocalDateTimeText(file.EndTime);
        QStandardItem* cells[] = {number, new QStandardItem(qZelvio::ConvertToUnicode(file.FileName.c_str(), false)),
                                  new QStandardItem(time), new QStandardItem(tr("Wait"))};
        for (int column = 0; column < 4; ++column) {
            cells[column]->setEditable(false);
            m_pModel->setItem(row, column, cells[column]);
        }
    }
    m_pTable->SetHeaderCheckState(0, false);
}

void CRemoteSearchDownLoad::ClearFiles()
{
    if (m_bDownloading)
        return;
    m_pBtnDown->setEnabled(false);
    m_downloadStatuses.clear();
    m_files.clear();
    m_pModel->removeRows(0, m_pModel->rowCount());
}

QString CRemoteSearchDownLoad::StatusText(int row) const
{
    const QStandardItem* cell = m_pModel->item(row, kStatusColumn);
    return cell ? cell->text() : QString();
}

bool CRemoteSearchDownLoad::IsRowTicked(int row) const
{
    const QStandardItem* cell = m_pModel->item(row, 0);
    return cell && cell->checkState() != Qt::Unchecked;
}

bool CRemoteSearchDownLoad::HeaderTicked() const
{
    const QVariant state = m_pModel->headerData(0, Qt::Horizontal, Qt::CheckStateRole);
    return state.isValid() && state.toInt() != Qt::Unchecked;
}

void CRemoteSearchDownLoad::OnHearderCheckStateChanged()
{
    if (m_bDownloading)
        return;
    m_pBtnDown->setEnabled(HeaderTicked());
}

void CRemoteSearchDownLoad::SetDownloadStopState()
{
    m_pTable->setEnabled(true);
    m_pBtnDown->setEnabled(HeaderTicked());
    m_pBtnStop->setEnabled(false);
    m_pBtnSet->setEnabled(false);
    m_pSpaceTimer->stop();
}

void CRemoteSearchDownLoad::OnDownLoad()
{
    const uint8_t space = CheckVedioSpace(QString());
    if (space != HDSpaceEnough) {
        CBusinessInterfaceMgr::ToastAndEvent(SpaceText(space), this);
        return;
    }
    if (!m_pEngine)
        return;
    m_downloadStatuses.clear();
    std::vector<Zelvio::CPlaybackFile*> chosen;
    for (int row = 0; row < m_pModel->rowCount() && size_t(row) < m_files.size(); ++row) {
        if (!IsRowTicked(row))
            continue;
        chosen.push_back(m_files[size_t(row)].get());
        m_downloadStatuses.append(QPersistentModelIndex(m_pModel->index(row, kStatusColumn)));
    }
    if (chosen.empty()) {
        CBusinessInterfaceMgr::Toast(tr("Please select download file."), this);
        return;
    }
    const Zelvio::CHandle<Zelvio::CStream> camera = m_pEngine->GetStream();
    unsigned int key = unsigned(-1);
    QString name;
    try {
        const Zelvio::tagStreamData data = camera->GetStreamData();
        key = data.LSH;
        name = qZelvio::ConvertToUnicode(data.Name, false);
    } catch (const Zelvio::CHandleException&) {
        return;
    }
    if (!Zelvio::CUserMgr::Instance()->VerifyCurUserPermis(Zelvio::tagPermissionData::DownloadRemoteFile, key)) {
        CBusinessInterfaceMgr::Toast(
            name + QLatin1Char(' ') + QCoreApplication::translate("QObject", "No remote download privilege."), this);
        return;
    }
    // No store: the records stay the list's, which outlives the download.
    const Zelvio::CPlaybackFileList list(nullptr, chosen);
    if (m_pEngine->StartDownload(list, {}, {})) {
        m_bDownloading = true;
        m_pSpaceTimer->start(1000);
    } else if (CBusinessInterfaceMgr* presenter = CBusinessInterfaceMgr::m_sInstance) {
        presenter->ShowLastErrorInfo(m_pEngine, QString(), tr("Start remote download failed!"), this);
    }
}

void CRemoteSearchDownLoad::OnStop()
{
    if (m_pEngine)
        m_pEngine->StopDownload();
    m_pSpaceTimer->stop();
}

void CRemoteSearchDownLoad::OnDownLoadCheck()
{
    m_iSpaceError = CheckVedioSpace(QString());
    if (m_iSpaceError == HDSpaceEnough)
        return;
    if (m_pEngine)
        m_pEngine->StopDownload();
    m_pSpaceTimer->stop();
}

void CRemoteSearchDownLoad::OnClickedCloseBtn()
{
    setVisible(false);
}

void CRemoteSearchDownLoad::OnSlotSetSpeedControl()
{
    if (!m_pEngine)
        return;
    bool ok = false;
    unsigned int speed = m_pSpeedEdit->text().toUInt(&ok, 10);
    if (!ok)
        speed = 0;
    // What 0 does to the download is the device's matter.
    const bool set = m_pEngine->GetDownloader().SetDownloadSpeed(speed);
    CBusinessInterfaceMgr::Toast(set ? tr("Flow control set successful.") : tr("Flow control set failed."), this);
}

void CRemoteSearchDownLoad::SetStatus(int index, const QString& text)
{
    if (index < 0 || index >= m_downloadStatuses.size())
        return;
    const QPersistentModelIndex& cell = m_downloadStatuses[index];
    if (cell.isValid())
        m_pModel->setData(cell, text);
}

void CRemoteSearchDownLoad::EndOfDownload()
{
    m_bDownloading = false;
    SetDownloadStopState();
}

void CRemoteSearchDownLoad::SetState(Zelvio::CObservablePlaybackRemote::StateType state, tagRemotePlaybackData data)
{
    const int index = data.FileIndex;
    const bool named = index >= 0 && index < m_downloadStatuses.size();
    switch (int(state)) {
    case States::StateDownloadStart:
        m_pTable->setEnabled(false);
        m_pBtnDown->setEnabled(false);
        m_pBtnStop->setEnabled(true);
        m_pBtnSet->setEnabled(true);
        break;
    case States::StateDownloadStop:
        EndOfDownload();
        if (named) {
            SetStatus(index, tr("Manual Stop"));
            if (m_iSpaceError != 0) {
                CBusinessInterfaceMgr::ToastAndEvent(SpaceText(m_iSpaceError), this);
                m_iSpaceError = 0;
            }
        }
        break;
    case States::StateDownloadEnd:
        EndOfDownload();
        break;
    case States::StateDownloadException:
        EndOfDownload();
        if (named)
            SetStatus(index, tr("Download Exception"));
        break;
    case States::StateFileStart:
        SetStatus(index, tr("Downloading"));
        break;
    case States::StateFileDone:
        if (named) {
            SetStatus(index, tr("Download Completed"));
            const QPersistentModelIndex& cell = m_downloadStatuses[index];
            if (QStandardItem* tick = cell.isValid() ? m_pModel->item(cell.row(), 0) : nullptr)
                tick->setCheckState(Qt::Unchecked);
        }
        break;
    default:
        break;
    }
}
