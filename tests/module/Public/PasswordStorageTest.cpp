// The remembered login at module start: its table and row are made where
// missing, a stored row is loaded, and only a new value is written.
#include "../InfoMgr/DataProcess/DBFixture.h"

#include "Public/CPasswordStorageMgr.h"

using namespace Zelvio;
using namespace ZelvioTest;

namespace {

class PasswordStorage : public DBTest {
public:
    std::string Row()
    {
        return Scalar("SELECT Symbol1 || ',' || Size1 || ',' || Symbol2 || ',' || Size2 FROM TSpecial1");
    }
    std::string Rows() { return Scalar("SELECT COUNT(*) FROM TSpecial1"); }
};

}  // namespace

TEST_F(PasswordStorage, AMissingTableOrRowIsMadeWithEmptyValues)
{
    Exec("DROP TABLE TSpecial1");
    {
        CPasswordStorageMgr store;
        std::string user = "x", password = "x";
        store.GetUserAndPassword(user, password);
        EXPECT_EQ(user, "");
        EXPECT_EQ(password, "");
    }
    EXPECT_EQ(Rows(), "1");
    EXPECT_EQ(Row(), ",0,,0");

    Exec("DELETE FROM TSpecial1");
    CPasswordStorageMgr again;
    EXPECT_EQ(Rows(), "1");
    EXPECT_EQ(Row(), ",0,,0");
}

TEST_F(PasswordStorage, AStoredRowIsLoadedAndOnlyANewValueIsWritten)
{
    // An older Base64 row: "admin" and "12345".
    Exec("INSERT INTO TSpecial1 VALUES ('YWRtaW4', 5, 'MTIzNDU', 5);"
         "CREATE TABLE Writes (n INTEGER);"
         "CREATE TRIGGER W AFTER UPDATE ON TSpecial1 BEGIN INSERT INTO Writes VALUES (1); END;");
    CPasswordStorageMgr store;
    EXPECT_EQ(Rows(), "1");
    std::string user, password;
    store.GetUserAndPassword(user, password);
    EXPECT_EQ(user, "admin");
    EXPECT_EQ(password, "12345");

    store.SetUserAndPassword("admin", "12345");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Writes"), "0");
    store.SetUserAndPassword("admin", "Kept-Secret-9");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Writes"), "1");
    EXPECT_EQ(Scalar("SELECT substr(Symbol1, 1, 5) || substr(Symbol2, 1, 5) || Size2 FROM TSpecial1"), "enc1:enc1:13");

    CPasswordStorageMgr reloaded;
    reloaded.GetUserAndPassword(user, password);
    EXPECT_EQ(user, "admin");
    EXPECT_EQ(password, "Kept-Secret-9");
    CBaseProcess::CloseSQLite3Conn();
    EXPECT_EQ(ReadFile(DBPath()).find("Kept-Secret"), std::string::npos);
}
