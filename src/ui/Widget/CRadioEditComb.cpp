/*
 * Keeps one string in step across a radio button, a line edit and a label that share a frame.
 * Typing travels from the edit's textChanged through OnSetText to SetText, which stores the
 * string, mirrors it to the other two and fits the frame's width to it. A click on the radio or
 * focus in the edit ends in OnSetSelected, which reports the id; the selected flag itself changes
 * in SetSelected, which the owner calls.
 */
#include "CRadioEditComb.h"

#include "ToolTip/CToolTip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStyle>
#include <QValidator>

CRadioEditComb::CRadioEditComb(QWidget* parent) : QFrame(parent)
{
    Build();
}

CRadioEditComb::CRadioEditComb(const QString& text, QWidget* parent) : QFrame(parent), m_strText(text)
{
    Build();
}

void CRadioEditComb::Build()
{
    m_pLayout = new QHBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pRadio = new QRadioButton(this);
    m_pRadio->setMinimumWidth(90);
    connect(m_pRadio, &QRadioButton::clicked, this, &CRadioEditComb::OnSetSelected);
    m_pLayout->addWidget(m_pRadio);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setFixedWidth(120);
    m_pEdit->installEventFilter(this);
    connect(m_pEdit, &QLineEdit::textChanged, this, &CRadioEditComb::OnSetText);
    m_pLayout->addWidget(m_pEdit);
    m_pLabel = new QLabel(this);
    m_pLabel->setFixedWidth(120);
    m_pLayout->addWidget(m_pLabel);
    m_pLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setFixedSize(130, 30);
}

// The validator is not owned here. The QPointer turns null when it is destroyed, so Validator()
// then returns null and no stale pointer.
void CRadioEditComb::SetValidator(const QValidator* validator)
{
    m_pValidator = const_cast<QValidator*>(validator);
    m_pEdit->setValidator(validator);
}

void CRadioEditComb::SetText(const QString& text)
{
    m_strText = text;
    {
        // The edit already shows what was typed; keep it from echoing back.
        const QSignalBlocker blocker(m_pEdit);
        // setText would move the cursor to the end, so text that is already there, as during
        // typing, is left alone.
        if (m_pEdit->text() != text)
            m_pEdit->setText(text);
    }
    m_pLabel->setText(text);
    const QFontMetrics metrics(font());
    // The radio's text starts after its indicator. The cell is 130 wide at
    // least and grows to a name of a few words; a longer name is shortened.
    const QStyle* style = m_pRadio->style();
    const int indicator = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, m_pRadio)
        + style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, m_pRadio);
    // The two spacers of 5 and the layout's gaps on either side of the radio.
    const int margins = 5 + 5 + 2 * qMax(0, m_pLayout->spacing()) + 2;
    const int wanted = margins + indicator + metrics.horizontalAdvance(text, Qt::TextShowMnemonic);
    // With margins of 24 and an indicator of 20, a text 100 wide wants 144 and gets it; one 200
    // wide wants 244, is held to 180 and is elided to 136. The size must be set before width() is
    // read below.
    setFixedSize(qBound(130, wanted, 180), 30);
    m_pRadio->setText(wanted <= width() ? text
                                        : metrics.elidedText(text, Qt::ElideRight, width() - margins - indicator,
                                                             Qt::TextShowMnemonic));
    m_pRadio->setToolTip(text);
}

void CRadioEditComb::SetShowOption(int option)
{
    if (option == m_iShowOption)
        return;
    m_iShowOption = option;
    switch (option) {
    case ShowRadio:
        setStyleSheet(QStringLiteral("QFrame{background-color: transparent;}"));
        m_pEdit->hide();
        m_pLabel->hide();
        m_pRadio->show();
        m_pRadio->setToolTip(m_strText);
        break;
    case ShowEdit:
        m_pEdit->show();
        m_pRadio->hide();
        m_pLabel->hide();
        break;
    case ShowLabel:
        m_pRadio->hide();
        m_pEdit->hide();
        m_pLabel->show();
        break;
    // ShowNone and unknown values are stored but leave the three widgets as they were.
    default:
        break;
    }
}

// Emits no SignalSelected, because setChecked does not raise clicked, so a receiver of that signal
// can call this without a loop. With paint false the background stays as it was.
void CRadioEditComb::SetSelected(bool selected, bool paint)
{
    m_bSelected = selected;
    m_pRadio->setChecked(selected);
    if (paint) {
        setStyleSheet(selected ? QStringLiteral("QFrame{background-color: rgb(127, 127, 127);}")
                               : QStringLiteral("QFrame{background-color: transparent;}"));
    }
}

void CRadioEditComb::ShowTooltip(const QString& text)
{
    m_strTooltip = text;
    CToolTip::ShowAtField(m_pEdit, text);
}

void CRadioEditComb::OnSetSelected()
{
    // When eventFilter calls this for a focus change, sender() is normally null, so the radio
    // keeps its state and just the id is reported.
    if (auto* radio = qobject_cast<QRadioButton*>(sender()))
        radio->setChecked(true);
    emit SignalSelected(m_iId);
}

void CRadioEditComb::OnSetText(const QString& text)
{
    if (text != m_strText)
        SetText(text);
}

bool CRadioEditComb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pEdit) {
        if (event->type() == QEvent::FocusIn) {
            OnSetSelected();
        } else if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Escape:
                // Swallowed, so it closes no dialog; the text stays as typed.
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Select:
                if (m_pEdit->text() != m_strText)
                    SetText(m_pEdit->text());
                // Swallowed before the edit sees it, so Enter neither raises returnPressed nor
                // reaches a dialog's default button.
                return true;
            default:
                break;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}
