#pragma once

#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

// The client's own tooltip, one at a time: it stays 8 seconds (longer for long
// texts), keeps inside the available screen area and can be updated in place.
// GUI thread only.
class CToolTip {
public:
    CToolTip() = delete;

    static void showText(const QPoint& globalPos, const QString& text, QWidget* widget = nullptr);
    static void showText(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect);
    // Where a tip about a field is given: it then shows just under the
    // field, not over what was typed in it, or above it at the screen's foot.
    static QPoint AtField(const QWidget* field);
    // The same for a field drawn inside a widget, such as a table's cell:
    // field in the widget's coordinates.
    static QPoint AtField(const QWidget* widget, const QRect& field);
    // Gives the field the focus and shows the text at it: under the field,
    // or, where it would lie over a button of the field's window there,
    // beside the field on its row or above it.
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
    static QPoint BesideField(const QWidget* field);
    static QPoint AboveField(const QWidget* field, int tipHeight);
    // Whether the tip's place (global) lies over a button shown in the
    // field's window.
    static bool CoversAButton(const QRect& tip, const QWidget* field);
    // The point a tip of the size is given at: globalPos, or what place
    // gives for the tip's size when it is set.
    using Place = std::function<QPoint(const QSize& tip)>;
    static void Show(const QPoint& globalPos, const QString& text, QWidget* widget, const QRect& rect,
                     const char* objectName, const Place& place = {});
};
