#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

class QComboBox;
class QRadioButton;
namespace Ui {
class ESATASASUsage;
}

// What each external disk port of a device is for, port by port: recording
// and snapshots, or backup; 16 eSATA and 96 miniSAS ports, whatever the
// device has. The radio buttons show the port the combo points at; a port's
// choice goes into the record when the combo leaves it and, for the current
// ports, on confirm. Only the ports shown are rewritten (1 or 0); every
// other byte comes back as it went in. The opener copies its record into
// m_ESATAminiSASUsage and calls ShowESATAminiSASInfo.
class ESATASASUsage : public CSettingsDialog {
    Q_OBJECT
public:
    static constexpr int kESATAPorts = 16;
    static constexpr int kMiniSASPorts = 96;

    explicit ESATASASUsage(QWidget* parent);
    ~ESATASASUsage() override;

    // Each half usable only when the device has such ports.
    void ShowESATAminiSASInfo(bool eSATA, bool miniSAS);

    tagCORLINK_ESATA_MINISAS_USAGE m_ESATAminiSASUsage {};

public slots:
    void OnSlotSettings();
    void OnShowESATA(int row);
    void OnShowminiSAS(int row);

private:
    // One kind of port: its combo, its two buttons and its usage bytes.
    struct PortKind {
        QComboBox* combo;
        QRadioButton* record;
        QRadioButton* backup;
        uint8_t* usage;
        int lastRow = 0;
    };
    void InitInfo();
    static void Enable(PortKind& kind, bool enabled);
    static void ShowUsage(PortKind& kind, int row);
    static void StoreUsage(PortKind& kind, int row);
    static void MovePort(PortKind& kind, int row);

    std::unique_ptr<Ui::ESATASASUsage> m_pUi;
    PortKind m_eSATA {};
    PortKind m_miniSAS {};
};
