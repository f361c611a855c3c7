#pragma once

#include "Dialog/CBaseDialog.h"

#include <QString>

#include <memory>

class QAbstractItemModel;
namespace Ui {
class CPTZAddPatrolPath;
}

// The patrol-point dialog of the PTZ panel: a preset from the panel's preset
// names, a dwell time of 1 to 30 s and a speed of 1 to 40.
class CPTZAddPatrolPath : public CBaseDialog {
    Q_OBJECT
public:
    // The preset choice lists column 1 of the model: entry i is preset i + 1.
    CPTZAddPatrolPath(QAbstractItemModel* presets, const QString& title, QWidget* parent);
    ~CPTZAddPatrolPath() override;

    // The preset entry whose name is exactly name (none when none is), and
    // the two fields' texts.
    void SetValues(const QString& name, const QString& time, const QString& speed);
    QString TimeText() const;
    QString SpeedText() const;
    // Preset, dwell and speed stay -1 from the first empty field on.
    void GetPatrolPathInfo(int& preset, int& dwell, int& speed, QString& name) const;

private:
    std::unique_ptr<Ui::CPTZAddPatrolPath> m_pUi;
};
