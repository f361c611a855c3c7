#pragma once

#include <QAction>

// An action that tells of each change of its enabled state, so that a
// widget can follow it.
class CAction : public QAction {
    Q_OBJECT
public:
    explicit CAction(QObject* parent = nullptr);
    CAction(const QString& text, QObject* parent);
    CAction(const QIcon& icon, const QString& text, QObject* parent);

    // The connection the constructors make; a second call adds nothing.
    void InitAction();

signals:
    void SignalEnabled(bool enabled);

public slots:
    void OnChanged();
};
