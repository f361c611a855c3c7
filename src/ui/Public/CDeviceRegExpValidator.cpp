#include "CDeviceRegExpValidator.h"

#include "ClientConfig/ClientConfigMgr.h"

#include "Public/CSingleton.h"

CDeviceRegExpValidator::CDeviceRegExpValidator(int maxBytes, QObject* parent)
    : CRegExpValidator(maxBytes, parent)
{
    SetTextCodec(Zelvio::CSingleton<ClientConfigMgr>::Instance()->GetDeviceCodec());
}
