#pragma once

#include "Dialog/CBaseDialog.h"

#include <QString>

#include <memory>

namespace Ui {
class CEMapInputInfo;
}

// The name and picture file of a group's map, for adding and for changing
// it. Confirming checks the name and that the file loads as a picture; a
// failed check keeps the dialog open with the input.
class CEMapAddMap : public CBaseDialog {
    Q_OBJECT
public:
    explicit CEMapAddMap(QWidget* parent = nullptr);
    ~CEMapAddMap() override;

    void SetMapName(QString name);
    // Trimmed.
    QString GetMapName() const;
    // The box holds the path as its only item.
    void SetMapFilePath(QString path);
    QString GetMapFilePath() const;

public slots:
    void ClickedOKBtn();

protected:
    void OnConfirmKey() override;

private:
    std::unique_ptr<Ui::CEMapInputInfo> m_ui;
};
