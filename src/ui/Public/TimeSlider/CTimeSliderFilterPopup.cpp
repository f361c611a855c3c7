#include "CTimeSliderFilterPopup.h"

#include "Public/PopupPlacement.h"
#include "Widget/CPushButton.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpacerItem>

CTimeSliderFilterPopup::CTimeSliderFilterPopup(QWidget* parent) : QFrame(parent)
{
    setWindowFlags(Qt::Popup);
    auto* grid = new QGridLayout(this);
    m_pFormLayout = new QFormLayout;
    m_pFormLayout->setContentsMargins(9, 9, 9, 9);
    m_pFormLayout->setSpacing(6);
    m_pAllBox = new QCheckBox(tr("All"), this);
    m_pAllBox->setObjectName(QStringLiteral("m_pAllBox"));
    // Shows "some levels"; a click from there goes on to checked.
    m_pAllBox->setTristate(true);
    m_pFormLayout->setWidget(0, QFormLayout::LabelRole, m_pAllBox);
    grid->addLayout(m_pFormLayout, 0, 0);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new CPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("m_pOkBtn"));
    ok->setMinimumWidth(80);
    auto* cancel = new CPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("m_pCancelBtn"));
    cancel->setMinimumWidth(80);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 1, 0);

    setStyleSheet(QStringLiteral(
        "QFrame{border-style: solid; border-width: 1px; border-color: rgb(0, 0, 0); border-radius: 1px; "
        "background-color: rgb(33, 33, 33); padding: 0px;}QCheckBox{color:rgb(255, 255, 255);}"));

    connect(m_pAllBox, &QCheckBox::stateChanged, this, &CTimeSliderFilterPopup::OnStateChanged);
    connect(ok, &QPushButton::clicked, this, &CTimeSliderFilterPopup::OnClickOkBtn);
    connect(cancel, &QPushButton::clicked, this, &CTimeSliderFilterPopup::OnClickCancelBtn);
}

CTimeSliderFilterPopup::~CTimeSliderFilterPopup() = default;

void CTimeSliderFilterPopup::AddFilter(const QIcon& icon, const QString& text, int level)
{
    MakeBoxes();
    AddBox(icon, text, level);
    m_filters.append(Filter{ icon, text, level });
    m_confirmed.append(level);
}

void CTimeSliderFilterPopup::AddBox(const QIcon& icon, const QString& text, int level)
{
    QString shown = text;
    // A lone "&" would mark a shortcut instead of showing.
    const qsizetype amp = shown.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        shown.insert(amp, QLatin1Char('&'));
    auto* box = new QCheckBox(shown, this);
    connect(box, &QCheckBox::stateChanged, this, &CTimeSliderFilterPopup::OnFilterStateChanged);
    box->setIcon(icon);
    m_boxes.insert(box, level);
    box->setChecked(true);

    const int n = m_pFormLayout->count();
    m_pFormLayout->setWidget((n + 1) / 2, n % 2 == 1 ? QFormLayout::LabelRole : QFormLayout::FieldRole, box);
}

void CTimeSliderFilterPopup::MakeBoxes()
{
    m_bBoxesAskedFor = true;
    if (!m_bBoxesDue)
        return;
    m_bBoxesDue = false;
    for (const Filter& filter : m_filters)
        AddBox(filter.icon, filter.text, filter.level);
}

void CTimeSliderFilterPopup::ClearFilter()
{
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        m_pFormLayout->removeWidget(it.key());
        delete it.key();
    }
    m_boxes.clear();
    m_filters.clear();
    m_confirmed.clear();
    m_bBoxesDue = false;
}

void CTimeSliderFilterPopup::SetFilters(const QList<Filter>& filters)
{
    if (filters != m_filters) {
        ClearFilter();
        m_filters = filters;
        m_bBoxesDue = !filters.isEmpty();
        if (m_bBoxesAskedFor)
            MakeBoxes();
    }
    m_confirmed.clear();
    for (const Filter& filter : filters)
        m_confirmed.append(filter.level);
    // Boxes still to be made come checked too.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        it.key()->setChecked(true);
    if (!m_boxes.isEmpty())
        OnFilterStateChanged();
}

bool CTimeSliderFilterPopup::IsEmpty() const
{
    return m_filters.isEmpty();
}

void CTimeSliderFilterPopup::Open(const QRect& anchor)
{
    // Its size is known once the boxes are there.
    MakeBoxes();
    move(qZelvio::GetBorderAvailableGeometry(anchor, this).topLeft());
    show();
}

QCheckBox* CTimeSliderFilterPopup::AllBox()
{
    MakeBoxes();
    return m_pAllBox;
}

QFormLayout* CTimeSliderFilterPopup::FormLayout()
{
    MakeBoxes();
    return m_pFormLayout;
}

QCheckBox* CTimeSliderFilterPopup::BoxOf(int level)
{
    MakeBoxes();
    return m_boxes.key(level, nullptr);
}

void CTimeSliderFilterPopup::OnStateChanged(int state)
{
    if (state == Qt::PartiallyChecked) {
        m_pAllBox->setCheckState(Qt::Checked);
        return;
    }
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QSignalBlocker blocker(it.key());
        it.key()->setChecked(state == Qt::Checked);
    }
}

void CTimeSliderFilterPopup::OnFilterStateChanged()
{
    int checked = 0;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        checked += it.key()->isChecked() ? 1 : 0;
    const Qt::CheckState state = checked == 0                   ? Qt::Unchecked
                                 : checked == int(m_boxes.size()) ? Qt::Checked
                                                                  : Qt::PartiallyChecked;
    const QSignalBlocker blocker(m_pAllBox);
    m_pAllBox->setCheckState(state);
}

void CTimeSliderFilterPopup::OnClickOkBtn()
{
    MakeBoxes();
    QList<int> levels;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        if (it.key()->isChecked())
            levels.append(it.value());
    }
    m_confirmed = levels;
    emit SignalFilter(levels);
    hide();
}

void CTimeSliderFilterPopup::CheckConfirmed()
{
    MakeBoxes();
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        if (m_confirmed.contains(it.value()))
            it.key()->setChecked(true);
    }
}

void CTimeSliderFilterPopup::OnClickCancelBtn()
{
    CheckConfirmed();
    hide();
}

void CTimeSliderFilterPopup::mousePressEvent(QMouseEvent* event)
{
    if (geometry().contains(event->globalPosition().toPoint()))
        return;
    // The click that closes the pop-up must not reach the widget under it.
    setAttribute(Qt::WA_NoMouseReplay);
    CheckConfirmed();
    hide();
}

void CTimeSliderFilterPopup::showEvent(QShowEvent* event)
{
    MakeBoxes();
    QFrame::showEvent(event);
}
