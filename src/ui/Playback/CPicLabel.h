#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>

// One thumbnail of a picture grid: the picture scaled into its frame, a
// yellow frame while selected, a busy animation in its lower right corner
// and, when it has one, the camera's name on a dark band along its foot.
// A press is reported and then left to the grid, which selects.
class CPicLabel : public QLabel {
    Q_OBJECT
public:
    explicit CPicLabel(QWidget* parent = nullptr);

    // Keeps the key; an existing file becomes the picture (its path as given),
    // a missing one keeps the picture and path it had.
    void PutPicture(uint key, const QString& path);
    // Repaints only on a change.
    bool SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    uint GetPicLsh() const { return m_uLsh; }
    QString GetPicPath() const { return m_strPath; }
    void SetTips(const QString& tips);
    // A name wider than the thumbnail is cut with an ellipsis and then shown
    // whole as the tool tip; empty shows none.
    void SetName(const QString& name);
    QString GetName() const { return m_strName; }
    // 0 ends the animation; any other state shows frame 8 - state % 8 (1 to 8).
    void SetAnimationState(int state);
    bool IsAnimating() const { return m_bAnimating; }
    // The frame shown, 0 while not animating.
    int AnimationFrame() const { return m_bAnimating ? m_nFrame : 0; }

signals:
    void SignalPicLabelClicked();
    void SignalDoubleClicked(uint uLsh);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowName();

    uint m_uLsh = 0;
    QString m_strPath;
    QString m_strName;
    QString m_strTips;
    bool m_bSelected = false;
    bool m_bAnimating = false;
    QPixmap m_picture;
    QPixmap m_animation;
    QColor m_frameColor;
    int m_nFrame = 0;
};
