#include "NetAppAbility.h"

#include "CapabilityReader.h"

namespace Zelvio {

using namespace CapabilityReader;

namespace {

bool ReadText(CMarkup& document, const char* name, std::string& text)
{
    if (!document.FindElem(name))
        return false;
    text = document.x_GetData();
    return true;
}

// Flags of this document are words: true only for exactly "true".
bool ReadTrue(CMarkup& document, const char* name, bool& flag)
{
    if (!document.FindElem(name))
        return false;
    flag = document.x_GetData() == "true";
    return true;
}

} // namespace

NTP::NTP(const std::string& text)
{
    Parse(text);
}

void NTP::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadText(document, "intervalUnit", intervalUnit))
        valid = true;
}

NetworkInterfaceEntry::NetworkInterfaceEntry(const std::string& text)
{
    Parse(text);
}

void NetworkInterfaceEntry::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "id", id))
        valid = true;
    if (ParseOptAttrib(document, "type", type))
        valid = true;
    if (ReadMinMaxAttribs(document, "MTU", MTU) && MTU.valid)
        valid = true;
}

NetworkInterface::NetworkInterface(const std::string& text)
{
    Parse(text);
}

void NetworkInterface::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (!ReadNumber(document, "networkInterfaceNum", networkInterfaceNum))
        return;
    valid = true;
    for (uint32_t read = 0; read < networkInterfaceNum && document.FindElem("NetworkInterfaceEntry"); ++read)
        NetworkInterfaceEntry.emplace_back(document.x_GetElemContent());
}

Net::Net(const std::string& text)
{
    Parse(text);
}

void Net::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseChild(document, "NetworkInterface", NetworkInterface))
        valid = true;
    if (ParseOptAttrib(document, "multicastIpAddr", multicastIpAddr))
        valid = true;
}

Email::Email(const std::string& text)
{
    Parse(text);
}

void Email::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadNumber(document, "receiverNum", receiverNum))
        valid = true;
    if (ReadTrue(document, "emailTest", emailTest))
        valid = true;
}

Bonjour::Bonjour(const std::string& text)
{
    Parse(text);
}

void Bonjour::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadTrue(document, "enabled", enabled))
        valid = true;
}

SOCKS::SOCKS(const std::string& text)
{
    Parse(text);
}

void SOCKS::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "SOCKSVersion", SOCKSVersion))
        valid = true;
    if (ParseOptAttrib(document, "proxyIP", proxyIP))
        valid = true;
    if (ReadMinMaxAttribs(document, "proxyPort", proxyPort) && proxyPort.valid)
        valid = true;
    if (ReadMinMaxAttribs(document, "userNameLength", userNameLength) && userNameLength.valid)
        valid = true;
    if (ReadMinMaxAttribs(document, "passwordLength", passwordLength) && passwordLength.valid)
        valid = true;
}

QoS::QoS(const std::string& text)
{
    Parse(text);
}

void QoS::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadMinMaxAttribs(document, "manageDscp", manageDscp) && manageDscp.valid)
        valid = true;
    if (ReadMinMaxAttribs(document, "alarmDscp", alarmDscp) && alarmDscp.valid)
        valid = true;
    if (ReadMinMaxAttribs(document, "videoDscp", videoDscp) && videoDscp.valid)
        valid = true;
    if (ReadMinMaxAttribs(document, "audioDscp", audioDscp) && audioDscp.valid)
        valid = true;
    if (ParseOptAttrib(document, "flagType", flagType))
        valid = true;
}

CertificateOfHTTPS::CertificateOfHTTPS(const std::string& text)
{
    Parse(text);
}

void CertificateOfHTTPS::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ParseOptAttrib(document, "certtype", certtype))
        valid = true;
    if (ParseOptAttrib(document, "fileType", fileType))
        valid = true;
    if (ParseOptAttrib(document, "keyAlgorithm", keyAlgorithm))
        valid = true;
    if (ParseOptAttrib(document, "keyLen", keyLen))
        valid = true;
    if (ParseOptAttrib(document, "SignatureAlgorithm", SignatureAlgorithm))
        valid = true;
}

HTTPS::HTTPS(const std::string& text)
{
    Parse(text);
}

void HTTPS::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    if (ReadMinMaxAttribs(document, "HTTPSPort", HTTPSPort) && HTTPSPort.valid)
        valid = true;
    if (ParseChild(document, "Certificate", Certificate))
        valid = true;
}

NetAppAbility::NetAppAbility(const std::string& text)
{
    Parse(text);
}

void NetAppAbility::Parse(const std::string& text)
{
    if (text.empty())
        return;
    CMarkup document(text);
    EnterRoot(document, "NetAppAbility");
    if (ParseChild(document, "NTP", NTP))
        valid = true;
    if (ParseChild(document, "Net", Net))
        valid = true;
    if (ParseChild(document, "Email", Email))
        valid = true;
    if (ParseChild(document, "Bonjour", Bonjour))
        valid = true;
    if (ParseChild(document, "SOCKS", SOCKS))
        valid = true;
    if (ParseChild(document, "QoS", QoS))
        valid = true;
    if (ParseChild(document, "HTTPS", HTTPS))
        valid = true;
}

} // namespace Zelvio
