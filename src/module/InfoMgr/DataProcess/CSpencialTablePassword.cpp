#include "CSpencialTablePassword.h"

#include "CBaseProcess.h"
#include "CSQLite3Recordset.h"

#include "Log/LogService.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"

#include <corlink/Corlink.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Zelvio {

namespace {

// The stored text of one value and the length kept beside it. A value that
// cannot be encrypted is stored empty, never in clear.
void Encrypt(CSQLite3Params& params, const std::string& text)
{
    std::string stored = CSingleton<CSecretStore>::Instance()->Encrypt(text);
    if (stored.empty() && !text.empty()) {
        ZLOG(ERR, "[ov][CSpencialTablePassword]Cannot encrypt the remembered login, it is not stored");
        params.emplace_back(std::string());
        params.emplace_back(0);
        return;
    }
    params.emplace_back(stored);
    params.emplace_back(static_cast<int>(text.size()));
}

// The values of both writing statements: the encrypted name, its length,
// the encrypted password, its length.
CSQLite3Params EncryptAndGetParams(const std::string& name, const std::string& password)
{
    CSQLite3Params params;
    Encrypt(params, name);
    Encrypt(params, password);
    return params;
}

// An older row: standard Base64 whose "=" padding was removed.
std::string DecodeBase64(std::string text, int length)
{
    size_t padded = (static_cast<size_t>(length) + 2) / 3 * 4;
    while (text.size() < padded || text.size() % 4 != 0)
        text += '=';
    // Room for everything the text holds, should it be longer than its length
    // says; the value is cut to that length.
    std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3, 0);
    int decoded = Decrypt_Base64(text.c_str(), bytes.data(), static_cast<int>(text.size()));
    if (decoded < 0) {
        ZLOG(ERR, "[ov][CSpencialTablePassword]The remembered login cannot be decoded");
        return std::string();
    }
    size_t size = std::min(static_cast<size_t>(decoded), static_cast<size_t>(length));
    const char* value = reinterpret_cast<const char*>(bytes.data());
    // A text holding a NUL byte ends there.
    return std::string(value, strnlen(value, size));
}

std::string Decode(const std::string& stored, int length)
{
    if (length <= 0)
        return std::string();
    if (!CSecretStore::IsEncrypted(stored))
        return DecodeBase64(stored, length);
    std::string plain;
    if (!CSingleton<CSecretStore>::Instance()->Decrypt(stored, plain)) {
        ZLOG(ERR, "[ov][CSpencialTablePassword]The remembered login cannot be decrypted");
        return std::string();
    }
    // A text holding a NUL byte ends there.
    return std::string(plain.c_str());
}

}  // namespace

bool CSpencialTablePassword::IsTableCreate()
{
    bool found = false;
    CBaseProcess::Query("SELECT * FROM sqlite_master WHERE (type = 'table' AND name = ?);", {"TSpecial1"},
                        [&](const CSQLite3Recordset&) { found = true; });
    return found;
}

void CSpencialTablePassword::CreateTable()
{
    CBaseProcess::Execute("CREATE TABLE TSpecial1(Symbol1 VARCHAR(256), Size1 INTEGER, Symbol2 VARCHAR(256), "
                          "Size2 INTEGER)",
                          {});
}

bool CSpencialTablePassword::HasValues()
{
    bool found = false;
    CBaseProcess::Query("SELECT * FROM TSpecial1 LIMIT 1;", {}, [&](const CSQLite3Recordset&) { found = true; });
    return found;
}

bool CSpencialTablePassword::Select(std::string& name, std::string& password)
{
    bool found = false;
    std::string storedName, storedPassword;
    int nameLength = 0, passwordLength = 0;
    CBaseProcess::Query("SELECT * FROM TSpecial1 LIMIT 1;", {}, [&](const CSQLite3Recordset& rs) {
        storedName = rs.GetString(0);
        nameLength = rs.GetInt(1);
        storedPassword = rs.GetString(2);
        passwordLength = rs.GetInt(3);
        found = true;
    });
    if (!found)
        return false;
    name = Decode(storedName, nameLength);
    password = Decode(storedPassword, passwordLength);
    return true;
}

void CSpencialTablePassword::Update(const std::string& name, const std::string& password)
{
    CBaseProcess::Execute("UPDATE TSpecial1 SET Symbol1 = ?, Size1 = ?, Symbol2 = ?, Size2 = ?;",
                          EncryptAndGetParams(name, password));
}

void CSpencialTablePassword::InsertInto(const std::string& name, const std::string& password)
{
    CBaseProcess::Execute("INSERT INTO TSpecial1 VALUES (?, ?, ?, ?);", EncryptAndGetParams(name, password));
}

}  // namespace Zelvio
