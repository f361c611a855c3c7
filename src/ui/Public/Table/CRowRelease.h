#pragma once

#include <QBasicTimer>
#include <QList>
#include <QObject>

class CTreeViewItem;

// Frees rows already taken out of their model a piece per event-loop turn.
// Freeing a search's hundred thousand rows at once, and the allocator's
// sweep of those blocks at the next large allocation, held the GUI thread
// for a tenth of a second; a piece at a time bounds both. Once many rows
// are freed, the heap's free pages go back to the system.
class CRowRelease : public QObject {
public:
    explicit CRowRelease(QObject* parent = nullptr);
    ~CRowRelease() override;
    CRowRelease(const CRowRelease&) = delete;
    CRowRelease& operator=(const CRowRelease&) = delete;

    // Takes the rows, detached from any model, with their children.
    void Release(const QList<CTreeViewItem*>& rows);
    int Pending() const { return int(m_rows.size()); }
    // Frees up to `count` rows now; children count as rows.
    void FreePiece(int count);

    static constexpr int kPiece = 2000;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QList<CTreeViewItem*> m_rows;
    // Rows freed since the pages last went back.
    qsizetype m_freed = 0;
    QBasicTimer m_timer;
};
