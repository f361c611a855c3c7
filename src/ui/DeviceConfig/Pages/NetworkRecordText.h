#pragma once

// The texts of the network records as the Network row shows and stores
// them: 8-bit address texts, NUL-padded, not terminated when full.
#include "DeviceConfig/Dialogs/RecordView.h"

#include <corlink/Corlink.h>

#include <QString>

#include <cstddef>
#include <cstdint>

template <size_t N> QString FieldText(const char (&field)[N])
{
    return RecordView(const_cast<char*>(field), N).Text(0, N, RecordCodec::Ascii);
}

template <size_t N> void SetFieldText(char (&field)[N], const QString& text)
{
    RecordView(field, N).SetText(0, N, text, RecordCodec::Ascii);
}

// The IPv6 half when the login is IPv6, else the IPv4 half.
inline QString AddressText(const CORLINK_NET_ADDRESS& address, bool ipv6)
{
    return ipv6 ? FieldText(address.ipv6) : FieldText(address.ipv4);
}

class QLineEdit;

// A field's text without white space around it, and as a 16-bit number
// (anything that is not one is 0).
QString TypedText(const QLineEdit* field);
uint16_t TypedPort(const QLineEdit* field);

// The IPv4 half of a card's address, mask and gateway from its three
// fields, as typed.
struct CardFields {
    const QLineEdit* address;
    const QLineEdit* mask;
    const QLineEdit* gateway;
};
void StoreCardIpv4(const CardFields& fields, CORLINK_NET_ADDRESS& address, CORLINK_NET_ADDRESS& mask,
                   CORLINK_NET_ADDRESS& gateway);

QString MacText(const uint8_t (&mac)[6]);

// The multicast address shown: the IPv6 one unless it is "::" or no
// multicast address, else the IPv4 one.
QString MulticastText(const CORLINK_NET_ADDRESS& multicast);

// A typed multicast address into the record: an IPv4 one (or "0.0.0.0")
// sets the IPv4 half and turns a non-empty IPv6 half into "::"; an IPv6 one
// replaces the IPv6 half whole and sets the IPv4 half to "0.0.0.0";
// anything else changes nothing.
void StoreMulticast(CORLINK_NET_ADDRESS& multicast, const QString& typed);
