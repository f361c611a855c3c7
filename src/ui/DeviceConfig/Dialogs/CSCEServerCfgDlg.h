#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

#include <memory>

namespace Zelvio {
struct _tagIPCEncodeParameters;
class CStreamCfgBusiness;
}
namespace Ui {
class QSCEServerCfgDlg;
}

// Resolution level, maximum bit rate and frame rate of channel 1's main
// stream, offering only what the device's compression capability lists. The
// caller runs Init with the device's SDK user id, then Show, then exec; the
// dialog reads and writes the compression record itself.
class CSCEServerCfgDlg : public CSettingsDialog {
    Q_OBJECT
public:
    explicit CSCEServerCfgDlg(QWidget* parent);
    ~CSCEServerCfgDlg() override;

    void Init(int userId);
    void Show();

    static constexpr int kCustomBitrate = -1;

public slots:
    void MaxBitRateComboChanged(int index);
    void Save();

private:
    QString CustomText() const;
    void Notify(const QString& text);

    std::unique_ptr<Ui::QSCEServerCfgDlg> m_pUi;
    int m_iUserId = -1;
    int m_iCapabilityResult = -1;
    bool m_bRecordRead = false;
    CORLINK_COMPRESSIONCFG_V30 m_record {};
    std::unique_ptr<Zelvio::_tagIPCEncodeParameters> m_pEncode;
    std::unique_ptr<Zelvio::CStreamCfgBusiness> m_pBusiness;
};
