/*
 * Gives a log test seeded users, a running local-log manager and a fixed base time, so that
 * records land at known seconds. Records go in through the manager and are written by ExecuteCmd,
 * after which a search on the page or straight in the manager can find them. The widget helpers
 * reach the page's controls by object name and set them as a user would before the search button's
 * slot is called.
 */
#pragma once

// The local log page's tests: users, a recorder and the local-log manager
// of their own, and operation records written at once.
#include "UserManage/UserFixture.h"
#include "UiTestSupport.h"

#include "LocalLog/CLocalLogWidget.h"
#include "Public/CComboBox.h"
#include "Public/CDateTimeEdit.h"
#include "Public/Table/CTableView.h"

#include "InfoMgr/LocalLogMgr/CLocalLogMgr.h"

#include <QDateTime>

#include <string>
#include <vector>

namespace ZelvioTest {

class LocalLogPageTest : public UserSeedTest {
protected:
    using tagOperationLog = Zelvio::tagOperationLog;

    // The users are seeded before the manager starts. A failed start is fatal here, so the test
    // body is skipped, while TearDown still runs.
    void SetUp() override
    {
        UserSeedTest::SetUp();
        Seed();
        ASSERT_TRUE(Zelvio::CLocalLogMgr::Instance()->InitLocalLogMgr());
        // Built in local time, so the page shows 08:00:00 in whichever time zone the test runs.
        m_base = QDateTime(QDate(2024, 6, 10), QTime(8, 0, 0)).toSecsSinceEpoch();
    }

    void TearDown() override
    {
        Zelvio::CLocalLogMgr::Instance()->UninitLocalLogMgr();
        UserSeedTest::TearDown();
    }

    // The user must exist, as the result of User is used unchecked.
    static unsigned int UserKey(const char* name) { return User(name)->GetUserData().LSH; }

    // Operation records written at once, the n-th n seconds after the base.
    void AddOperations(int count, const char* user, tagOperationLog::LogTypeEnum type = tagOperationLog::LocalLogSearch,
                       unsigned int stream = unsigned(-1))
    {
        // With a count of 3 the rows are "row 0" to "row 2" at m_base to m_base + 2. Both file
        // flags are false, so these rows carry no action.
        for (int i = 0; i < count; ++i)
            Zelvio::CLocalLogMgr::Instance()->AddOperationLog(unsigned(-1), unsigned(-1), stream, long(m_base + i),
                                                              type, "row " + std::to_string(i), UserKey(user),
                                                              false, unsigned(-1), false, unsigned(-1));
        Zelvio::CLocalLogMgr::Instance()->ExecuteCmd();
    }

    static CComboBox* Box(CLocalLogWidget& page, const char* name)
    {
        return page.findChild<CComboBox*>(QString::fromLatin1(name));
    }
    static CTableView* Table(CLocalLogWidget& page)
    {
        return page.findChild<CTableView*>(QStringLiteral("pLocalLogTreeView"));
    }
    // Selects by the item's stored value, not by its text or row. A value the box lacks makes
    // findData return -1, which clears the selection.
    static void Choose(CComboBox* box, int value)
    {
        box->setCurrentIndex(box->findData(value, Qt::UserRole));
    }
    void SetSpan(CLocalLogWidget& page, const QDateTime& from, const QDateTime& to)
    {
        page.findChild<CDateTimeEdit*>(QStringLiteral("pStartTime"))->setDateTime(from);
        page.findChild<CDateTimeEdit*>(QStringLiteral("pEndTime"))->setDateTime(to);
    }
    // An absent value converts to an empty string, so "" means either an empty text or no data for
    // that role.
    static QString Cell(CLocalLogWidget& page, int row, int column, int role = Qt::DisplayRole)
    {
        return Table(page)->model()->index(row, column).data(role).toString();
    }
    static size_t SearchLogs(tagOperationLog::LogTypeEnum type = tagOperationLog::LocalLogSearch)
    {
        Zelvio::CLocalLogMgr::Instance()->ExecuteCmd();
        std::vector<tagOperationLog> out;
        Zelvio::CLocalLogMgr::Instance()->FindOperationLogs(out,
                                                            type == tagOperationLog::LocalLogSearch
                                                                ? tagOperationLog::CategoryLogSearch
                                                                : tagOperationLog::CategoryLogBackup,
                                                            {UserKey("admin")}, unsigned(-1), unsigned(-1), 0,
                                                            long(QDateTime::currentSecsSinceEpoch() + 60), 10000);
        size_t found = 0;
        // The time bound leaves out records made by AddOperations, which lie near m_base (about
        // 1718000000). What counts is what the page itself logged at the current time.
        for (const tagOperationLog& row : out)
            found += row.LogType == type && row.HappenTime > 1750000000 ? 1 : 0;
        return found;
    }

    qint64 m_base = 0;
};

}  // namespace ZelvioTest
