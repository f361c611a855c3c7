#include "CDecoderOutputWndDivideDataProcess.h"

#include "CBaseProcess.h"
#include "CDBTransaction.h"
#include "CSQLite3Recordset.h"

#include <memory>

namespace Zelvio {

void CDecoderOutputWndDivideDataProcess::InsertInto(std::vector<tagDecoderOutputData::DivideTypeEnum>& types,
                                                    unsigned int outputLSH)
{
    std::unique_ptr<CDBTransaction> transaction;
    if (types.size() >= 2)
        transaction = std::make_unique<CDBTransaction>();
    for (tagDecoderOutputData::DivideTypeEnum type : types) {
        CBaseProcess::Execute("INSERT INTO TInfo_DecoderOutputWndDivide (WndDivideType, DecoderOutputLSH) "
                              "VALUES (?, ?);",
                              {int(type), outputLSH});
    }
    if (transaction)
        transaction->Commit();
}

void CDecoderOutputWndDivideDataProcess::SelectByOutputLSH(std::vector<tagDecoderOutputData::DivideTypeEnum>& types,
                                                           unsigned int outputLSH)
{
    types.clear();
    bool done = CBaseProcess::Query("SELECT WndDivideType FROM TInfo_DecoderOutputWndDivide "
                                    "WHERE DecoderOutputLSH = ? ORDER BY DecoderOutputLSH;",
                                    {outputLSH}, [&](const CSQLite3Recordset& rs) {
                                        types.push_back(tagDecoderOutputData::DivideTypeEnum(rs.GetInt(0)));
                                    });
    if (!done)
        types.clear();
}

}  // namespace Zelvio
