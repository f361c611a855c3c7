#include "NetworkRecordText.h"

#include "DeviceConfig/Dialogs/SettingsTables.h"
#include "Public/GuiHelper.h"

#include <QLineEdit>

QString TypedText(const QLineEdit* field)
{
    return field->text().trimmed();
}

uint16_t TypedPort(const QLineEdit* field)
{
    return uint16_t(TypedPort(field->text()));
}

void StoreCardIpv4(const CardFields& fields, CORLINK_NET_ADDRESS& address, CORLINK_NET_ADDRESS& mask,
                   CORLINK_NET_ADDRESS& gateway)
{
    SetFieldText(address.ipv4, TypedText(fields.address));
    SetFieldText(mask.ipv4, TypedText(fields.mask));
    SetFieldText(gateway.ipv4, TypedText(fields.gateway));
}

QString MacText(const uint8_t (&mac)[6])
{
    return QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

QString MulticastText(const CORLINK_NET_ADDRESS& multicast)
{
    const QString ipv6 = FieldText(multicast.ipv6);
    if (ipv6 == QLatin1String("::") || !qZelvio::ParseIpv6Multicast(ipv6))
        return FieldText(multicast.ipv4);
    return ipv6;
}

void StoreMulticast(CORLINK_NET_ADDRESS& multicast, const QString& typed)
{
    if (qZelvio::ParseIpv4Multicast(typed) || typed == QLatin1String("0.0.0.0")) {
        SetFieldText(multicast.ipv4, typed);
        if (multicast.ipv6[0] != '\0')
            SetFieldText(multicast.ipv6, QStringLiteral("::"));
    } else if (qZelvio::ParseIpv6Multicast(typed)) {
        SetFieldText(multicast.ipv6, typed);
        SetFieldText(multicast.ipv4, QStringLiteral("0.0.0.0"));
    }
}
