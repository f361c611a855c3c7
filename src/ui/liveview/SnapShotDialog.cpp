#include "SnapShotDialog.h"

#include "BusinessRelated/UserPrivilege.h"
#include "Dialog/CWarningDlg.h"
#include "Public/CPathComboBox.h"
#include "Public/GuiHelper.h"
#include "Public/RegularFile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>

SnapShotDialog::SnapShotDialog(QWidget* parent) : CBaseDialog(parent, false, false, false, false, true)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(800, 600);
    SetTitle(tr("Snapshot"));
    SetShowCloseBtn(true);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);

    auto* layout = new QGridLayout(GetSetUpUiWidget());
    m_pPathChooser = new CPathComboBox(GetSetUpUiWidget());
    m_pPathChooser->setMinimumSize(280, 0);
    m_pPathChooser->SetFileMode(QFileDialog::ExistingFile);
    m_pPathChooser->SetPathTitle(tr("Select File"));
    // As shipped: "*jpeg" lacks its dot.
    m_pPathChooser->SetFilter(tr("Image Files(*.png *.jpg *jpeg *.bmp)"));
    // The path takes the row: a picture's path is long, and its file name is
    // what the user looks for.
    layout->addWidget(m_pPathChooser, 0, 0, 1, 2);
    m_pImageLabel = new QLabel(GetSetUpUiWidget());
    m_pImageLabel->setObjectName(QStringLiteral("pImageLabel"));
    m_pImageLabel->setAlignment(Qt::AlignCenter);
    m_pImageLabel->setAcceptDrops(true);
    m_pImageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_pImageLabel->installEventFilter(this);
    layout->addWidget(m_pImageLabel, 1, 0, 1, 2);
    setAcceptDrops(true);

    connect(m_pPathChooser, &QComboBox::currentIndexChanged, this,
            [this](int index) { OnComboBoxChanged(m_pPathChooser->itemText(index)); });
}

SnapShotDialog::~SnapShotDialog() = default;

void SnapShotDialog::SetSnapFile(const QString& path)
{
    m_pPathChooser->clear();
    m_pPathChooser->addItem(path);
    m_pPathChooser->setToolTip(path);
}

void SnapShotDialog::OnComboBoxChanged(const QString& path)
{
    if (path.isEmpty())
        return;
    // Only a regular file is read: a FIFO would hold the GUI thread.
    const QImage image = qZelvio::ReadRegularImage(path);
    if (image.isNull()) {
        // The last picture stays. A folder (what the title bar opens with)
        // or a missing file says nothing; a file that is no picture says so.
        const QFileInfo file(path);
        if (file.exists() && !file.isDir())
            CWarningDlg::ShowMessageInfo(tr("Error"), tr("The file is not a picture that can be shown."), this,
                                         false);
        return;
    }
    const QSize target(qMin(m_pImageLabel->width(), image.width()), qMin(m_pImageLabel->height(), image.height()));
    m_pImageLabel->setPixmap(
        QPixmap::fromImage(image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    qZelvio::AddOperationLog(
        qZelvio::MakeOperationLog(Zelvio::tagOperationLog::PreviewSnapshotFile, tr("Preview Snapshot File")));
}

bool SnapShotDialog::HandleDrag(QEvent* event)
{
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (qZelvio::GetDragFiles(enter->mimeData()).isEmpty())
            return false;
        enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        for (const QString& path : qZelvio::GetDragFiles(drop->mimeData()))
            SetSnapFile(path);
        drop->acceptProposedAction();
        return true;
    }
    return false;
}

bool SnapShotDialog::event(QEvent* event)
{
    if (HandleDrag(event))
        return true;
    return CBaseDialog::event(event);
}

// The label takes the drops over the picture.
bool SnapShotDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pImageLabel && HandleDrag(event))
        return true;
    return CBaseDialog::eventFilter(watched, event);
}
