#pragma once

namespace Zelvio {

// A multi-row change on the shared connection: holds the database lock from
// "begin immediate;" to "commit", and rolls back whatever did not commit, so
// no change is ever left half written. Nested on one thread it becomes a
// savepoint of the outer transaction. Once a statement inside has failed
// (also when an error handler took the failure) the whole transaction is
// doomed: later statements do not run and Commit rolls back.
class CDBTransaction {
public:
    // A failing begin follows the database error policy.
    CDBTransaction();
    ~CDBTransaction();
    CDBTransaction(const CDBTransaction&) = delete;
    CDBTransaction& operator=(const CDBTransaction&) = delete;

    // True when the change is written; false when it was rolled back.
    bool Commit();
    // True once a statement inside has failed (the begin included) or the
    // transaction has ended, so a caller can tell which of its steps doomed it.
    bool Failed() const;
    void Rollback();

private:
    void Finish();

    int m_level;
    bool m_open;
};

}  // namespace Zelvio
