#pragma once

#include <QPixmap>
#include <QPushButton>

// The side button of a fancy line edit: paints only its picture, centred, and
// fades it in and out while auto-hide is on.
// Same operations as the kit's icon button, which takes its place once both
// live in one tree.
class CFancyLineEditButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(float m_fIconOpacity READ IconOpacity WRITE SetIconOpacity)
    Q_PROPERTY(bool m_bAutoHide READ AutoHide WRITE SetAutoHide)
    Q_PROPERTY(QPixmap m_pixmap READ GetPixmap WRITE SetPixmap)
public:
    explicit CFancyLineEditButton(QWidget* parent = nullptr);

    void SetPixmap(const QPixmap& pixmap);
    QPixmap GetPixmap() const { return m_pixmap; }
    void SetIconOpacity(float opacity);
    float IconOpacity() const { return m_fIconOpacity; }
    void SetAutoHide(bool autoHide) { m_bAutoHide = autoHide; }
    bool AutoHide() const { return m_bAutoHide; }
    // Fades the picture to fully shown or fully hidden over 160 ms.
    void AnimateShow(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_fIconOpacity = 1.0f;
    bool m_bAutoHide = false;
    QPixmap m_pixmap;
};
