#pragma once

#include <QFont>
#include <QProxyStyle>

class QApplication;
#include <QStyleOption>

class CComboListClicks;
class CComboListWidth;

// The client's widget style over Fusion: progress bars and horizontal sliders
// drawn from pictures, item-view selection as a picture behind the icon, and
// no focus rectangles or styled-panel frames, disabled icons faded, and every combo box's list as
// wide as its items need, handing on the clicks that reach it once closed.
// The style sheet draws on top.
class CZelvioStyle : public QProxyStyle {
    Q_OBJECT
public:
    CZelvioStyle();

    // The client's font in a family; the client starts in Arial.
    static QFont ClientFont(const QString& family = QStringLiteral("Arial"));
    // The client's look on the application: this style, the client's style
    // sheet and its font. Whatever shows a client widget outside the client
    // shows it so.
    static void Install(QApplication& application);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    // A disabled icon is its picture faded: the light icons of the dark bars
    // carry a dark edge for the light menus, which the toolkit's grey
    // disabled picture would turn into a grey halo on the bars.
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;

private:
    void DrawProgressGroove(const QStyleOptionProgressBar* option, QPainter* painter, const QWidget* widget) const;
    void DrawSliderTicks(const QStyleOptionSlider* option, QPainter* painter, const QWidget* widget) const;

    CComboListWidth* m_pListWidth;
    CComboListClicks* m_pListClicks;
};
