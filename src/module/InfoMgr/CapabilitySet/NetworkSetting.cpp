#include "NetworkSetting.h"

#include "CapabilityReader.h"

#include <algorithm>

namespace Zelvio {

using namespace CapabilityReader;

Certificate::Certificate(const std::string& text)
{
    Parse(text);
}

void Certificate::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "Certtype", Certtype))
        valid = true;
    if (ParseChild(document, "FileType", FileType))
        valid = true;
}

EAP_TTLS::EAP_TTLS(const std::string& text)
{
    Parse(text);
}

void EAP_TTLS::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "EapolVersion", EapolVersion))
        valid = true;
    if (ParseChild(document, "InterAuthType", InterAuthType))
        valid = true;
    if (ParseChild(document, "AnonyIdentityLength", AnonyIdentityLength))
        valid = true;
    if (ParseChild(document, "UserNameLength", UserNameLength))
        valid = true;
    if (ParseChild(document, "PasswordLength", PasswordLength))
        valid = true;
    if (ParseChild(document, "Certificate", Certificate))
        valid = true;
}

EAP_PEAP::EAP_PEAP(const std::string& text)
{
    Parse(text);
}

void EAP_PEAP::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "EapolVersion", EapolVersion))
        valid = true;
    if (ParseChild(document, "InterAuthType", InterAuthType))
        valid = true;
    if (ParseChild(document, "PeapVersion", PeapVersion))
        valid = true;
    if (ParseChild(document, "PeapLabel", PeapLabel))
        valid = true;
    if (ParseChild(document, "AnonyIdentityLength", AnonyIdentityLength))
        valid = true;
    if (ParseChild(document, "UserNameLength", UserNameLength))
        valid = true;
    if (ParseChild(document, "Certificate", Certificate))
        valid = true;
}

EAP_TLS::EAP_TLS(const std::string& text)
{
    Parse(text);
}

void EAP_TLS::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "EapolVersion", EapolVersion))
        valid = true;
    if (ParseChild(document, "IdentityLength", IdentityLength))
        valid = true;
    if (ParseChild(document, "PrivateKeyPswdLength", PrivateKeyPswdLength))
        valid = true;
    if (ParseChild(document, "Certificate", Certificate))
        valid = true;
}

WEP::WEP(const std::string& text)
{
    Parse(text);
}

void WEP::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "AuthenticationType", AuthenticationType))
        valid = true;
    if (ParseChild(document, "WEPKeyLength", WEPKeyLength))
        valid = true;
    if (ParseChild(document, "WEPKeyType", WEPKeyType))
        valid = true;
}

WPA_PSK::WPA_PSK(const std::string& text)
{
    Parse(text);
}

void WPA_PSK::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "WPAKeyLength", WPAKeyLength))
        valid = true;
    if (ParseChild(document, "WPAEncryptType", WPAEncryptType))
        valid = true;
}

WPA_enterprise::WPA_enterprise(const std::string& text)
{
    Parse(text);
}

void WPA_enterprise::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "WPAEncryptType", WPAEncryptType))
        valid = true;
    if (ParseChild(document, "AuthType", AuthType))
        valid = true;
    if (ParseChild(document, "EAP_TTLS", EAP_TTLS))
        valid = true;
    if (ParseChild(document, "EAP_PEAP", EAP_PEAP))
        valid = true;
    if (ParseChild(document, "EAP_TLS", EAP_TLS))
        valid = true;
}

SecurityMode::SecurityMode(const std::string& text)
{
    Parse(text);
}

void SecurityMode::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (document.FindElem("Range")) {
        StringToArray<int32_t>(modes, document.x_GetData(), ',');
        if (!modes.empty())
            valid = true;
    }
    // With "NONE" the modes follow from the records present; without it they
    // come from "Range" alone. Duplicates stay.
    const bool none = document.FindElem("NONE");
    if (none) {
        modes.push_back(0);
        valid = true;
    }
    if (document.FindElem("WEP")) {
        WEP.Parse(document.x_GetElemContent());
        if (WEP.valid)
            valid = true;
        if (none)
            modes.push_back(1);
    }
    if (document.FindElem("WPA_PSK")) {
        const std::string content = document.x_GetElemContent();
        WPA_PSK.Parse(content);
        WPA2_PSK.Parse(content);
        if (WPA_PSK.valid || WPA2_PSK.valid)
            valid = true;
        if (none) {
            modes.push_back(2);
            modes.push_back(4);
        }
    }
    if (document.FindElem("WPA_enterprise")) {
        const std::string content = document.x_GetElemContent();
        WPA_enterprise.Parse(content);
        WPA2_enterprise.Parse(content);
        if (WPA_enterprise.valid || WPA2_enterprise.valid)
            valid = true;
        if (none) {
            modes.push_back(3);
            modes.push_back(5);
        }
    }
    std::sort(modes.begin(), modes.end());
}

WirelessSetting::WirelessSetting(const std::string& text)
{
    Parse(text);
}

void WirelessSetting::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "InterfaceMode", InterfaceMode))
        valid = true;
    if (ParseChild(document, "NetworkMode", NetworkMode))
        valid = true;
    if (ParseChild(document, "SecurityMode", SecurityMode))
        valid = true;
}

WPS::WPS(const std::string& text)
{
    Parse(text);
}

void WPS::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "Enabled", Enabled))
        valid = true;
    if (ParseChild(document, "WPSConnect", WPSConnect))
        valid = true;
}

NetworkSetting::NetworkSetting(const std::string& text)
{
    Parse(text);
}

void NetworkSetting::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "NetworkSetting");
    if (ParseChild(document, "WirelessSetting", WirelessSetting))
        valid = true;
    if (ParseChild(document, "WPS", WPS))
        valid = true;
}

} // namespace Zelvio
