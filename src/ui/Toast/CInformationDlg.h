#pragma once

#include <QFrame>

#include <memory>

class QTimer;
class QUrl;
namespace Ui {
class CUiSnapshotInfoWnd;
}

// The text toast at the lower right of the screen: one shared window for the
// program, hidden 3 seconds after it was shown unless the pointer rests on it.
// With the link mode the text is a file path shown as a link to its folder.
// GUI thread only; other threads go through the presenter.
class CInformationDlg : public QFrame {
    Q_OBJECT
public:
    explicit CInformationDlg(QWidget* parent = nullptr);
    ~CInformationDlg() override;

    static void ShowInformationAtScreenRightBottom(const QString& text, QWidget* parent, bool isPath);
    static void HideInformation();
    // The shared text toast, null before the first call or after its window went.
    static CInformationDlg* Instance();

    void SetText(const QString& text);
    void ReStartTime();
    void SetTextLabelOpenExternalLinks(bool linkMode) { m_bLinkMode = linkMode; }
    void SetPixLabelVisible(bool visible);
    // What the text field shows, as rich text.
    QString FieldHtml() const;
    QString FieldPlainText() const;
    bool IsHideTimerActive() const;
    int HideTimerRemaining() const;

    static constexpr int kShowMs = 3000;
    static constexpr Qt::WindowFlags kFlags = Qt::ToolTip | Qt::FramelessWindowHint;

public slots:
    void OnClose();
    void OnAnchorClicked(const QUrl& url);

protected:
    // The window a toast for parent belongs to: parent's top-level window.
    static QWidget* ToastWindow(QWidget* parent);
    // Re-parents a shared toast to that window.
    void Adopt(QWidget* window);
    // Into the lower right corner of the available area of parent's screen.
    void MoveToCorner(QWidget* parent);
    // A link to the folder of path: the target a file URL, so "#" and "?" in
    // names stay part of the path; the shown text escaped.
    static QString FolderLink(const QString& path, const QString& shown, const char* style);

    std::unique_ptr<Ui::CUiSnapshotInfoWnd> m_pUi;
    QTimer* m_pHideTimer = nullptr;
    bool m_bLinkMode = false;
};
