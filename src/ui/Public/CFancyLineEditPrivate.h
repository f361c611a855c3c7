#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>

class CFancyLineEdit;
class CIconButton;
class QMenu;

// The two side buttons of a fancy line edit and what belongs to each; opens a
// side's menu when its button is reached by Tab.
class CFancyLineEditPrivate : public QObject {
    Q_OBJECT
public:
    explicit CFancyLineEditPrivate(CFancyLineEdit* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    CFancyLineEdit* m_pLineEdit;
    QPixmap m_pixmaps[2];
    QPointer<QMenu> m_menus[2];  // not owned
    bool m_bMenuTabFocusTrigger[2] = {false, false};
    // Null until made: the first button's events reach the filter before the second exists.
    CIconButton* m_pIconButtons[2] = {nullptr, nullptr};
    bool m_bIconEnabled[2] = {false, false};
};
