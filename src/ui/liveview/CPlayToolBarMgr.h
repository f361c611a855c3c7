#pragma once

#include <QVector>

class QWidget;

// The play-window tool bars of the whole program, so that only one of them
// is visible at a time. GUI thread only; a bar registers itself when it is
// built and leaves in its destructor, so nothing here outlives its bar.
class CPlayToolBarMgr {
public:
    static CPlayToolBarMgr s_instance;

    void AddPlayToolBar(QWidget* bar);
    void RemovePlayToolBar(QWidget* bar);
    // Shows bar if it is hidden and hides every other visible bar.
    void ShowToolBar(QWidget* bar);

    const QVector<QWidget*>& GetToolBars() const { return m_toolBars; }

private:
    QVector<QWidget*> m_toolBars;
};
