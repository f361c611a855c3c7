#pragma once

#include <QDateTime>
#include <QStandardItemModel>

#include <memory>
#include <mutex>

class QTreeView;

// The event list: texts the presenter adds from any thread, each with its
// time, newest last. While it lives it is the presenter's event list.
class CEventModel : public QStandardItemModel {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 1000;
    static constexpr int kFlagRole = Qt::UserRole;

    explicit CEventModel(QTreeView* parent = nullptr);
    ~CEventModel() override;

    // Any thread; the row is added on the model's thread.
    void AddEvent(const QString& text, const QDateTime& time, bool flag);

private:
    // What the presenter's sink reaches the model through: cleared under its
    // lock before the model goes, so no thread posts to a deleted model.
    struct Mailbox {
        std::recursive_mutex mutex;
        CEventModel* model = nullptr;
    };

    void AppendEvent(const QString& text, const QDateTime& time, bool flag);

    std::shared_ptr<Mailbox> m_mailbox;
};
