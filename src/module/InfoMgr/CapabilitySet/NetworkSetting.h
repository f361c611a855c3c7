// The network setting capability document: the wireless network modes,
// the security modes with their choices and lengths, and WPS.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

struct Certificate {
    bool valid = false;
    RangeElement Certtype;
    RangeElement FileType;

    explicit Certificate(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct EAP_TTLS {
    bool valid = false;
    RangeElement EapolVersion;
    RangeElement InterAuthType;
    MinMaxElement AnonyIdentityLength;
    MinMaxElement UserNameLength;
    MinMaxElement PasswordLength;
    Zelvio::Certificate Certificate;

    explicit EAP_TTLS(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct EAP_PEAP {
    bool valid = false;
    RangeElement EapolVersion;
    RangeElement InterAuthType;
    RangeElement PeapVersion;
    RangeElement PeapLabel;
    MinMaxElement AnonyIdentityLength;
    MinMaxElement UserNameLength;
    Zelvio::Certificate Certificate;

    explicit EAP_PEAP(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct EAP_TLS {
    bool valid = false;
    RangeElement EapolVersion;
    MinMaxElement IdentityLength;
    MinMaxElement PrivateKeyPswdLength;
    Zelvio::Certificate Certificate;

    explicit EAP_TLS(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct WEP {
    bool valid = false;
    RangeElement AuthenticationType;
    RangeElement WEPKeyLength;
    RangeElement WEPKeyType;

    explicit WEP(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct WPA_PSK {
    bool valid = false;
    MinMaxElement WPAKeyLength;
    RangeElement WPAEncryptType;

    explicit WPA_PSK(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct WPA_enterprise {
    bool valid = false;
    RangeElement WPAEncryptType;
    RangeElement AuthType;
    Zelvio::EAP_TTLS EAP_TTLS;
    Zelvio::EAP_PEAP EAP_PEAP;
    Zelvio::EAP_TLS EAP_TLS;

    explicit WPA_enterprise(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// Security modes: 0 none, 1 WEP, 2 WPA personal, 3 WPA enterprise, 4 WPA2
// personal, 5 WPA2 enterprise. The WPA2 records are read from the same
// elements as the WPA ones.
struct SecurityMode {
    bool valid = false;
    std::vector<int32_t> modes;
    Zelvio::WEP WEP;
    Zelvio::WPA_PSK WPA_PSK;
    Zelvio::WPA_PSK WPA2_PSK;
    Zelvio::WPA_enterprise WPA_enterprise;
    Zelvio::WPA_enterprise WPA2_enterprise;

    explicit SecurityMode(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct WirelessSetting {
    bool valid = false;
    RangeElement InterfaceMode;
    RangeElement NetworkMode;
    Zelvio::SecurityMode SecurityMode;

    explicit WirelessSetting(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct WPS {
    bool valid = false;
    RangeElement Enabled;
    RangeElement WPSConnect;

    explicit WPS(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct NetworkSetting {
    bool valid = false;
    Zelvio::WirelessSetting WirelessSetting;
    Zelvio::WPS WPS;

    explicit NetworkSetting(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio
