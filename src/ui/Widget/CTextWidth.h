#pragma once

#include <QObject>
#include <QPointer>

class QComboBox;
class QWidget;

// Holds a form's fixed width as the least: once shown, and again when the
// font or the language changes, a combo box, spin box, label or button gets
// the width its texts need (a longer item, the widest value, a translation),
// and a combo box's list the width its items need.
class CTextWidth : public QObject {
public:
    explicit CTextWidth(QWidget* widget);

    bool eventFilter(QObject* object, QEvent* event) override;

    static void Fit(QWidget* widget);

    // Holds the combo box's width as a CTextWidth does, and from its first
    // showing on the box grows to its items as they come (as
    // AdjustToContents does) and Fit holds each new width as its least.
    // Also widens the box's list, whenever it opens, as FitList does.
    static void FollowItems(QComboBox* combo);

    // Widens the box's open list to show each item whole: drawn as menu
    // entries, the items keep more room beside their texts than the box's
    // field. The list stays on the screen.
    static void FitList(QComboBox* combo);

private:
    CTextWidth(QWidget* widget, bool followItems);

    // The width the widget's own text asks for.
    static int TextHint(const QWidget* widget);
    // The width of the box's list window that shows each item whole.
    static int ListWidth(const QComboBox* combo);
    // Fits the box's list each time it opens.
    void WatchList(QComboBox* combo);

    bool m_followItems = false;
    QPointer<QWidget> m_pList;
};
