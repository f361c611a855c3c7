#pragma once

#include <zorp/Zorp.h>

#include <string>

namespace Zelvio {

// Encrypts at rest the passwords that must be replayed to a peer (devices,
// NVRs, stream-media servers, SMTP, the remembered login). The key is one per
// installation, in a file of its own beside the databases (owner-only),
// created at first use. Stored texts carry a version prefix; a text without
// it is an older plain value and is read as it is.
class CSecretStore {
public:
    static const char* const kKeyFileName;  // "Zelvio.key"
    static const char* const kPrefix;       // "enc1:"

    CSecretStore();
    ~CSecretStore();
    CSecretStore(const CSecretStore&) = delete;
    CSecretStore& operator=(const CSecretStore&) = delete;

    // Uses this key file from now on, creating it when missing; without a
    // call, the key lives in the application directory of the string resource.
    bool SetKeyFile(const std::string& path);
    // Forgets the file and key given: the key lives in the application
    // directory again, read or made when first needed, as at a first start.
    void ResetKeyFile();
    std::string KeyFile();

    // The stored form of a password; the empty password stays empty. Empty
    // too when no key can be had, so a password is never stored in clear.
    std::string Encrypt(const std::string& plain);
    // The password of a stored text: decrypted when it has the prefix, as it
    // is otherwise. False when an encrypted text cannot be opened.
    bool Decrypt(const std::string& stored, std::string& plain);

    static bool IsEncrypted(const std::string& stored);

private:
    bool EnsureKey();
    bool LoadOrCreate(const std::string& path);

    ZORP_Mutex m_mutex;
    std::string m_keyFile;
    unsigned char m_key[32];
    bool m_haveKey = false;
};

}  // namespace Zelvio
