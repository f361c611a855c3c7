#pragma once

#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// The client's own tooltip, one at a time: it stays 8 seconds (longer for long
// texts), keeps inside the available screen area and can be updated in place.
// GUI thread only.
class CToolTip {
public:
    CToolTip() = delete;

    static void showText(const QPoint& globalPos, const QString& text, QWidget* widget = nullptr);
    static void showText(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect);
    // Gives the field the focus and shows the text at its top left corner.
    static void ShowAtField(QWidget* field, const QString& text);
    static void ShowTextUpdatabel(const QPoint& globalPos, const QString& text, QWidget* widget = nullptr);
    static void HideTipImmediately();
    static bool isVisible();
    static QString text();
    static QFont font();
    static void setFont(const QFont& font);
    static QPalette palette();
    static void setPalette(const QPalette& palette);

private:
    static void Show(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect,
                     const char* objectName);
};
