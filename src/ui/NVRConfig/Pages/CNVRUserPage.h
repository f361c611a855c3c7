#pragma once

#include "CNVRRecordsPage.h"

#include <memory>

class CAccountTable;
class CRemoteUser;

// The User row: the NVR's own accounts, read at the first selection, added,
// changed and deleted in the edited list; a save writes the list and asks
// to reboot when an account's bound address changed.
class CNVRUserPage : public CNVRRecordsPage {
    Q_OBJECT
public:
    explicit CNVRUserPage(const Context& context);
    ~CNVRUserPage() override;

    void FirstSelection() override;
    void Save() override;

    CAccountTable& Accounts() { return *m_pAccounts; }

private:
    std::unique_ptr<CRemoteUser> MakeDialog(int mode) const;

    CAccountTable* m_pAccounts = nullptr;
};
