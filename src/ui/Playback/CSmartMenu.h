#pragma once

#include <QMenu>

class QAction;
class QActionGroup;

// The smart-search commands of a playback window's context menu, with the
// three sensitivity levels (0 to 2) as exclusive entries; it only signals.
class CSmartMenu : public QMenu {
    Q_OBJECT
public:
    explicit CSmartMenu(QWidget* parent = nullptr);

    QActionGroup* SensitivityGroup() const { return m_pSensitivityGroup; }

public slots:
    // Shows a level without signalling; one no entry has changes nothing.
    void OnSensitivity(int level);

signals:
    void SignalDrawArea();
    void SignalDrawAllArea();
    void SignalClearArea();
    void SignalStartSearch();
    void SignalPreEvent();
    void SignalNextEvent();
    void SignalSensitivityChanged(int level);

private slots:
    void OnSensitivity(QAction* action);

private:
    QActionGroup* m_pSensitivityGroup = nullptr;
};
