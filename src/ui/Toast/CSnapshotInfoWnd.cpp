#include "CSnapshotInfoWnd.h"

#include "ui_CInformationDlg.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>

namespace {

QPointer<CSnapshotInfoWnd> g_snapshot;
CSnapshotInfoWnd::Viewer g_viewer;

}  // namespace

CSnapshotInfoWnd::CSnapshotInfoWnd(QWidget* parent) : CInformationDlg(parent)
{
    SetPixLabelVisible(true);
    SetTextLabelOpenExternalLinks(true);
    // A double click opens the picture: a single click hides the toast once
    // no second one can follow.
    SetClickHideDelay(QApplication::doubleClickInterval());
}

void CSnapshotInfoWnd::ShowInformationAtScreenRightBottom(const QString& filePath, QWidget* parent)
{
    QWidget* window = ToastWindow(parent);
    if (g_snapshot) {
        g_snapshot->Adopt(window);
    } else {
        g_snapshot = new CSnapshotInfoWnd(window);
        g_snapshot->setAttribute(Qt::WA_DeleteOnClose);
    }
    CSnapshotInfoWnd* toast = g_snapshot;
    toast->SetFilePath(filePath);
    // The path sized the toast.
    toast->MoveToCorner(parent);
    toast->show();
    toast->ReStartTime();
}

CSnapshotInfoWnd* CSnapshotInfoWnd::Instance()
{
    return g_snapshot;
}

void CSnapshotInfoWnd::SetViewer(Viewer viewer)
{
    g_viewer = std::move(viewer);
}

void CSnapshotInfoWnd::SetFilePath(const QString& filePath)
{
    m_strFilePath = filePath;
    // Whole, as the text toast shows a path, in lines as wide as the picture.
    ShowPath(filePath, kLeastTextWidth, "color: rgb(255, 255, 255);");
    const QPixmap picture(filePath);
    m_pUi->m_pLabelPic->setPixmap(QFileInfo::exists(filePath) && !picture.isNull()
                                      ? picture
                                      : QPixmap(QStringLiteral(":/images/Import/importStream.png")));
}

void CSnapshotInfoWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (g_viewer)
        g_viewer(parentWidget(), m_strFilePath);
    hide();
    CInformationDlg::mouseDoubleClickEvent(event);
}
