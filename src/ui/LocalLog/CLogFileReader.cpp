#include "CLogFileReader.h"

#include "Dialog/CProgress.h"
#include "Public/Table/CTreeViewItem.h"

#include <QPointer>
#include <QThread>

#include <atomic>
#include <memory>

QList<CTreeViewItem*> CLogFileReader::ReadRows(QWidget* parent, qint64 size, const Read& read)
{
    if (size <= kInPlaceBytes)
        return read([](qint64, qint64) { return true; });

    CProgress progress(parent);
    QPointer<CProgress> shown(&progress);
    std::atomic<bool> cancelled { false };
    QObject::connect(&progress, &CProgress::SignalCancel, &progress, [&cancelled] { cancelled = true; });
    QList<CTreeViewItem*> rows;
    std::unique_ptr<QThread> reader(QThread::create([&] {
        qint64 told = -1;
        rows = read([&](qint64 done, qint64 total) {
            // A percent at a time: the dialog need not hear of every row.
            const qint64 percent = total > 0 ? done * 100 / total : 0;
            if (percent != told) {
                told = percent;
                QMetaObject::invokeMethod(
                    &progress, [shown, percent] {
                        if (shown && percent < 100)
                            shown->OnProgressChanged(int(percent), 100);
                    },
                    Qt::QueuedConnection);
            }
            return !cancelled.load();
        });
    }));
    QObject::connect(reader.get(), &QThread::finished, &progress, &CProgress::accept, Qt::QueuedConnection);
    reader->start();
    const bool finished = progress.exec() == QDialog::Accepted;
    // A cancel ends the read at its next element; what it read goes.
    if (!finished)
        cancelled = true;
    reader->wait();
    if (!finished) {
        qDeleteAll(rows);
        rows.clear();
    }
    return rows;
}
