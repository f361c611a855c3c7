#include "ClientConfigMgr.h"

#include "Public/CGenericDS.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/CTextCodec.h"
#include "Public/GuiHelper.h"

#include "Log/LogService.h"

#include <QDir>
#include <QFileInfo>

#include <sodium.h>

const char* const ClientConfigMgr::kDefaultDBToolName = "Quorvel";
const char* const ClientConfigMgr::kDefaultDevicePassword = "418305";
const char* const ClientConfigMgr::kDefaultDDNSDomainSuffix = ".vqddns.zelvio.sim";
const char* const ClientConfigMgr::kDefaultDDNSServerHost = "www.vqddns.zelvio.sim";
const char* const ClientConfigMgr::kDefaultDDNSServerHostDomestic = "cn.vqddns.zelvio.sim";
const char* const ClientConfigMgr::kDefaultCameraPassword = "70629";
const char* const ClientConfigMgr::kDefaultEmailRelayServer = "smtp-relay.zelvio.sim";

namespace {

const char* const kKeys[] = {"Translator",      "LogLevel",      "VersionType",         "DBToolName",
                             "DefaultDevicePassword", "DDNSDomainSuffix", "DDNSServerHost",
                             "DDNSServerHostDomestic", "DefaultCameraPassword", "ShowPlayWndToolsBar",
                             nullptr,
                             "EmailRelayServer"};

}  // namespace

ClientConfigMgr::ClientConfigMgr()
    : m_localeCodec(qZelvio::CTextCodec::ForLocale()),
      m_gbkCodec(qZelvio::CTextCodec::ForName("GBK")),
      m_deviceCodec(nullptr),
      m_strDBToolName(QString::fromLatin1(kDefaultDBToolName))
{
    if (!m_gbkCodec)
        m_gbkCodec = m_localeCodec;
    UpdateDeviceCodec();
}

ClientConfigMgr::~ClientConfigMgr() = default;

bool ClientConfigMgr::LoadConfigXml(const QString& path)
{
    CGenericDS root;
    if (!root.LoadXML(path)) {
        // A missing file is the normal case; a present one that does not parse
        // is worth a line, since the program then quietly runs on defaults.
        if (QFileInfo::exists(path))
            ZLOG(ERR, "[ui][ClientConfigMgr]'%s' is unreadable or malformed, the defaults are used",
                 QDir::toNativeSeparators(path).toUtf8().constData());
        return false;
    }
    for (const CGenericDS& child : root.GetChildren()) {
        std::string value;
        child.GetChildByName("Value").GetValue(value);
        auto entry = std::make_unique<ClientConfig>();
        entry->SetKey(QString::fromUtf8(child.GetName().c_str()));
        entry->SetValue(QString::fromUtf8(value.c_str()));
        m_vecConfig.push_back(std::move(entry));
    }
    UpdateDeviceCodec();
    return true;
}

QString ClientConfigMgr::GetKey(int type) const
{
    if (type < 0 || type >= int(sizeof kKeys / sizeof kKeys[0]) || !kKeys[type])
        return QString();
    return QString::fromLatin1(kKeys[type]);
}

ClientConfig* ClientConfigMgr::GetClientConfig(int type) const
{
    const QString key = GetKey(type);
    if (key.isNull())
        return nullptr;
    for (const auto& entry : m_vecConfig) {
        if (entry->m_strKey == key)
            return entry.get();
    }
    return nullptr;
}

int ClientConfigMgr::GetIntConfig(int type) const
{
    ClientConfig* entry = GetClientConfig(type);
    return entry ? entry->m_strValue.trimmed().toInt() : 0;
}

QString ClientConfigMgr::GetDBToolName() const
{
    ClientConfig* entry = GetClientConfig(DBToolName);
    if (!entry)
        return m_strDBToolName;
    // Only a plain name in the application directory: the value must not lead
    // the database step to run a program elsewhere.
    const QString name = entry->m_strValue;
    if (name.isEmpty())
        return QString();
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        ZLOG(ERR, "[ui][ClientConfigMgr]DBToolName '%s' is not a plain file name, '%s' is used",
             name.toUtf8().constData(), kDefaultDBToolName);
        return m_strDBToolName;
    }
    return name;
}

QString ClientConfigMgr::GetDBToolPath() const
{
    const QString name = GetDBToolName();
    return name.isEmpty() ? QString() : qZelvio::GetTargetPath() + name;
}

QString ClientConfigMgr::GetTextConfig(int type, const char* defaultValue) const
{
    ClientConfig* entry = GetClientConfig(type);
    if (!entry || entry->m_strValue.trimmed().isEmpty())
        return QString::fromLatin1(defaultValue);
    return entry->m_strValue.trimmed();
}

QString ClientConfigMgr::GetFactoryPassword() const
{
    // Taken as typed: a password's blanks count.
    ClientConfig* entry = GetClientConfig(DefaultDevicePassword);
    if (!entry || entry->m_strValue.isEmpty())
        return QString::fromLatin1(kDefaultDevicePassword);
    return entry->m_strValue;
}

QString ClientConfigMgr::GetDefaultCameraPassword() const
{
    ClientConfig* entry = GetClientConfig(DefaultCameraPassword);
    std::string plain;
    if (!entry || entry->m_strValue.isEmpty()
        || !Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->Decrypt(entry->m_strValue.toStdString(), plain))
        return QString::fromLatin1(kDefaultCameraPassword);
    const QString password = QString::fromStdString(plain);
    sodium_memzero(plain.data(), plain.size());
    return password;
}

QString ClientConfigMgr::GetDDNSDomainSuffix() const
{
    QString suffix = GetTextConfig(DDNSDomainSuffix, kDefaultDDNSDomainSuffix);
    if (!suffix.startsWith(QLatin1Char('.')))
        suffix.prepend(QLatin1Char('.'));
    return suffix;
}

QString ClientConfigMgr::GetDDNSServerHost() const
{
    ClientConfig* version = GetClientConfig(VersionType);
    if (version && version->m_strValue.trimmed() == QLatin1String("0"))
        return GetTextConfig(DDNSServerHostDomestic, kDefaultDDNSServerHostDomestic);
    return GetTextConfig(DDNSServerHost, kDefaultDDNSServerHost);
}

QString ClientConfigMgr::GetEmailRelayServer() const
{
    return GetTextConfig(EmailRelayServer, kDefaultEmailRelayServer);
}

void ClientConfigMgr::UpdateDeviceCodec()
{
    // Compared unsigned, so a negative language also takes the locale.
    const unsigned language = unsigned(GetIntConfig(Translator));
    m_deviceCodec.store(language <= 1 ? m_gbkCodec : m_localeCodec, std::memory_order_release);
}

void ClientConfigMgr::Clear()
{
    m_vecConfig.clear();
    UpdateDeviceCodec();
}
