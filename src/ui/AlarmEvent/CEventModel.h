#pragma once

#include "Public/CObserver.h"

#include <QDateTime>
#include <QStandardItemModel>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// The event list: texts with the time they happened, newest on top, at most
// 1000. Any thread adds through OnAddEvent; the row goes in on the model's
// thread. It also lists failed armings and the results of the daily time
// synchronisation, whose successes it writes into the operation log.
class CEventModel : public QStandardItemModel, public Zelvio::CObserver {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 1000;
    // Description cell: true for a message about a device.
    static constexpr int kDeviceRole = Qt::UserRole + 10;

    explicit CEventModel(QObject* parent = nullptr);
    ~CEventModel() override;

    // Any thread; returns at once.
    void OnAddEvent(const QString& text, const QDateTime& time, const bool& device);
    // The arming manager's error callback; user is the model.
    static void GuardErrorMsg(const std::string& text, void* user);
    // Time synchronisation's notification, on its thread.
    void Update() override;

protected:
    void customEvent(QEvent* event) override;

private:
    // What the presenter's sink reaches the model through: cleared under its
    // lock before the model goes, so no thread posts to a deleted model.
    struct Mailbox {
        std::recursive_mutex mutex;
        CEventModel* model = nullptr;
    };

    void AppendEvent(const QString& text, const QDateTime& time, bool device);

    std::shared_ptr<Mailbox> m_mailbox;
    quint64 m_sinkToken = 0;
    std::function<void(const QString&, const QDateTime&, bool)> m_previousSink;
};
