#pragma once

#include "CSettingsDialog.h"

#include <corlink/Corlink.h>

class CHolidayTempModel;
namespace Ui {
class UiHolidayConfig;
}

// "Edit Holiday": one holiday of the Holiday page's table, by month, week or
// day. A confirmed holiday goes to the model, which refuses one that
// overlaps another enabled holiday; only an accepted holiday closes the
// dialog. Nothing reaches the device here.
class CHolidayConfig : public CSettingsDialog {
    Q_OBJECT
public:
    CHolidayConfig(CHolidayTempModel* model, int row, QWidget* parent);
    ~CHolidayConfig() override;

    void SetHolidayConfig(int row);
    const CORLINK_HOLIDAY_PARAM& Holiday() const { return m_holiday; }

public slots:
    void OnSlotCurrentIndexChanged(int mode);
    void OnSlotSaveConfig();

private:
    // The date bytes of the current mode, or false with its notice shown.
    bool StoreDates();
    void Notify(const QString& text);

    std::unique_ptr<Ui::UiHolidayConfig> m_pUi;
    CHolidayTempModel* m_pModel;
    const int m_iRow;
    CORLINK_HOLIDAY_PARAM m_holiday {};
};
