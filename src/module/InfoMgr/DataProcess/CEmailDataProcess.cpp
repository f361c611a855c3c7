#include "CEmailDataProcess.h"

#include "CBaseProcess.h"
#include "CDBTransaction.h"
#include "CSQLite3Recordset.h"
#include "DataProcessText.h"

#include "Public/Utility.h"

namespace Zelvio {

using namespace DataProcessText;

namespace {

const char* const kTable = "CEmailDataProcess";

}  // namespace

bool CEmailDataProcess::Select(tagEmailData& email)
{
    bool found = false;
    tagEmailData row;
    CBaseProcess::Query("SELECT * FROM TCFG_Email;", {}, [&](const CSQLite3Recordset& rs) {
        if (found)
            return;
        CopyText(row.SMTPAddr, rs.GetText(0));
        row.SMTPPort = static_cast<uint16_t>(rs.GetInt(1));
        CopyText(row.SMTPUserName, rs.GetText(2));
        CopyText(row.SMTPPwd, PlainPassword(rs.GetString(3), kTable));
        CopyText(row.EmailFrom, rs.GetText(4));
        CopyText(row.EmailTo, rs.GetText(5));
        row.IsSSL = rs.GetInt(6) != 0;
        found = true;
    });
    email = found ? row : tagEmailData();
    return found;
}

void CEmailDataProcess::Update(const tagEmailData& email)
{
    CSQLite3Params params{email.SMTPAddr,  email.SMTPPort, email.SMTPUserName, StoredPassword(email.SMTPPwd, kTable),
                          email.EmailFrom, email.EmailTo,  email.IsSSL};
    // The probe and the write are one step, so two saves never make two rows.
    CDBTransaction transaction;
    int rows = 0;
    CBaseProcess::Query("SELECT COUNT(*) FROM TCFG_Email;", {},
                        [&](const CSQLite3Recordset& rs) { rows = rs.GetInt(0); });
    if (rows > 0)
        CBaseProcess::Execute("UPDATE TCfg_Email SET SMTPAddr = ?, SMTPPort = ?, SMTPUserName = ?, SMTPPwd = ?, "
                              "EmailFrom = ?, EmailTo = ?, IsSSL = ?;",
                              params);
    else
        CBaseProcess::Execute("INSERT INTO TCfg_Email VALUES (?, ?, ?, ?, ?, ?, ?);", params);
    transaction.Commit();
}

void CEmailDataProcess::DeleteAll()
{
    CBaseProcess::Execute("DELETE FROM TCFG_Email;", {});
}

}  // namespace Zelvio
