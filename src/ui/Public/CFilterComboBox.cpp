#include "CFilterComboBox.h"

#include "PopupPlacement.h"
#include "Table/CListView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

CFilterComboBox::CFilterComboBox(QWidget* parent)
    : CComboBox(parent)
    , m_pPopup(new CListView)
    , m_pFilterModel(new QSortFilterProxyModel(this))
{
    setEditable(true);
    setCompleter(nullptr);

    m_pPopup->setWindowFlags(Qt::Popup);
    m_pPopup->setFocusPolicy(Qt::NoFocus);
    m_pPopup->setFocusProxy(this);
    m_pPopup->setAttribute(Qt::WA_SetStyle);
    m_pPopup->installEventFilter(this);

    auto* dropDown = new CListView;
    dropDown->setAttribute(Qt::WA_SetStyle);
    setView(dropDown);

    m_pFilterModel->setFilterKeyColumn(0);
    m_pFilterModel->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pFilterModel->setSourceModel(model());
    m_pPopup->setModel(m_pFilterModel);

    connect(lineEdit(), &QLineEdit::textEdited, this, &CFilterComboBox::SetFilterWildcard);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CFilterComboBox::OnShowFilterCompletion);
    connect(m_pPopup.get(), &QAbstractItemView::clicked, this, &CFilterComboBox::OnComplete);
    connect(this, &CFilterComboBox::SignalActivated, m_pPopup.get(), &QWidget::hide);
}

CFilterComboBox::~CFilterComboBox()
{
    m_pPopup->removeEventFilter(this);
}

void CFilterComboBox::setModel(QAbstractItemModel* model)
{
    m_pFilterModel->setSourceModel(model);
    QComboBox::setModel(model);
}

// The toolkit's own wild cards are those of file paths (a star stops at a
// slash) and anchored; names are matched anywhere, whatever they hold.
QString CFilterComboBox::WildcardPattern(const QString& wildcard)
{
    QString pattern;
    const qsizetype size = wildcard.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = wildcard.at(i);
        if (c == QLatin1Char('*')) {
            pattern += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            pattern += QLatin1Char('.');
        } else if (c == QLatin1Char('[')) {
            qsizetype j = i + 1;
            const bool negated = j < size && (wildcard.at(j) == QLatin1Char('!') || wildcard.at(j) == QLatin1Char('^'));
            if (negated)
                ++j;
            const qsizetype first = j;
            if (j < size && wildcard.at(j) == QLatin1Char(']'))
                ++j;  // a leading bracket belongs to the set
            while (j < size && wildcard.at(j) != QLatin1Char(']'))
                ++j;
            if (j >= size) {
                pattern += QRegularExpression::escape(QString(c));
                continue;
            }
            QString set;
            for (qsizetype k = first; k < j; ++k) {
                const QChar m = wildcard.at(k);
                if (m == QLatin1Char('\\') || m == QLatin1Char('[') || m == QLatin1Char(']') || m == QLatin1Char('^'))
                    set += QLatin1Char('\\');
                set += m;
            }
            pattern += QLatin1Char('[') + (negated ? QStringLiteral("^") : QString()) + set + QLatin1Char(']');
            i = j;
        } else {
            pattern += QRegularExpression::escape(QString(c));
        }
    }
    return pattern;
}

void CFilterComboBox::SetFilterWildcard(const QString& wildcard)
{
    m_pFilterModel->setFilterRegularExpression(
        QRegularExpression(WildcardPattern(wildcard), QRegularExpression::CaseInsensitiveOption));
}

void CFilterComboBox::OnShowFilterCompletion()
{
    ShowGeometry();
}

void CFilterComboBox::ShowGeometry(const QRect& rect)
{
    const QRect geometry = qZelvio::PopupGeometry(this, m_pPopup.get(), m_pFilterModel->rowCount(), rect);
    if (geometry.isNull())
        return;
    m_pPopup->setGeometry(geometry);
    if (m_pPopup->isHidden())
        m_pPopup->show();
}

void CFilterComboBox::OnComplete(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QModelIndex source = m_pFilterModel->mapToSource(index);
    setCurrentIndex(source.row());
    emit SignalActivated(source);
}

bool CFilterComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pPopup.get())
        return CComboBox::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress)
        return PopupKeyPress(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_pPopup->rect().contains(m_pPopup->mapFromGlobal(mouse->globalPosition().toPoint()))) {
            m_pPopup->hide();
            return true;
        }
    }
    return false;
}

// True when the key was consumed; false leaves it to the list.
bool CFilterComboBox::PopupKeyPress(QKeyEvent* event)
{
    const QModelIndex current = m_pPopup->currentIndex();
    const int rows = m_pFilterModel->rowCount();
    bool closes = false;  // keys that close the list keep it closed
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Backtab:
        m_pPopup->hide();
        closes = true;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        m_pPopup->hide();
        OnComplete(current);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            return false;
        break;
    case Qt::Key_Up:
        if (!current.isValid()) {
            if (rows > 0)
                m_pPopup->setCurrentIndex(m_pFilterModel->index(rows - 1, 0));
            return true;
        }
        return current.row() == 0;
    case Qt::Key_Down:
        if (!current.isValid()) {
            if (rows > 0)
                m_pPopup->setCurrentIndex(m_pFilterModel->index(0, 0));
            return true;
        }
        return current.row() == rows - 1;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return false;
    case Qt::Key_F4:
        if (event->modifiers() & Qt::AltModifier) {
            m_pPopup->hide();
            closes = true;
        }
        break;
    default:
        break;
    }
    // The box edits its text with the key (typing goes on while the list shows).
    event->setAccepted(true);
    static_cast<QObject*>(this)->event(event);
    if (!closes && (event->isAccepted() || m_pPopup->isHidden()))
        ShowGeometry();
    return true;
}
