#include "CPTZAddPatrolPath.h"

#include "ui_CPTZAddPatrolPath.h"

#include <QAbstractItemModel>
#include <QLineEdit>

CPTZAddPatrolPath::CPTZAddPatrolPath(QAbstractItemModel* presets, const QString& title, QWidget* parent)
    : CBaseDialog(parent, true, true, true), m_pUi(std::make_unique<Ui::CPTZAddPatrolPath>())
{
    m_pUi->setupUi(GetSetUpUiWidget());
    resize(300, 225);
    SetTitle(title);
    SetShowCloseBtn(true);
    if (presets) {
        m_pUi->m_pComboPreset->setModel(presets);
        m_pUi->m_pComboPreset->setModelColumn(1);
    }
    m_pUi->m_pEditTime->setToolTip(tr("Patrol time ranges from 1 to 30."));
    m_pUi->m_pEditSpeed->setToolTip(tr("Patrol speed ranges from 1 to 40."));
    m_pUi->m_pEditTime->setFocus();
    // A spin box puts its last value back into an emptied field when it loses
    // the focus, on Enter and when the dialog hides, so the form could never
    // tell that a field was left empty. Emptied through the box itself, the
    // field stays empty until something is typed.
    for (QSpinBox* field : {m_pUi->m_pEditTime, m_pUi->m_pEditSpeed}) {
        connect(field->findChild<QLineEdit*>(), &QLineEdit::textChanged, field, [field](const QString& text) {
            if (text.isEmpty())
                field->clear();
        });
    }
}

CPTZAddPatrolPath::~CPTZAddPatrolPath() = default;

void CPTZAddPatrolPath::SetValues(const QString& name, const QString& time, const QString& speed)
{
    m_pUi->m_pComboPreset->setCurrentIndex(m_pUi->m_pComboPreset->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Through the line edits, so a text that was empty stays empty.
    m_pUi->m_pEditTime->findChild<QLineEdit*>()->setText(time);
    m_pUi->m_pEditSpeed->findChild<QLineEdit*>()->setText(speed);
}

QString CPTZAddPatrolPath::TimeText() const
{
    return m_pUi->m_pEditTime->findChild<QLineEdit*>()->text();
}

QString CPTZAddPatrolPath::SpeedText() const
{
    return m_pUi->m_pEditSpeed->findChild<QLineEdit*>()->text();
}

void CPTZAddPatrolPath::GetPatrolPathInfo(int& preset, int& dwell, int& speed, QString& name) const
{
    preset = dwell = speed = -1;
    if (TimeText().isEmpty())
        return;
    dwell = qBound(m_pUi->m_pEditTime->minimum(), TimeText().toInt(), m_pUi->m_pEditTime->maximum());
    if (SpeedText().isEmpty())
        return;
    speed = qBound(m_pUi->m_pEditSpeed->minimum(), SpeedText().toInt(), m_pUi->m_pEditSpeed->maximum());
    name = m_pUi->m_pComboPreset->currentText();
    preset = m_pUi->m_pComboPreset->currentIndex() + 1;
}
