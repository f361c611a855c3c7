#pragma once

#include "Public/Table/CTreeViewItem.h"

#include <corlink/Corlink.h>

#include <QString>

#include <atomic>
#include <memory>

// One row of a device log's table, no larger than what it shows: its running
// number and time, and the texts it shares with the entries alike (types,
// names, host, channel, description). It makes its nine display texts, and
// the description's tooltip, when they are asked for, so that a search of a
// million entries lists each repeated text once. Its shown texts are the
// entry's and cannot be written; other roles are stored as in any row.
class CRemoteLogItem : public CTreeViewItem {
public:
    static constexpr int kColumns = 9;

    // The texts of columns 2 to 8.
    struct Texts {
        QString majorType;
        QString minorType;
        QString remoteOperator;
        QString localOperator;
        QString remoteHost;
        QString channel;
        QString description;
    };
    // What the row holds; a copy is as small, shares the texts and makes
    // the same texts on any thread.
    struct Content {
        int id = 0;
        CORLINK_TIME time {};
        std::shared_ptr<const Texts> texts;

        QString Text(int column) const;
    };

    explicit CRemoteLogItem(Content content);
    ~CRemoteLogItem() override;

    const Content& GetContent() const { return m_content; }
    // The rows that exist, the process over: those of the tables, of the
    // pages on their way to them and of the rows a table is freeing.
    static int Count() { return s_count.load(); }

    QVariant data(int column, int role) const override;
    bool SetData(int column, int role, const QVariant& value) override;

private:
    // Whether the row itself answers the role in the column.
    static bool IsShown(int column, int role);

    Content m_content;
    static std::atomic<int> s_count;
};
