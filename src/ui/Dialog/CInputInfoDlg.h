#pragma once

#include "CBaseDialog.h"

#include <QPoint>
#include <QString>

#include <memory>

namespace Ui {
class CInputInfoClass;
}

// Asks for a name. It never closes by itself: a confirmed name is handed to
// the caller with the field's screen position, and the caller decides whether
// to close (and where to show why it refuses the name).
class CInputInfoDlg : public CBaseDialog {
    Q_OBJECT
public:
    explicit CInputInfoDlg(QWidget* parent = nullptr);
    ~CInputInfoDlg() override;

    QString GetName() const;
    virtual void SetName(const QString& name);

    // Bytes a name may take in the locale code page.
    static constexpr int kMaxNameBytes = 64;

signals:
    void ClickedOKSig(QString strPresetName, QPoint Editpoint);

public slots:
    void ClickedOKBtn();

protected:
    void OnConfirmKey() override;

private:
    std::unique_ptr<Ui::CInputInfoClass> m_pUi;
};
