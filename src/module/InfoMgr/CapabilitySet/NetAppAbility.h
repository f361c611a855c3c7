// The network application ability document: NTP, network interfaces and
// multicast, e-mail, Bonjour, SOCKS, QoS and HTTPS. Texts and numbers are the
// elements' decoded text.
#pragma once

#include "CapabilityElement.h"

namespace Zelvio {

struct NTP {
    bool valid = false;
    std::string intervalUnit;

    explicit NTP(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct NetworkInterfaceEntry {
    bool valid = false;
    uint32_t id = 0;
    OptElement type;
    MinMaxElement MTU;

    explicit NetworkInterfaceEntry(const std::string& text = std::string());
    void Parse(const std::string& text);
};

// At most networkInterfaceNum entries are read, and never more than the
// answer holds: the count allocates nothing in advance.
struct NetworkInterface {
    bool valid = false;
    uint32_t networkInterfaceNum = 0;
    std::vector<Zelvio::NetworkInterfaceEntry> NetworkInterfaceEntry;

    explicit NetworkInterface(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct Net {
    bool valid = false;
    Zelvio::NetworkInterface NetworkInterface;
    OptElement multicastIpAddr;

    explicit Net(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct Email {
    bool valid = false;
    uint32_t receiverNum = 0;
    bool emailTest = false;

    explicit Email(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct Bonjour {
    bool valid = false;
    bool enabled = false;

    explicit Bonjour(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct SOCKS {
    bool valid = false;
    OptElement SOCKSVersion;
    OptElement proxyIP;
    MinMaxElement proxyPort;
    MinMaxElement userNameLength;
    MinMaxElement passwordLength;

    explicit SOCKS(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct QoS {
    bool valid = false;
    MinMaxElement manageDscp;
    MinMaxElement alarmDscp;
    MinMaxElement videoDscp;
    MinMaxElement audioDscp;
    OptElement flagType;

    explicit QoS(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct CertificateOfHTTPS {
    bool valid = false;
    OptElement certtype;
    OptElement fileType;
    OptElement keyAlgorithm;
    OptElement keyLen;
    OptElement SignatureAlgorithm;

    explicit CertificateOfHTTPS(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct HTTPS {
    bool valid = false;
    MinMaxElement HTTPSPort;
    CertificateOfHTTPS Certificate;

    explicit HTTPS(const std::string& text = std::string());
    void Parse(const std::string& text);
};

struct NetAppAbility {
    bool valid = false;
    Zelvio::NTP NTP;
    Zelvio::Net Net;
    Zelvio::Email Email;
    Zelvio::Bonjour Bonjour;
    Zelvio::SOCKS SOCKS;
    Zelvio::QoS QoS;
    Zelvio::HTTPS HTTPS;

    explicit NetAppAbility(const std::string& text = std::string());
    // The whole answer document.
    void Parse(const std::string& text);
};

} // namespace Zelvio
