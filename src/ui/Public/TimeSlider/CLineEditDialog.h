#pragma once

#include "Dialog/CBaseDialog.h"

#include <QString>

class QLineEdit;

// "Edit Tag": the tag's time, read-only, and its name. Confirming a blank
// name is refused in place; a confirmed name that differs from the one put
// in is reported, trimmed. The caller stores it.
class CLineEditDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit CLineEditDialog(QWidget* parent = nullptr);
    ~CLineEditDialog() override;

    void SetTagTime(const QString& text);
    void SetInputText(const QString& text);

    QLineEdit* TimeEdit() const { return m_pTimeEdit; }
    QLineEdit* NameEdit() const { return m_pNameEdit; }

    static constexpr int kMaxNameBytes = 40;

public slots:
    void done(int result) override;

signals:
    void SignalSaveInput(const QString& name);
    void SignalClosed();

private:
    QLineEdit* m_pTimeEdit = nullptr;
    QLineEdit* m_pNameEdit = nullptr;
    QString m_strInput;
};
