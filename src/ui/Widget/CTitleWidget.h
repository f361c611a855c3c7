#pragma once

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QWidget>

#include <cstdint>

// The painted title bar of every dialog: background colour or picture, a small
// title picture at the left and the title, shortened when it does not fit.
class CTitleWidget : public QWidget {
    Q_OBJECT
public:
    explicit CTitleWidget(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString GetTitle() const { return m_strTitle; }
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment GetAlignment() const { return m_alignment; }
    void SetTextColor(const QColor& colour) { m_textColor = colour; }
    QColor TextColor() const { return m_textColor; }
    void SetBackgroundColor(const QColor& colour) { m_backgroundColor = colour; }
    void SetBackgroundPixmap(const QPixmap& pixmap) { m_backgroundPixmap = pixmap; }
    void SetTitlePixmap(const QPixmap& pixmap) { m_titlePixmap = pixmap; }
    void SetTextMargins(int left, int top, int right, int bottom);
    void SetTextMargins(const QMargins& margins);
    void GetTextMargins(int* left, int* top, int* right, int* bottom) const;
    QMargins TextMargins() const;
    void PaintTitle(QPainter* painter);

    // The text PaintText would draw and its flags, for a rectangle of that width.
    QString TextToDraw(const QRect& rect, int* flags) const;
    // Where the painted title's letters lie, in the widget's coordinates.
    QRect TextRect() const;

protected:
    virtual void PaintText(QPainter* painter, const QRect& rect);
    virtual void PaintBackground(QPainter* painter);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The rectangle the title is drawn into within RECT, with its text and flags.
    QRect TextTarget(const QRect& rect, QString* text, int* flags) const;
    // A shortened title shows whole in the tool tip.
    void UpdateToolTip();

    QString m_strTitle;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QPixmap m_titlePixmap;
    QPixmap m_backgroundPixmap;
    QColor m_backgroundColor;
    QColor m_textColor = Qt::white;
    int16_t m_marginLeft = 0;
    int16_t m_marginTop = 0;
    int16_t m_marginRight = 0;
    int16_t m_marginBottom = 0;
    bool m_bTipIsTitle = false;
};
