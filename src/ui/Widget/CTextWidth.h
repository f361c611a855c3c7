#pragma once

#include <QObject>

class QComboBox;
class QWidget;

// Holds a form's fixed width as the least: once shown, and again when the
// font or the language changes, a combo box, spin box, label or button gets
// the width its texts need (a longer item, the widest value, a translation).
class CTextWidth : public QObject {
public:
    explicit CTextWidth(QWidget* widget);

    bool eventFilter(QObject* object, QEvent* event) override;

    static void Fit(QWidget* widget);

    // Holds the combo box's width as a CTextWidth does, and from its first
    // showing on the box grows to its items as they come (as
    // AdjustToContents does) and Fit holds each new width as its least.
    static void FollowItems(QComboBox* combo);

private:
    CTextWidth(QWidget* widget, bool followItems);

    // The width the widget's own text asks for.
    static int TextHint(const QWidget* widget);

    bool m_followItems = false;
};
