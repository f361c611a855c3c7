#include "CInformationDlg.h"

#include "ui_CInformationDlg.h"

#include "Public/GuiHelper.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {

QPointer<CInformationDlg> g_information;

QString Folder(const QString& path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.left(slash);
}

}  // namespace

QString CInformationDlg::FolderLink(const QString& path, const QString& shown, const char* style)
{
    return QStringLiteral("<a href=\"%1\" style='%2'>%3</a>")
        .arg(QUrl::fromLocalFile(Folder(path)).toString(QUrl::FullyEncoded).toHtmlEscaped(),
             QLatin1String(style), shown.toHtmlEscaped());
}

CInformationDlg::CInformationDlg(QWidget* parent)
    : QFrame(parent, kFlags), m_pUi(std::make_unique<Ui::CUiSnapshotInfoWnd>())
{
    m_pUi->setupUi(this);
    setFixedSize(200, 150);
    m_pUi->m_pLabelPic->hide();
    m_pHideTimer = new QTimer(this);
    m_pHideTimer->setSingleShot(true);
    connect(m_pHideTimer, &QTimer::timeout, this, &CInformationDlg::OnClose);
    connect(m_pUi->m_pLabelPath, &QTextBrowser::anchorClicked, this, &CInformationDlg::OnAnchorClicked);
}

CInformationDlg::~CInformationDlg() = default;

QWidget* CInformationDlg::ToastWindow(QWidget* parent)
{
    return parent ? qZelvio::GetIndependentWindow(parent) : nullptr;
}

void CInformationDlg::Adopt(QWidget* window)
{
    if (parentWidget() != window)
        setParent(window, kFlags);
}

void CInformationDlg::MoveToCorner(QWidget* parent)
{
    QScreen* screen = nullptr;
    if (parent)
        screen = parent->screen();
    else if (!QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().first();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    move(area.right() - width(), area.bottom() - height());
}

void CInformationDlg::ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool isPath)
{
    QWidget* window = ToastWindow(parent);
    if (g_information) {
        g_information->Adopt(window);
    } else {
        g_information = new CInformationDlg(window);
        g_information->setAttribute(Qt::WA_DeleteOnClose);
    }
    CInformationDlg* toast = g_information;
    toast->MoveToCorner(parent);
    toast->SetTextLabelOpenExternalLinks(isPath);
    toast->SetText(text);
    toast->show();
    toast->ReStartTime();
}

void CInformationDlg::HideInformation()
{
    if (g_information)
        g_information->hide();
}

CInformationDlg* CInformationDlg::Instance()
{
    return g_information;
}

void CInformationDlg::SetText(const QString& text)
{
    m_pUi->m_pLabelPath->setMaximumHeight(QWIDGETSIZE_MAX);
    if (!m_bLinkMode) {
        // Texts carry device, camera and file names: shown as they are, never as markup.
        m_pUi->m_pLabelPath->setTextCursor(QTextCursor());
        m_pUi->m_pLabelPath->setPlainText(text);
        return;
    }
    m_pUi->m_pLabelPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pUi->m_pLabelPath->setHtml(
        FolderLink(text, text, "background-color:transparent;border:none;color: rgb(255, 255, 255);"));
}

void CInformationDlg::ReStartTime()
{
    m_pHideTimer->start(kShowMs);
}

void CInformationDlg::SetPixLabelVisible(bool visible)
{
    m_pUi->m_pLabelPic->setVisible(visible);
}

QString CInformationDlg::FieldHtml() const
{
    return m_pUi->m_pLabelPath->toHtml();
}

QString CInformationDlg::FieldPlainText() const
{
    return m_pUi->m_pLabelPath->toPlainText();
}

bool CInformationDlg::IsHideTimerActive() const
{
    return m_pHideTimer->isActive();
}

int CInformationDlg::HideTimerRemaining() const
{
    return m_pHideTimer->remainingTime();
}

void CInformationDlg::OnClose()
{
    if (rect().contains(mapFromGlobal(QCursor::pos()))) {
        m_pHideTimer->start(kShowMs);
        return;
    }
    hide();
}

void CInformationDlg::OnAnchorClicked(const QUrl& url)
{
    // The link is a file URL: its local path keeps "#" and "?" of folder names.
    QDesktopServices::openUrl(url.isLocalFile() ? QUrl::fromLocalFile(url.toLocalFile()) : url);
}

