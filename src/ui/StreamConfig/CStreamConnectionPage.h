#pragma once

#include "CStreamConfigPage.h"

#include "DeviceConfig/ConfigRecord.h"

#include <cstdint>

// The Connection page: how this client fetches the camera's live stream
// (transport, main or sub stream, relaying stream-media server). Kept in the
// camera's own record of the client; no device is asked.
class CStreamConnectionPage : public CStreamConfigPage {
    Q_OBJECT
public:
    struct Settings {
        uint8_t protocol;  // 0 TCP, 1 UDP; 2 and 3 kept as read
        uint8_t streamType;  // 0 main, 1 sub
        uint8_t useServer;
        int32_t serverId;  // -1 for none
    };

    explicit CStreamConnectionPage(const Context& context);

    void Clear() override;
    void Read(const StreamConfigTarget& current) override;
    void Show() override;
    void Capture() override;
    bool Differs() const override { return m_settings.Differs(); }
    void Restore() override { m_settings.CopyLoadedToEdited(); }
    void Save() override;
    SaveRules Rules() const override;
    bool WriteCurrent(const StreamConfigTarget& current) override;
    bool CopyTo(const StreamConfigTarget& chosen) override;

private:
    void InitConnectProtocal();
    void CurrentSMSChanged();
    void Store(const Zelvio::CHandle<Zelvio::CStream>& camera, bool mainOnly) const;

    ConfigRecord<Settings> m_settings;
};
