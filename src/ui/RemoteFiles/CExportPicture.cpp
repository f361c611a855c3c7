#include "CExportPicture.h"

#include "ui_CExportPicture.h"

#include "CBusinessInterfaceMgr.h"
#include "Public/GuiHelper.h"
#include "ToolTip/CToolTip.h"

#include <QLayout>
#include <QtDebug>

CExportPicture::CExportPicture(std::vector<Zelvio::CPictureFile>& pictures, qint64 totalSize, int userId,
                               QString address, QString camera, QWidget* parent)
    : CSettingsDialog(parent), m_pictures(pictures), m_iTotalSize(totalSize), m_lUserID(userId),
      m_strAddress(std::move(address)), m_strCamera(std::move(camera))
{
    SetUpForm(m_pUi, 480, 300);
    // Named as the button that opens it: a title bar without a title
    // leaves the user to guess what the dialog does.
    SetTitle(tr("Export Picture"));
    TakeOverConfirm(&CExportPicture::OnSlotSettings);
    SetCloseBtnBehavior(false);
    m_pUi->m_pFilePath->SetFileMode(QFileDialog::Directory);
    m_pUi->m_plabel->hide();
    m_pUi->m_pAllFileLabel->setText(SizeText(m_iTotalSize));

    connect(&m_thread, &CExportPicThread::SetExportProcessToView, this, &CExportPicture::OnExportProcess);
    connect(&m_thread, &CExportPicThread::SetFinishInfo, this, &CExportPicture::OnSetFinishInfo);
    connect(this, &CBaseDialog::ClickedCloseBtnSig, this, &CExportPicture::OnClose);
    connect(m_pUi->m_pStartBtn, &QPushButton::clicked, this, &CExportPicture::OnStartExport);
    connect(m_pUi->m_pStopBtn, &QPushButton::clicked, this, &CExportPicture::OnStopExport);
}

// The worker's own destructor stops it and waits for the picture in hand.
CExportPicture::~CExportPicture() = default;

QString CExportPicture::SizeText(qint64 bytes)
{
    constexpr qint64 kKB = 1024;
    constexpr qint64 kMB = kKB * 1024;
    constexpr qint64 kGB = kMB * 1024;
    if (bytes < kKB)
        return QString::asprintf("%lld B", static_cast<long long>(bytes));
    if (bytes < kMB)
        return QString::asprintf("%.0f KB", double(bytes) / kKB);
    if (bytes < kGB)
        return QString::asprintf("%.2f MB", double(bytes) / kMB);
    return QString::asprintf("%.2f GB", double(bytes) / kGB);
}

void CExportPicture::OnStartExport()
{
    const QString folder = m_pUi->m_pFilePath->currentText();
    if (folder.isEmpty()) {
        QWidget* box = m_pUi->m_pFilePath;
        CToolTip::showText(CToolTip::AtField(box), tr("File path cannot be empty."), box);
        return;
    }
    const QString sub = QStringLiteral("%1_%2/").arg(m_strAddress, m_strCamera);
    m_pUi->m_pFilePath->setEnabled(false);
    m_pUi->m_pStartBtn->setEnabled(false);
    if (!m_thread.isRunning()) {
        m_thread.SetPicInfo(m_pictures, folder, sub, m_lUserID);
        m_thread.start();
    }
}

void CExportPicture::OnExportProcess(qint64 iSizes, QString strFile)
{
    const int percent = m_iTotalSize > 0 ? int(double(iSizes) * 100.0 / double(m_iTotalSize)) : 0;
    m_pUi->m_pprogressBar_Export->setValue(percent);
    m_pUi->m_plabelProcess->setText(tr("Process(%1%):").arg(percent));
    m_pUi->m_plabel->show();
    // The label beside it takes its width now: the path is cut to that so
    // that its start and the file name both show.
    if (QLayout* layout = m_pUi->m_plabelFile->parentWidget()->layout())
        layout->activate();
    qZelvio::SetElidedPath(m_pUi->m_plabelFile, strFile);
    m_pUi->m_plabelFile->setToolTip(strFile);
    qDebug("---OL--- [%d]", percent);
}

void CExportPicture::OnSetFinishInfo(int iSuccessCounts, int iFailedCounts)
{
    m_pUi->m_pFilePath->setEnabled(true);
    m_pUi->m_pStartBtn->setEnabled(true);
    CBusinessInterfaceMgr::Toast(
        tr("Export pictures successful:(%1), failed:(%2)").arg(iSuccessCounts).arg(iFailedCounts), this);
}

void CExportPicture::OnStopExport()
{
    m_thread.stop();
    m_thread.wait();
}

void CExportPicture::OnClose()
{
    OnStopExport();
    reject();
}

void CExportPicture::OnSlotSettings()
{
    OnStopExport();
    accept();
}
