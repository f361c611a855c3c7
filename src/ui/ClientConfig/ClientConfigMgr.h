#pragma once

#include "ClientConfig.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace qZelvio {
class CTextCodec;
}

// The installation-wide settings of "Setup.xml" (read once at start, never
// written) and the two code pages of the business layer's 8-bit texts. The
// one instance is Zelvio::CSingleton<ClientConfigMgr>::Instance().
class ClientConfigMgr {
public:
    enum ConfigType {
        Translator = 0,
        LogLevel = 1,
        VersionType = 2,
        DBToolName = 3,
        DefaultDevicePassword = 4,
        DDNSDomainSuffix = 5,
        DDNSServerHost = 6,
        DDNSServerHostDomestic = 7,
        DefaultCameraPassword = 8,
        // 1: the floating tool bars of the live and playback windows show.
        ShowPlayWndToolsBar = 9,
        // The relay server the devices' "Default" e-mail mode sends through.
        EmailRelayServer = 11,
    };

    static const char* const kDefaultDBToolName;  // "Quorvel"
    static const char* const kDefaultDevicePassword;  // "418305"
    static const char* const kDefaultDDNSDomainSuffix;
    static const char* const kDefaultDDNSServerHost;
    static const char* const kDefaultDDNSServerHostDomestic;
    static const char* const kDefaultCameraPassword;  // "70629"
    static const char* const kDefaultEmailRelayServer;

    ClientConfigMgr();
    virtual ~ClientConfigMgr();
    ClientConfigMgr(const ClientConfigMgr&) = delete;
    ClientConfigMgr& operator=(const ClientConfigMgr&) = delete;

    // Appends one entry per element child of the root. False, adding nothing,
    // when the file is missing, unreadable or not well-formed.
    bool LoadConfigXml(const QString& path);

    QString GetKey(int type) const;
    // The first entry with the type's key, or null.
    ClientConfig* GetClientConfig(int type) const;
    // The entry's value as a decimal integer; 0 when missing or not a number.
    int GetIntConfig(int type) const;
    // A bare file name, looked up in the application directory.
    QString GetDBToolName() const;
    // The maintenance program beside the executable; empty without a name.
    QString GetDBToolPath() const;

    const qZelvio::CTextCodec* GetLocaleCodec() const { return m_localeCodec; }
    // GBK for languages 0 and 1 (and without a setting), the locale otherwise.
    const qZelvio::CTextCodec* GetDeviceCodec() const { return m_deviceCodec.load(std::memory_order_acquire); }

    // The factory password of new devices: never logged or shown.
    QString GetFactoryPassword() const;
    // The password an IP channel added to a recorder starts with; the entry
    // may hold it in the protected form of replayed passwords. Never logged.
    QString GetDefaultCameraPassword() const;
    // The brand's DDNS suffix appended to bare domain names (with its dot).
    QString GetDDNSDomainSuffix() const;
    // The maker's DDNS server host: the first unless VersionType is 0.
    QString GetDDNSServerHost() const;
    // The SMTP relay of the "Default" e-mail mode.
    QString GetEmailRelayServer() const;

    // Drops every entry; the readers then give the defaults.
    void Clear();

private:
    void UpdateDeviceCodec();

    // Written by the load at start and by Clear() at shut-down, both on the GUI
    // thread; worker threads only ever read the codecs, which are kept apart.
    std::vector<std::unique_ptr<ClientConfig>> m_vecConfig;
    const qZelvio::CTextCodec* m_localeCodec;
    const qZelvio::CTextCodec* m_gbkCodec;
    std::atomic<const qZelvio::CTextCodec*> m_deviceCodec;
    QString m_strDBToolName;

    QString GetTextConfig(int type, const char* defaultValue) const;
};
