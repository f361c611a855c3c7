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
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {

QPointer<CInformationDlg> g_information;

QString Folder(const QString& path)
{
    const int slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.left(slash);
}

QString FolderLinkHtml(const QString& path, const QString& shownHtml, const char* style)
{
    return QStringLiteral("<a href=\"%1\" style='%2'>%3</a>")
        .arg(QUrl::fromLocalFile(Folder(path)).toString(QUrl::FullyEncoded).toHtmlEscaped(),
             QLatin1String(style), shownHtml);
}

}  // namespace

QStringList CInformationDlg::PathLines(const QString& path, const QFontMetrics& metrics, int width)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path.at(i) == QLatin1Char('/')) {
            parts.append(path.mid(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < path.size())
        parts.append(path.mid(start));

    QStringList lines;
    QString line;
    for (const QString& part : parts) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + part) > width) {
            lines.append(line);
            line.clear();
        }
        if (metrics.horizontalAdvance(part) <= width) {
            line += part;
            continue;
        }
        // No slash to break at: cut where the line is full.
        for (const QChar c : part) {
            if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
                lines.append(line);
                line.clear();
            }
            line += c;
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}

CInformationDlg::CInformationDlg(QWidget* parent)
    : QFrame(parent, kFlags), m_pUi(std::make_unique<Ui::CUiSnapshotInfoWnd>())
{
    m_pUi->setupUi(this);
    setFixedSize(kLeastWidth, kLeastHeight);
    m_pUi->m_pLabelPic->hide();
    // The picture is scaled to the room the toast leaves it: a large one
    // would otherwise ask its own size of the layout and push the text out.
    m_pUi->m_pLabelPic->setMinimumSize(1, 1);
    // A text is wrapped, a path laid out in lines of the field's width.
    m_pUi->m_pLabelPath->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pHideTimer = new QTimer(this);
    m_pHideTimer->setSingleShot(true);
    connect(m_pHideTimer, &QTimer::timeout, this, &CInformationDlg::OnClose);
    connect(m_pUi->m_pLabelPath, &QTextBrowser::anchorClicked, this, &CInformationDlg::OnAnchorClicked);
    m_pClickHideTimer = new QTimer(this);
    m_pClickHideTimer->setSingleShot(true);
    connect(m_pClickHideTimer, &QTimer::timeout, this, &QWidget::hide);
    // The text field takes the clicks on the text for itself.
    m_pUi->m_pLabelPath->viewport()->installEventFilter(this);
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
    toast->SetTextLabelOpenExternalLinks(isPath);
    toast->SetText(text);
    // The text sized the toast.
    toast->MoveToCorner(parent);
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
        FitToText(kMostTextWidth);
        return;
    }
    ShowPath(text, kMostTextWidth, "background-color:transparent;border:none;color: rgb(255, 255, 255);");
}

void CInformationDlg::ShowPath(const QString& path, int mostWidth, const char* style)
{
    m_pUi->m_pLabelPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The lines break after slashes only: the text layout would also break
    // at hyphens and in the middle of a name.
    const int room = mostWidth - 2 * int(std::ceil(m_pUi->m_pLabelPath->document()->documentMargin()));
    QStringList lines = PathLines(path, QFontMetrics(m_pUi->m_pLabelPath->font()), room);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    m_pUi->m_pLabelPath->setHtml(FolderLinkHtml(path, lines.join(QStringLiteral("<br>")), style));
    FitToText(mostWidth);
}

void CInformationDlg::FitToText(int mostWidth)
{
    QTextBrowser* field = m_pUi->m_pLabelPath;
    const std::unique_ptr<QTextDocument> probe(field->document()->clone());
    probe->setDefaultFont(field->font());
    probe->setDefaultTextOption(field->document()->defaultTextOption());
    probe->setTextWidth(-1);
    const int width = qBound(kLeastTextWidth, int(std::ceil(probe->size().width())), mostWidth);
    probe->setTextWidth(width);
    const int height = int(std::ceil(probe->size().height()));

    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    // A picture over the text keeps the room (with the spacing below it)
    // that the smallest toast leaves above one line of text.
    int picture = 0;
    if (m_pUi->m_pLabelPic->isVisibleTo(this)) {
        QTextDocument line;
        line.setDefaultFont(field->font());
        line.setDocumentMargin(field->document()->documentMargin());
        line.setPlainText(QStringLiteral("/"));
        picture = kLeastHeight - margins.top() - margins.bottom() - int(std::ceil(line.size().height()));
    }
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const int most = shown ? shown->availableGeometry().height() / 2 : 512;
    const int toastHeight
        = qBound(kLeastHeight, margins.top() + picture + height + margins.bottom(), qMax(most, kLeastHeight));
    const int fieldHeight = toastHeight - margins.top() - margins.bottom() - picture;
    field->setFixedWidth(width);
    field->setMinimumHeight(qMin(height, fieldHeight));
    // Beside a picture the field is as high as its room, so the picture
    // keeps its own.
    field->setMaximumHeight(picture > 0 ? fieldHeight : QWIDGETSIZE_MAX);
    // Sized to its text, the field needs a scroll bar only past half the
    // screen: one left from a lower field would narrow the lines and break
    // them again.
    field->setVerticalScrollBarPolicy(height > fieldHeight ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFixedSize(qMax(kLeastWidth, margins.left() + width + margins.right()), toastHeight);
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
    if (m_bLinkMode)
        return m_pUi->m_pLabelPath->document()->toRawText().remove(QChar::LineSeparator);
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

void CInformationDlg::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void CInformationDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        HideOnClick();
}

bool CInformationDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pUi->m_pLabelPath->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton
            && m_pUi->m_pLabelPath->anchorAt(release->position().toPoint()).isEmpty())
            HideOnClick();
    }
    return QFrame::eventFilter(watched, event);
}

void CInformationDlg::HideOnClick()
{
    if (m_iClickHideDelayMs <= 0)
        hide();
    else if (!m_pClickHideTimer->isActive())
        m_pClickHideTimer->start(m_iClickHideDelayMs);
}

void CInformationDlg::hideEvent(QHideEvent* event)
{
    // Shown again, the toast counts its 3 seconds afresh.
    m_pHideTimer->stop();
    m_pClickHideTimer->stop();
    QFrame::hideEvent(event);
}

void CInformationDlg::OnAnchorClicked(const QUrl& url)
{
    // The link is a file URL: its local path keeps "#" and "?" of folder names.
    QDesktopServices::openUrl(url.isLocalFile() ? QUrl::fromLocalFile(url.toLocalFile()) : url);
}

