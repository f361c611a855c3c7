#include "CPathComboBox.h"

#include "GuiHelper.h"
#include "ToolTip/CToolTip.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <utility>

namespace {

const int kArrowWidth = 23;

}  // namespace

CPathComboBox::CPathComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // A long path does not fit the field; the tool tip shows it whole.
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
}

void CPathComboBox::SetFileMode(QFileDialog::FileMode mode)
{
    m_fileMode = mode;
    setToolTip(currentText());
}

void CPathComboBox::SetPathTitle(const QString& title)
{
    m_strTitle = title;
}

void CPathComboBox::SetFilter(const QString& filter)
{
    m_strFilter = filter;
}

void CPathComboBox::SetDirectory(const QString& directory)
{
    m_strDirectory = directory;
}

void CPathComboBox::SetCheck(std::function<QString(const QString&)> check)
{
    m_check = std::move(check);
}

bool CPathComboBox::Refused(const QStringList& paths)
{
    if (!m_check)
        return false;
    for (const QString& path : paths) {
        const QString reason = m_check(path);
        if (!reason.isEmpty()) {
            CToolTip::ShowAtField(this, reason);
            return true;
        }
    }
    return false;
}

// The end of the pattern is looked for after its star, so that a filter whose
// description holds a space ("XML files (*.xml)") still gives ".xml"; a pattern
// with wild cards of its own ("*.*") gives nothing to append.
QString CPathComboBox::FilterExtension(const QString& filter)
{
    const qsizetype star = filter.indexOf(QLatin1Char('*'));
    if (star < 0)
        return QString();
    qsizetype end = filter.indexOf(QLatin1Char(' '), star + 1);
    if (end < 0)
        end = filter.indexOf(QLatin1Char(')'), star + 1);
    if (end < 0)
        end = filter.size();
    const QString extension = filter.mid(star + 1, end - star - 1);
    for (QChar c : {QLatin1Char('*'), QLatin1Char('?'), QLatin1Char('['), QLatin1Char(';')}) {
        if (extension.contains(c))
            return QString();
    }
    return extension;
}

void CPathComboBox::ShowOnly(const QString& path)
{
    clear();
    addItem(path);
    setToolTip(path);
}

void CPathComboBox::showPopup()
{
    const QString start = qZelvio::GetStartFolder(currentText().isEmpty() ? m_strDirectory : currentText());
    switch (m_fileMode) {
    case QFileDialog::AnyFile: {
        QString name = QFileDialog::getSaveFileName(this, m_strTitle, start, m_strFilter);
        if (name.isEmpty())
            return;
        const QString extension = FilterExtension(m_strFilter);
        if (!extension.isEmpty() && !name.endsWith(extension))
            name += extension;
        if (!Refused({name}))
            ShowOnly(name);
        break;
    }
    case QFileDialog::ExistingFile: {
        const QString name = QFileDialog::getOpenFileName(this, m_strTitle, start, m_strFilter);
        if (!name.isEmpty() && !Refused({name}))
            ShowOnly(name);
        break;
    }
    case QFileDialog::Directory: {
        if (m_strTitle.isEmpty())
            m_strTitle = tr("Select Directory");
        QString folder = QFileDialog::getExistingDirectory(this, m_strTitle, start, QFileDialog::ShowDirsOnly);
        if (folder.isEmpty())
            return;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        if (!Refused({folder}))
            ShowOnly(folder);
        break;
    }
    case QFileDialog::ExistingFiles: {
        const QStringList names = QFileDialog::getOpenFileNames(this, m_strTitle, start, m_strFilter);
        if (names.isEmpty() || Refused(names))
            return;
        clear();
        addItems(names);
        break;
    }
    default:
        break;
    }
}

namespace {

// The room the line edit gives its text: its contents less the text margins
// and the two pixels it keeps on each side.
QRect TextRoom(const QLineEdit& edit)
{
    return edit.contentsRect().marginsRemoved(edit.textMargins()).adjusted(2, 0, -2, 0);
}

}  // namespace

QRect CPathComboBox::LabelRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The label is drawn a pixel inside the edit field on each side.
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
}

QString CPathComboBox::ShownText() const
{
    const QLineEdit* edit = lineEdit();
    if (!edit)
        return qZelvio::ElidedPath(fontMetrics(), currentText(), LabelRoom().width());
    return qZelvio::ElidedPath(edit->fontMetrics(), edit->text(), TextRoom(*edit).width());
}

// A field that is not editable draws its label cut in the middle: the style
// would cut it at the right, the file name first.
void CPathComboBox::paintEvent(QPaintEvent* event)
{
    if (lineEdit() || currentIndex() < 0) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = ShownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

// A line edit the combo box makes when it turns editable is watched for its
// painting; once polished, as it is only a widget yet when it is added.
bool CPathComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::ChildPolished) {
        if (auto* edit = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
            edit->installEventFilter(this);
    }
    return QComboBox::event(event);
}

bool CPathComboBox::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && edit == lineEdit() && event->type() == QEvent::Paint && !edit->hasFocus()) {
        const QString shown = ShownText();
        if (shown != edit->text()) {
            QPainter painter(edit);
            painter.setPen(edit->palette().color(edit->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                 QPalette::Text));
            painter.drawText(TextRoom(*edit), int(QStyle::visualAlignment(edit->layoutDirection(), edit->alignment())),
                             shown);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CPathComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->position().x() >= width() - kArrowWidth)
        QComboBox::mousePressEvent(event);
}

void CPathComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && lineEdit())
        return;
    QComboBox::keyPressEvent(event);
}
