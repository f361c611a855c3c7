#include "CSecretStore.h"

#include "Log/LogService.h"
#include "StringResource.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace Zelvio {

const char* const CSecretStore::kKeyFileName = "Zelvio.key";
const char* const CSecretStore::kPrefix = "enc1:";

static_assert(crypto_secretbox_KEYBYTES == 32, "key size");

CSecretStore::CSecretStore()
{
    sodium_memzero(m_key, sizeof m_key);
}

CSecretStore::~CSecretStore()
{
    sodium_memzero(m_key, sizeof m_key);
}

bool CSecretStore::SetKeyFile(const std::string& path)
{
    ZORP_Guard guard(m_mutex);
    m_haveKey = false;
    sodium_memzero(m_key, sizeof m_key);
    m_keyFile = path;
    return LoadOrCreate(path);
}

void CSecretStore::ResetKeyFile()
{
    ZORP_Guard guard(m_mutex);
    m_haveKey = false;
    sodium_memzero(m_key, sizeof m_key);
    m_keyFile.clear();
}

std::string CSecretStore::KeyFile()
{
    ZORP_Guard guard(m_mutex);
    if (m_keyFile.empty())
        return g_struStrResource.strAppDir + kKeyFileName;
    return m_keyFile;
}

bool CSecretStore::EnsureKey()
{
    if (m_haveKey)
        return true;
    if (m_keyFile.empty())
        m_keyFile = g_struStrResource.strAppDir + kKeyFileName;
    return LoadOrCreate(m_keyFile);
}

bool CSecretStore::LoadOrCreate(const std::string& path)
{
    if (sodium_init() < 0)
        return false;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        // Only a regular file: a pipe in its place would block the read.
        struct stat info;
        ssize_t n = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? read(fd, m_key, sizeof m_key) : -1;
        close(fd);
        if (n != ssize_t(sizeof m_key)) {
            WriteLog(ERR, __FILE__, __LINE__, "[ov][CSecretStore]Key file '%s' is damaged", path.c_str());
            sodium_memzero(m_key, sizeof m_key);
            return false;
        }
        m_haveKey = true;
        return true;
    }
    // Created exclusively, owner-only, and only then filled.
    crypto_secretbox_keygen(m_key);
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        WriteLog(ERR, __FILE__, __LINE__, "[ov][CSecretStore]Cannot create key file '%s'", path.c_str());
        sodium_memzero(m_key, sizeof m_key);
        return false;
    }
    bool written = write(fd, m_key, sizeof m_key) == ssize_t(sizeof m_key);
    written = close(fd) == 0 && written;
    if (!written) {
        unlink(path.c_str());
        sodium_memzero(m_key, sizeof m_key);
        return false;
    }
    m_haveKey = true;
    return true;
}

bool CSecretStore::IsEncrypted(const std::string& stored)
{
    return stored.compare(0, strlen(kPrefix), kPrefix) == 0;
}

std::string CSecretStore::Encrypt(const std::string& plain)
{
    if (plain.empty())
        return std::string();
    ZORP_Guard guard(m_mutex);
    if (!EnsureKey())
        return std::string();
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, m_key);
    std::vector<char> text(sodium_base64_encoded_len(box.size(), sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    return std::string(kPrefix) + text.data();
}

bool CSecretStore::Decrypt(const std::string& stored, std::string& plain)
{
    if (!IsEncrypted(stored)) {
        plain = stored;
        return true;
    }
    plain.clear();
    std::string text = stored.substr(strlen(kPrefix));
    std::vector<unsigned char> box(text.size());
    size_t length = 0;
    if (sodium_base642bin(box.data(), box.size(), text.c_str(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return false;
    ZORP_Guard guard(m_mutex);
    if (!EnsureKey())
        return false;
    size_t plainLength = length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    std::vector<unsigned char> out(plainLength + 1);
    if (crypto_secretbox_open_easy(out.data(), box.data() + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, box.data(), m_key) != 0)
        return false;
    plain.assign(reinterpret_cast<char*>(out.data()), plainLength);
    sodium_memzero(out.data(), out.size());
    return true;
}

}  // namespace Zelvio
