#pragma once

#include "CBaseDialog.h"

#include <QString>

#include <memory>

namespace Ui {
class UiLogBackup;
}

// Asks for the XML file a log is backed up into; closes once a path is given.
class CLogBackup : public CBaseDialog {
    Q_OBJECT
public:
    explicit CLogBackup(QWidget* parent = nullptr);
    ~CLogBackup() override;

signals:
    void SignalAccepted(QString strPath);

public slots:
    void OnAccepted();

private:
    std::unique_ptr<Ui::UiLogBackup> m_pUi;
};
