#pragma once

#include <QFrame>
#include <QStringList>

#include <memory>

class QFontMetrics;
class QTimer;
class QUrl;
namespace Ui {
class CUiSnapshotInfoWnd;
}

// The text toast at the lower right of the screen: one shared window for the
// program, hidden 3 seconds after it was shown unless the pointer rests on it.
// A click on it, but for one on its link, hides it at once: it stands over
// whatever lies at the screen's corner, a dialog's buttons say, which the
// pointer resting on it would otherwise keep covered.
// With the link mode the text is a file path shown as a link to its folder.
// A text longer than the smallest toast widens it, then makes it taller, so
// that it is shown whole: words are not cut, a path only after its slashes.
// A path under a picture makes the toast taller only, so the picture keeps
// its shape.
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
    // The text the field shows, without the line breaks laid into a path.
    QString FieldPlainText() const;
    bool IsHideTimerActive() const;
    int HideTimerRemaining() const;

    static constexpr int kShowMs = 3000;
    // The text field's width: that of the smallest toast, at most this.
    static constexpr int kLeastTextWidth = 160;
    static constexpr int kMostTextWidth = 360;
    // The smallest toast.
    static constexpr int kLeastWidth = 200;
    static constexpr int kLeastHeight = 150;
    static constexpr Qt::WindowFlags kFlags = Qt::ToolTip | Qt::FramelessWindowHint;

public slots:
    void OnClose();
    void OnAnchorClicked(const QUrl& url);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Hides the toast after a click, at once or, where a double click means
    // something, once it can no longer be the first of one.
    void HideOnClick();
    void SetClickHideDelay(int ms) { m_iClickHideDelayMs = ms; }

    // The window a toast for parent belongs to: parent's top-level window.
    static QWidget* ToastWindow(QWidget* parent);
    // Re-parents a shared toast to that window.
    void Adopt(QWidget* window);
    // Into the lower right corner of the available area of parent's screen.
    void MoveToCorner(QWidget* parent);
    // The path cut into lines after its slashes, each at most width wide in
    // metrics; a part without a slash that is wider gets lines of its own.
    static QStringList PathLines(const QString& path, const QFontMetrics& metrics, int width);
    // The path as a link to its folder, in lines broken after its slashes
    // of at most mostWidth, and the toast sized to them.
    void ShowPath(const QString& path, int mostWidth, const char* style);
    // Sizes the text field and the toast to the text set, from the smallest
    // toast up to a field of mostWidth and to half the screen's height; a
    // picture shown above the text keeps its room.
    void FitToText(int mostWidth);

    std::unique_ptr<Ui::CUiSnapshotInfoWnd> m_pUi;
    QTimer* m_pHideTimer = nullptr;
    QTimer* m_pClickHideTimer = nullptr;
    int m_iClickHideDelayMs = 0;
    bool m_bLinkMode = false;
};
