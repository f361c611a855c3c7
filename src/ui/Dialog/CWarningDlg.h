#pragma once

#include "CBaseDialog.h"

#include <memory>

namespace Ui {
class CWarnDlgClass;
}

// The message box: an information icon and the text, sized to the text.
// ShowMessageInfo has no button row and may close itself after 3 seconds;
// CheckMessageInfo asks with Confirm and Cancel. Messages carry device and
// camera names, so the text is shown as plain text, never as markup.
class CWarningDlg : public CBaseDialog {
    Q_OBJECT
public:
    explicit CWarningDlg(QWidget* parent = nullptr);
    ~CWarningDlg() override;

    void SetText(const QString& text);
    void UpdateSize();

    static int CheckMessageInfo(const QString& title, const QString& text, QWidget* parent);
    static int ShowMessageInfo(const QString& title, const QString& text, QWidget* parent, bool autoClose);

    static constexpr int kAutoCloseMs = 3000;
    static constexpr int kMinWidth = 302;
    static constexpr int kMinHeight = 227;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::CWarnDlgClass> m_pUi;
};
