#pragma once

#include "Dialog/CBaseDialog.h"

class CPathComboBox;
class QLabel;

// The modeless "Snapshot" viewer: one picture file, chosen through the path
// field at the top or dropped onto the window, squeezed into the label when
// larger and centred when smaller. Every picture shown writes operation log
// 900. It deletes itself when closed.
class SnapShotDialog : public CBaseDialog {
    Q_OBJECT
public:
    explicit SnapShotDialog(QWidget* parent = nullptr);
    ~SnapShotDialog() override;

    // The path becomes the chooser's only entry, which shows it.
    void SetSnapFile(const QString& path);

    CPathComboBox* PathChooser() const { return m_pPathChooser; }
    QLabel* ImageLabel() const { return m_pImageLabel; }

public slots:
    void OnComboBoxChanged(const QString& path);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleDrag(QEvent* event);

    CPathComboBox* m_pPathChooser = nullptr;
    QLabel* m_pImageLabel = nullptr;
};
