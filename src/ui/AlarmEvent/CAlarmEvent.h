#pragma once

#include "Frame/CBaseFrame.h"

class QFrame;
class QLabel;
class QToolButton;

// The alarm panel below the main window's pages: a strip that expands into
// the alarm list and back, and can be asked for at full size or as a tab.
// The list and its linkage actions come with the alarm subsystem; this is
// the panel's frame and the calls the main window makes.
class CAlarmEvent : public CBaseFrame {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 30;
    static constexpr int kRaisedHeight = 215;

    explicit CAlarmEvent(QWidget* parent = nullptr);

    FrameType GetType() override { return qZelvio::struFrameTypeData::AlarmEvent; }
    // The list is expanded (the panel then stands 215 high).
    bool IsRaise() const { return m_bRaise; }

signals:
    void Raise(bool bRaise);
    void ShowMaxSize();
    void ShowAlarmToTab(int type);

public slots:
    // Expands or collapses the list.
    void SetRaise(bool bRaise);
    // Asked for at full size: the fixed height goes.
    void OnMaxsizeState();
    // Back from a tab: shown again, collapsed.
    void OnCloseTab();

private:
    bool m_bRaise = false;
    QToolButton* m_pRaiseBtn;
    QToolButton* m_pTabBtn;
    QFrame* m_pListArea;
};
