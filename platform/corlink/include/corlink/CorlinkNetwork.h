// Device network SDK, the network: interfaces, PPPoE, bonding, time zone, DDNS, PoE, RTSP, e-mail, FTP, UPnP, SNMP, wireless and NTP.
// Included through Corlink.h, which defines CORLINK_API first.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// RTSP service of a device (CORLINK_GetRtspConfig, CORLINK_SetRtspConfig).
typedef struct {
    uint32_t size;
    uint16_t rtspPort;
    uint8_t reserved[54];
} CORLINK_RTSPCFG;
static_assert(sizeof(CORLINK_RTSPCFG) == 60, "layout");

// An address as network records carry it: dotted IPv4 text, then colon
// IPv6 text, both NUL-padded.
typedef struct tagCORLINK_NET_ADDRESS {
    char ipv4[16];
    char ipv6[128];
} CORLINK_NET_ADDRESS;
static_assert(sizeof(CORLINK_NET_ADDRESS) == 144, "layout");

// PPPoE dial-up of a network record. Secret: it holds the password.
typedef struct tagCORLINK_PPPOE_BLOCK {
    uint32_t enabled;  // 1: on
    char userName[32];
    char password[16];
    CORLINK_NET_ADDRESS address;  // obtained by the dial-up
} CORLINK_PPPOE_BLOCK;
static_assert(offsetof(CORLINK_PPPOE_BLOCK, password) == 36, "layout");
static_assert(sizeof(CORLINK_PPPOE_BLOCK) == 196, "layout");

// One card of the multi-card record.
typedef struct tagCORLINK_NET_INTERFACE {
    CORLINK_NET_ADDRESS address;
    CORLINK_NET_ADDRESS mask;
    uint32_t nicType;  // 1 to 6
    uint8_t reserved1[2];
    uint16_t mtu;
    uint8_t mac[6];
    uint8_t reserved2[2];
    uint8_t dhcp;  // 1: on
    uint8_t reserved3[3];
    CORLINK_NET_ADDRESS gateway;
    CORLINK_NET_ADDRESS dns1;
    CORLINK_NET_ADDRESS dns2;
} CORLINK_NET_INTERFACE;
static_assert(offsetof(CORLINK_NET_INTERFACE, nicType) == 288, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, mtu) == 294, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, mac) == 296, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, dhcp) == 304, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, gateway) == 308, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, dns1) == 452, "layout");
static_assert(offsetof(CORLINK_NET_INTERFACE, dns2) == 596, "layout");
static_assert(sizeof(CORLINK_NET_INTERFACE) == 740, "layout");

// Network interfaces of a device that sets each card apart (command 1161).
// Secret (PPPoE).
typedef struct tagCORLINK_NETCFG_MULTI {
    uint32_t size;
    uint8_t defaultInterface;  // default route: 0 LAN1, 1 LAN2
    uint8_t interfaceCount;
    uint8_t reserved1[2];
    CORLINK_NET_INTERFACE interface[2];
    uint8_t reserved2[1768];
    CORLINK_NET_ADDRESS alarmHost;
    uint8_t reserved3[4];
    uint16_t alarmHostPort;
    uint8_t reserved4[66];
    uint16_t devicePort;
    uint16_t httpPort;
    uint8_t reserved5[6];
    CORLINK_NET_ADDRESS multicast;
    uint8_t reserved6[2];
    CORLINK_PPPOE_BLOCK pppoe;
    uint8_t reserved7[24];
} CORLINK_NETCFG_MULTI;
static_assert(offsetof(CORLINK_NETCFG_MULTI, interfaceCount) == 5, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, interface) == 8, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, alarmHost) == 3256, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, alarmHostPort) == 3404, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, devicePort) == 3472, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, httpPort) == 3474, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, multicast) == 3482, "layout");
static_assert(offsetof(CORLINK_NETCFG_MULTI, pppoe) == 3628, "layout");
static_assert(sizeof(CORLINK_NETCFG_MULTI) == 3848, "layout");

// Bonding of the network interfaces (command 1254).
typedef struct tagCORLINK_NETWORK_BONDING {
    uint32_t size;
    uint8_t enabled;  // not 0: the interfaces work as one
    uint8_t used;  // written 1
    uint8_t reserved1[2];
    uint8_t workMode;  // 0 fault tolerant, 1 load balancing
    uint8_t dhcp;  // 1: on
    uint8_t mainInterface;  // 0 LAN1, 1 LAN2
    uint8_t modeValid;  // 1: workMode holds the mode in use
    uint8_t reserved2[4];
    CORLINK_NET_ADDRESS address;
    CORLINK_NET_ADDRESS mask;
    uint8_t reserved3[4];
    uint16_t devicePort;
    uint16_t mtu;
    uint8_t mac[6];
    uint8_t reserved4[2];
    CORLINK_NET_ADDRESS gateway;
    uint8_t reserved5[536];
} CORLINK_NETWORK_BONDING;
static_assert(offsetof(CORLINK_NETWORK_BONDING, workMode) == 8, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, modeValid) == 11, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, address) == 16, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, mask) == 160, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, devicePort) == 308, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, mtu) == 310, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, mac) == 312, "layout");
static_assert(offsetof(CORLINK_NETWORK_BONDING, gateway) == 320, "layout");
static_assert(sizeof(CORLINK_NETWORK_BONDING) == 1000, "layout");

// One point of the daylight-saving rule.
typedef struct tagCORLINK_DST_POINT {
    int32_t month;  // 0 January to 11 December
    int32_t week;  // 0 first to 3 fourth, 4 last
    int32_t day;  // 0 Sunday to 6 Saturday
    int32_t hour;
    int32_t minute;
} CORLINK_DST_POINT;
static_assert(sizeof(CORLINK_DST_POINT) == 20, "layout");

// Time zone and daylight saving (read 128, written 129).
typedef struct tagCORLINK_ZONEANDDST {
    uint32_t size;
    uint8_t reserved1[16];
    int32_t dstEnabled;  // not 0: on
    uint8_t dstBias;  // minutes: 30, 60, 90 or 120
    uint8_t reserved2[3];
    CORLINK_DST_POINT begin;
    CORLINK_DST_POINT end;
} CORLINK_ZONEANDDST;
static_assert(offsetof(CORLINK_ZONEANDDST, dstEnabled) == 20, "layout");
static_assert(offsetof(CORLINK_ZONEANDDST, begin) == 28, "layout");
static_assert(offsetof(CORLINK_ZONEANDDST, end) == 48, "layout");
static_assert(sizeof(CORLINK_ZONEANDDST) == 68, "layout");

// One dynamic DNS service of the DDNS record.
typedef struct tagCORLINK_DDNS_ENTRY {
    char userName[32];
    char password[16];
    char domain[64];
    char server[64];
    uint16_t port;
    uint8_t status;  // entry 0 only: not 0 while the device updates
    uint8_t reserved[9];
} CORLINK_DDNS_ENTRY;
static_assert(offsetof(CORLINK_DDNS_ENTRY, port) == 176, "layout");
static_assert(offsetof(CORLINK_DDNS_ENTRY, status) == 178, "layout");
static_assert(sizeof(CORLINK_DDNS_ENTRY) == 188, "layout");

// Dynamic DNS of a device (read 1010, written 1011); no size word. Secret.
typedef struct tagCORLINK_DDNSPARA_V30 {
    uint8_t enabled;
    uint8_t type;  // 0 to 3: the entry in use
    uint8_t reserved1[2];
    CORLINK_DDNS_ENTRY entry[4];
    uint8_t reserved2[1144];
} CORLINK_DDNSPARA_V30;
static_assert(offsetof(CORLINK_DDNSPARA_V30, entry) == 4, "layout");
static_assert(sizeof(CORLINK_DDNSPARA_V30) == 1900, "layout");

// The address of a recorder's PoE network (read 6114, written 6115); no
// size word.
typedef struct tagCORLINK_POE_CFG {
    CORLINK_NET_ADDRESS address;
    uint8_t reserved[128];
} CORLINK_POE_CFG;
static_assert(sizeof(CORLINK_POE_CFG) == 272, "layout");

// The network of a device (read 1000, written 1001). Secret (PPPoE).
typedef struct tagCORLINK_NETCFG_V30 {
    uint32_t size;
    CORLINK_NET_ADDRESS address;  // card 1
    CORLINK_NET_ADDRESS mask;
    uint32_t nicType;  // 1 to 6
    uint16_t devicePort;
    uint16_t mtu;
    uint8_t mac[6];
    uint8_t reserved1[594];
    CORLINK_NET_ADDRESS alarmHost;
    uint8_t reserved2[4];
    uint16_t alarmHostPort;
    uint8_t dhcp;  // 1 on, 0 off, 255 the device has none
    uint8_t reserved3;
    CORLINK_NET_ADDRESS dns1;
    CORLINK_NET_ADDRESS dns2;
    char text[66];  // NUL-terminated; never edited, only compared
    uint16_t httpPort;
    CORLINK_NET_ADDRESS multicast;
    CORLINK_NET_ADDRESS gateway;
    CORLINK_PPPOE_BLOCK pppoe;
    uint8_t reserved4[64];
} CORLINK_NETCFG_V30;
static_assert(offsetof(CORLINK_NETCFG_V30, nicType) == 292, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, devicePort) == 296, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, mtu) == 298, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, mac) == 300, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, alarmHost) == 900, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, alarmHostPort) == 1048, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, dhcp) == 1050, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, dns1) == 1052, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, dns2) == 1196, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, text) == 1340, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, httpPort) == 1406, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, multicast) == 1408, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, gateway) == 1552, "layout");
static_assert(offsetof(CORLINK_NETCFG_V30, pppoe) == 1696, "layout");
static_assert(sizeof(CORLINK_NETCFG_V30) == 1956, "layout");

// One name and address of the e-mail record's sender or receivers.
typedef struct tagCORLINK_EMAIL_RECEIVER {
    char name[32];
    char address[48];
} CORLINK_EMAIL_RECEIVER;
static_assert(sizeof(CORLINK_EMAIL_RECEIVER) == 80, "layout");

// The device's mail account, server and receivers (read 1012, written
// 1013). Secret: it holds the account password.
typedef struct tagCORLINK_EMAILCFG_V30 {
    uint32_t size;
    char account[32];
    char password[32];
    char senderName[32];
    char senderAddress[48];
    char smtpServer[48];
    uint8_t reserved1[48];
    CORLINK_EMAIL_RECEIVER receiver[3];
    uint8_t attachment;
    uint8_t mode;  // 0 off, 1 own server, 2 the relay
    uint8_t interval;  // minutes between mails
    uint8_t ssl;
    uint16_t smtpPort;
    uint8_t reserved2[74];
} CORLINK_EMAILCFG_V30;
static_assert(offsetof(CORLINK_EMAILCFG_V30, receiver) == 244, "layout");
static_assert(offsetof(CORLINK_EMAILCFG_V30, smtpPort) == 488, "layout");
static_assert(sizeof(CORLINK_EMAILCFG_V30) == 564, "layout");

// One FTP server the device uploads to (read 134/6103, written 135/6104).
// Secret: it holds the password.
typedef struct tagCORLINK_FTPCFG {
    uint32_t size;
    uint32_t enabled;
    char server[16];  // dotted IPv4
    uint32_t port;
    char userName[32];
    char password[16];
    int32_t dirLevel;  // 0 root, 1 a top directory, 2 top and sub
    uint16_t topDirMode;  // from 1: device name, number, IP
    uint16_t subDirMode;  // from 1: channel name, number
    uint8_t reserved[24];
} CORLINK_FTPCFG;
static_assert(offsetof(CORLINK_FTPCFG, dirLevel) == 76, "layout");
static_assert(sizeof(CORLINK_FTPCFG) == 108, "layout");

// A port the device asks its router to map.
typedef struct tagCORLINK_NAT_PORT {
    uint16_t enabled;
    uint16_t port;
    uint8_t reserved[12];
} CORLINK_NAT_PORT;

// UPnP port mapping (read 6111, written 6112): HTTP, server and RTSP ports.
typedef struct tagCORLINK_NAT_CFG {
    uint32_t size;
    uint16_t enabled;
    uint16_t mode;
    uint8_t reserved1[144];
    CORLINK_NAT_PORT port[3];  // HTTP, server, RTSP
    uint8_t reserved2[160];
} CORLINK_NAT_CFG;
static_assert(offsetof(CORLINK_NAT_CFG, port) == 152, "layout");
static_assert(sizeof(CORLINK_NAT_CFG) == 360, "layout");

// What the router made of one mapping.
typedef struct tagCORLINK_UPNP_PORT_STATE {
    int32_t enabled;
    uint16_t port;
    uint16_t externalPort;
    int32_t status;  // 3 valid; 0 to 2 not
    char externalIp[304];
} CORLINK_UPNP_PORT_STATE;
static_assert(sizeof(CORLINK_UPNP_PORT_STATE) == 316, "layout");

// The mapping states, in the NAT configuration's order (no size word).
typedef struct tagCORLINK_UPNP_NAT_STATE {
    CORLINK_UPNP_PORT_STATE state[12];
    uint8_t reserved[200];
} CORLINK_UPNP_NAT_STATE;
static_assert(sizeof(CORLINK_UPNP_NAT_STATE) == 3992, "layout");

// One SNMP v3 user.
typedef struct tagCORLINK_SNMPV3_USER {
    char userName[32];
    uint8_t secLevel;  // 1 none, 2 authentication, 3 and privacy
    uint8_t authAlgorithm;  // 0 MD5, 1 SHA
    uint8_t privAlgorithm;  // 0 DES, 1 AES
    uint8_t reserved[5];
    char authPassword[16];
    char privPassword[16];
} CORLINK_SNMPV3_USER;
static_assert(sizeof(CORLINK_SNMPV3_USER) == 72, "layout");

// The device's SNMP agent (read 1114, written 1115). Secret: communities
// and v3 passwords.
typedef struct tagCORLINK_SNMPCFG_V30 {
    uint32_t size;
    uint8_t enableV1;
    uint8_t enableV2;
    uint8_t enableV3;
    uint8_t reserved1[3];
    uint16_t port;
    char readCommunity[32];
    char writeCommunity[32];
    char trapAddress[64];
    uint16_t trapPort;
    uint8_t reserved2[2];
    CORLINK_SNMPV3_USER readWrite;
    CORLINK_SNMPV3_USER readOnly;
    uint8_t reserved3[32];
} CORLINK_SNMPCFG_V30;
static_assert(offsetof(CORLINK_SNMPCFG_V30, readWrite) == 144, "layout");
static_assert(sizeof(CORLINK_SNMPCFG_V30) == 320, "layout");

// The wireless card (read 307, written 306). Its security part is laid out
// by the security mode: 0 none, 1 WEP, 2 WPA-PSK, 3 WPA-enterprise, 4
// WPA2-PSK, 5 WPA2-enterprise. Secret: it holds the keys.
typedef struct tagCORLINK_WIFI_WEP {
    uint32_t authentication;  // 0 open, 1 shared
    uint32_t keyLength;  // 0 64-bit, 1 128-bit, 2 152-bit
    uint32_t keyType;  // 0 hexadecimal, 1 ASCII
    uint32_t keyIndex;  // the key in use, 0-3
    char key[4][33];
} CORLINK_WIFI_WEP;
static_assert(sizeof(CORLINK_WIFI_WEP) == 148, "layout");
typedef struct tagCORLINK_WIFI_PSK {
    uint32_t keyLength;  // in characters
    char key[63];
    uint8_t encryption;  // 0 AES, 1 TKIP
    uint8_t reserved[80];
} CORLINK_WIFI_PSK;
static_assert(offsetof(CORLINK_WIFI_PSK, encryption) == 67, "layout");
static_assert(sizeof(CORLINK_WIFI_PSK) == 148, "layout");
typedef struct tagCORLINK_WIFI_EAP {
    uint8_t encryption;  // 0 AES, 1 TKIP
    uint8_t method;  // 0 EAP-TTLS, 1 EAP-PEAP, 2 EAP-TLS
    uint8_t reserved1[2];
    uint8_t eapolVersion;
    uint8_t innerAuthentication;  // TTLS, PEAP
    uint8_t peapVersion;
    uint8_t peapLabel;
    char anonymousIdentity[32];  // the identity under TLS
    char userName[32];  // the private-key password under TLS
    char password[32];  // TTLS, PEAP
    uint8_t reserved2[44];
} CORLINK_WIFI_EAP;
static_assert(offsetof(CORLINK_WIFI_EAP, anonymousIdentity) == 8, "layout");
static_assert(sizeof(CORLINK_WIFI_EAP) == 148, "layout");
typedef struct tagCORLINK_WIFI_CFG {
    uint32_t size;
    char ipAddress[16];
    char ipMask[16];
    uint8_t mac[6];
    uint8_t reserved1[2];
    uint32_t dhcp;
    uint32_t dnsAuto;
    char dns1[16];
    char dns2[16];
    char gateway[16];
    uint8_t reserved2[8];
    char ssid[32];
    uint32_t workMode;  // 0 managed, 1 ad hoc
    uint32_t securityMode;
    union {
        CORLINK_WIFI_WEP wep;
        CORLINK_WIFI_PSK psk;
        CORLINK_WIFI_EAP eap;
    } security;
} CORLINK_WIFI_CFG;
static_assert(offsetof(CORLINK_WIFI_CFG, mac) == 36, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, dhcp) == 44, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, gateway) == 84, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, ssid) == 108, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, securityMode) == 144, "layout");
static_assert(offsetof(CORLINK_WIFI_CFG, security) == 148, "layout");
static_assert(sizeof(CORLINK_WIFI_CFG) == 296, "layout");
// Which card the device uses (read 309, written 308).
typedef struct tagCORLINK_WIFI_WORKMODE {
    uint32_t size;
    uint32_t nicMode;  // 0 switches by itself, 1 wired
} CORLINK_WIFI_WORKMODE;
static_assert(sizeof(CORLINK_WIFI_WORKMODE) == 8, "layout");
// The access points the wireless card sees (305); count may exceed the
// entries a list holds.
typedef struct tagCORLINK_AP_INFO {
    char ssid[32];
    uint32_t mode;  // 0 managed, 1 ad hoc
    uint32_t security;  // the security modes of the Wi-Fi record
    uint32_t channel;
    uint32_t signal;
    uint32_t rate;  // Mbit/s
} CORLINK_AP_INFO;
static_assert(sizeof(CORLINK_AP_INFO) == 52, "layout");
#define CORLINK_MAX_AP_COUNT 20
typedef struct tagCORLINK_AP_INFO_LIST {
    uint32_t size;
    uint32_t count;
    CORLINK_AP_INFO entry[CORLINK_MAX_AP_COUNT];
} CORLINK_AP_INFO_LIST;
static_assert(sizeof(CORLINK_AP_INFO_LIST) == 1048, "layout");
// WPS on or off (read 3218, written 3219).
typedef struct tagCORLINK_WPS_PARAM {
    uint32_t size;
    uint8_t enabled;
    uint8_t reserved[31];
} CORLINK_WPS_PARAM;
static_assert(sizeof(CORLINK_WPS_PARAM) == 36, "layout");
// The device's own WPS PIN (3221), renewed with CORLINK_REMOTE_UPDATE_PIN.
typedef struct tagCORLINK_PIN_PARAM {
    uint32_t size;
    char pin[40];
} CORLINK_PIN_PARAM;
static_assert(sizeof(CORLINK_PIN_PARAM) == 44, "layout");

// A WPS connection to a router (3220). Secret: it holds the router's PIN.
typedef struct tagCORLINK_WPS_CONNECT_PARAM_ {
    uint32_t size;
    uint8_t kind;  // 0 push button, 1 the router's PIN
    uint8_t reserved1[3];
    char pin[8];
    char ssid[32];
    uint8_t reserved2[32];
} CORLINK_WPS_CONNECT_PARAM;
static_assert(offsetof(CORLINK_WPS_CONNECT_PARAM, pin) == 8, "layout");
static_assert(offsetof(CORLINK_WPS_CONNECT_PARAM, ssid) == 16, "layout");
static_assert(sizeof(CORLINK_WPS_CONNECT_PARAM) == 80, "layout");

// Time server of a device (read 224, written 225); no size word.
typedef struct tagCORLINK_NTPPARA {
    char server[64];
    uint16_t interval;  // minutes
    uint8_t enabled;
    int8_t hourOffset;
    int8_t minuteOffset;
    uint8_t reserved1;
    uint16_t port;
    uint8_t reserved2[8];
} CORLINK_NTPPARA;
static_assert(offsetof(CORLINK_NTPPARA, port) == 70, "layout");
static_assert(sizeof(CORLINK_NTPPARA) == 80, "layout");

}  // extern "C"
