#include "CEventModel.h"

#include "CBusinessInterfaceMgr.h"

#include <QThread>
#include <QTreeView>

CEventModel::CEventModel(QTreeView* parent) : QStandardItemModel(parent)
{
    setColumnCount(2);
    setHeaderData(0, Qt::Horizontal, tr("Time"));
    setHeaderData(1, Qt::Horizontal, tr("Event"));
    m_mailbox = std::make_shared<Mailbox>();
    m_mailbox->model = this;
    std::shared_ptr<Mailbox> mailbox = m_mailbox;
    CBusinessInterfaceMgr::SetEventSink([mailbox](const QString& text, const QDateTime& time, bool flag) {
        std::lock_guard<std::recursive_mutex> lock(mailbox->mutex);
        if (mailbox->model)
            mailbox->model->AddEvent(text, time, flag);
    });
}

CEventModel::~CEventModel()
{
    CBusinessInterfaceMgr::SetEventSink(nullptr);
    std::lock_guard<std::recursive_mutex> lock(m_mailbox->mutex);
    m_mailbox->model = nullptr;
}

void CEventModel::AddEvent(const QString& text, const QDateTime& time, bool flag)
{
    if (QThread::currentThread() == thread()) {
        AppendEvent(text, time, flag);
        return;
    }
    QMetaObject::invokeMethod(this, [this, text, time, flag] { AppendEvent(text, time, flag); },
                              Qt::QueuedConnection);
}

void CEventModel::AppendEvent(const QString& text, const QDateTime& time, bool flag)
{
    auto* when = new QStandardItem(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    when->setEditable(false);
    auto* what = new QStandardItem(text);
    what->setEditable(false);
    what->setToolTip(text);
    when->setData(flag, kFlagRole);
    appendRow(QList<QStandardItem*>() << when << what);
    if (rowCount() > kMaxRows)
        removeRows(0, rowCount() - kMaxRows);
}
