/*
 * Holds a picture, an opacity and an auto-hide flag, which are also Qt properties, so they can be
 * set by name. AnimateShow depends on the opacity property to run its fade.
 */
#pragma once

#include <QPixmap>
#include <QPushButton>

// A frameless button that paints only its picture, which it can fade in and out.
class CIconButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(float m_fIconOpacity READ GetIconOpacity WRITE SetIconOpacity)
    Q_PROPERTY(bool m_bAutoHide READ GetAutoHide WRITE SetAutoHide)
    Q_PROPERTY(QPixmap m_pixmap READ GetPixmap WRITE SetPixmap)
public:
    explicit CIconButton(QWidget* parent = nullptr);

    void SetPixmap(const QPixmap& pixmap);
    QPixmap GetPixmap() const { return m_pixmap; }
    void SetIconOpacity(float opacity);
    float GetIconOpacity() const { return m_fIconOpacity; }
    void SetAutoHide(bool autoHide) { m_bAutoHide = autoHide; }
    bool GetAutoHide() const { return m_bAutoHide; }
    void AnimateShow(bool visible);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // From 0 (invisible) to 1 (opaque); paintEvent applies it only while m_bAutoHide is true.
    float m_fIconOpacity = 1.0f;
    bool m_bAutoHide = false;
    QPixmap m_pixmap;
};
