#pragma once

#include <QMenu>

// The tag commands of a playback window's context menu; it only signals.
class CTagMenu : public QMenu {
    Q_OBJECT
public:
    explicit CTagMenu(QWidget* parent = nullptr);

signals:
    void SignalDefaultAddTag();
    void SignalCustomAddTag();
    void SignalEditTag();
};
