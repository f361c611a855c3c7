#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
#include <QValidator>

// One value shown as a radio button, a line edit or a plain label; selects
// itself when the radio is clicked or the edit takes the focus.
class CRadioEditComb : public QFrame {
    Q_OBJECT
public:
    enum ShowOption { ShowNone = 0, ShowRadio = 1, ShowEdit = 2, ShowLabel = 3 };

    explicit CRadioEditComb(QWidget* parent = nullptr);
    CRadioEditComb(const QString& text, QWidget* parent = nullptr);

    QString GetText() const { return m_strText; }
    void SetId(int id) { m_iId = id; }
    int GetId() const { return m_iId; }
    void SetValidator(const QValidator* validator);
    const QValidator* Validator() const { return m_pValidator; }
    void SetText(const QString& text);
    void SetShowOption(int option);
    int GetShowOption() const { return m_iShowOption; }
    void SetSelected(bool selected, bool paint);
    bool IsSelected() const { return m_bSelected; }
    void ShowTooltip(const QString& text);

    QRadioButton* Radio() const { return m_pRadio; }
    QLineEdit* Edit() const { return m_pEdit; }
    QLabel* Label() const { return m_pLabel; }

signals:
    void SignalSelected(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnSetSelected();
    void OnSetText(const QString& text);

private:
    void Build();

    int m_iShowOption = ShowNone;
    QHBoxLayout* m_pLayout = nullptr;
    QRadioButton* m_pRadio = nullptr;
    // A plain line edit stands where the validating one of the kit goes.
    QLineEdit* m_pEdit = nullptr;
    QLabel* m_pLabel = nullptr;
    QString m_strText;
    int m_iId = -1;
    bool m_bSelected = false;
    QPointer<QValidator> m_pValidator;
    QString m_strTooltip;
};
