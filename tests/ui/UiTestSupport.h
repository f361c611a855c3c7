#pragma once

#include "TestSupport.h"

#include "CBusinessInterfaceMgr.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"
#include "Toast/CInformationDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ZelvioTest {

// A combo box's item texts in order.
inline QStringList Texts(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Runs the GUI event loop until the condition holds or the time-out passes.
inline bool WaitForUi(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Answers the next modal dialog as soon as it is up, so no test waits on one.
// Given a Modal type, it waits until the active modal widget is one (a file
// chooser that opens inside another modal dialog, say).
template <class Modal = QWidget, class Action>
void AnswerNextModal(Action action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        if (Modal* modal = qobject_cast<Modal*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

// Whether a modal dialog opens while the action runs; one that does is
// closed at once.
inline bool OpensAModal(const std::function<void()>& action)
{
    bool opened = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    timer.start();
    action();
    QCoreApplication::processEvents();
    return opened;
}

// Answers the next pop-up (a context menu, say) as soon as it is up, as
// AnswerNextModal does for modal dialogs.
template <class Popup = QWidget, class Action>
void AnswerNextPopup(Action action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        if (Popup* popup = qobject_cast<Popup*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            action(popup);
        }
    });
    timer->start();
}

namespace TextFit {

inline QString Describe(const QWidget& widget, const QString& text, int needed, int room)
{
    return QStringLiteral("%1 %2 \"%3\" needs %4 px, has %5")
        .arg(QLatin1String(widget.metaObject()->className()), widget.objectName(), text)
        .arg(needed)
        .arg(room);
}

// The width of the widget that its parent leaves in sight.
inline int ShownWidth(const QWidget& widget)
{
    const QWidget* parent = widget.isWindow() ? nullptr : widget.parentWidget();
    return parent ? qMin(widget.width(), parent->width() - widget.x()) : widget.width();
}

inline int LongestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// A text that was cut on purpose, in the code, before it reached the widget.
inline bool Elided(const QString& text)
{
    return text.contains(QChar(0x2026));
}

inline void CheckLabel(const QLabel& label, QStringList& cut)
{
    const QString text = label.text();
    if (text.isEmpty() || label.hasSelectedText() || !label.pixmap().isNull() || label.movie())
        return;
    const int room = ShownWidth(label);
    if (Elided(text)) {
        cut << Describe(label, text, -1, room);
    } else if (label.wordWrap()) {
        const int needed = label.heightForWidth(room);
        if (needed > label.height())
            cut << Describe(label, text, needed, label.height()).replace(QLatin1String(" px"), QLatin1String(" px high"));
    } else if (label.sizeHint().width() > room) {
        cut << Describe(label, text, label.sizeHint().width(), room);
    }
}

inline void CheckButton(const QAbstractButton& button, QStringList& cut)
{
    QString text = button.text();
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(button.font());
    const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    int needed = LongestLine(metrics, text);
    int room = ShownWidth(button);
    if (auto* tool = qobject_cast<const QToolButton*>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly
            || (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle && icon > 0))
            return;
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            needed += icon;
        room -= 4;  // the frame's margins
    } else if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
        // The text starts after the indicator and ends at the widget's edge.
        QStyleOptionButton option;
        option.initFrom(&button);
        option.rect.setWidth(room);
        option.text = text;
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        const bool check = qobject_cast<const QCheckBox*>(&button);
        room = button.style()
                   ->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
                                    &button)
                   .width();
    } else {
        // Icon and text are centred together and may reach into the padding,
        // not past the frame.
        needed += icon;
        room -= 4;
    }
    if (Elided(text) || needed > room)
        cut << Describe(button, text, needed, room);
}

inline void CheckHeader(const QHeaderView& header, QStringList& cut)
{
    const QAbstractItemModel* model = header.model();
    if (!model)
        return;
    const QFontMetrics metrics(header.font());
    const int sections = header.orientation() == Qt::Horizontal ? model->columnCount(header.rootIndex())
                                                                : model->rowCount(header.rootIndex());
    const int viewport = header.orientation() == Qt::Horizontal ? header.viewport()->width()
                                                                : header.viewport()->height();
    for (int section = 0; section < sections; ++section) {
        const int position = header.sectionViewportPosition(section);
        if (header.isSectionHidden(section) || position < 0 || position >= viewport)
            continue;
        const QString text = model->headerData(section, header.orientation()).toString();
        if (text.isEmpty())
            continue;
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.orientation = header.orientation();
        option.section = section;
        option.text = text;
        option.rect = header.orientation() == Qt::Horizontal ? QRect(0, 0, header.sectionSize(section), header.height())
                                                             : QRect(0, 0, header.width(), header.sectionSize(section));
        if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
            option.sortIndicator = header.sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                      : QStyleOptionHeader::SortUp;
        const int room = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
        const int needed = LongestLine(metrics, text);
        if (Elided(text) || needed > room)
            cut << QStringLiteral("header %1 of %2 \"%3\" needs %4 px, has %5")
                       .arg(section)
                       .arg(header.parentWidget() ? header.parentWidget()->objectName() : QString(), text)
                       .arg(needed)
                       .arg(room);
    }
}

}  // namespace TextFit

// The labels, buttons and header sections shown in the window whose text is
// wider than its room (cut by the widget or elided before it): each as its
// class, name, text, the pixels it needs and the pixels it has.
inline QStringList CutTexts(const QWidget& window)
{
    QStringList cut;
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(const_cast<QWidget*>(&window));
    for (const QWidget* widget : widgets) {
        if ((widget != &window && !widget->isVisibleTo(&window)) || widget->width() <= 0 || widget->height() <= 0)
            continue;
        if (auto* label = qobject_cast<const QLabel*>(widget))
            TextFit::CheckLabel(*label, cut);
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            TextFit::CheckButton(*button, cut);
        else if (auto* header = qobject_cast<const QHeaderView*>(widget))
            TextFit::CheckHeader(*header, cut);
    }
    return cut;
}

// Every picture a test keeps is held to this: no text of the shown window cut.
inline void ExpectTextsFit(const QWidget& window)
{
    const QStringList cut = CutTexts(window);
    EXPECT_TRUE(cut.isEmpty()) << window.metaObject()->className() << " " << window.objectName().toStdString()
                               << ": cut texts:\n  " << cut.join(QStringLiteral("\n  ")).toStdString();
}

// The picture of a widget as it is shown, its texts checked first.
inline QImage Grab(QWidget& shown)
{
    ExpectTextsFit(shown);
    return shown.grab().toImage();
}

// Keeps a picture among the build's artefacts for a person to look at. The
// windows on the screen at that moment are held to the text check as well.
inline void Keep(const QImage& image, const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() != Qt::ToolTip)
            ExpectTextsFit(*window);
    const QString dir = QString::fromUtf8(ZELVIO_ARTEFACT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/" + name, "PNG")) << name.toStdString();
}

// The text of the toast window, empty while there is none.
inline QString Toast()
{
    return CInformationDlg::Instance() ? CInformationDlg::Instance()->FieldPlainText() : QString();
}

// The presenter the toasts go through, for as long as it lives. Given a list,
// the texts it adds to the event list land there.
struct Presenter {
    explicit Presenter(std::vector<QString>* events = nullptr)
    {
        CBusinessInterfaceMgr::m_sInstance = &presenter;
        if (events)
            CBusinessInterfaceMgr::SetEventSink(
                [events](const QString& text, const QDateTime&, bool) { events->push_back(text); });
    }
    ~Presenter()
    {
        CBusinessInterfaceMgr::SetEventSink(nullptr);
        CBusinessInterfaceMgr::m_sInstance = nullptr;
        delete CInformationDlg::Instance();
    }
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    CBusinessInterfaceMgr presenter;
};

// A test whose application directory is a fresh folder and whose settings
// start from no "Setup.xml"; both are put back afterwards. The password key
// follows the folder, as at a first start, not a file an earlier test gave.
class AppDirTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedAppDir = Zelvio::g_struStrResource.strAppDir;
        Zelvio::g_struStrResource.strAppDir = m_dir.Dir();
        Zelvio::CSingleton<Zelvio::CSecretStore>::Instance()->ResetKeyFile();
        Settings()->Clear();
    }
    void TearDown() override
    {
        Settings()->Clear();
        Zelvio::g_struStrResource.strAppDir = m_savedAppDir;
    }

    static ClientConfigMgr* Settings() { return Zelvio::CSingleton<ClientConfigMgr>::Instance(); }
    QString AppFile(const std::string& name) const { return QString::fromStdString(m_dir.File(name)); }
    // Writes "Setup.xml" and loads it into the settings.
    bool LoadSetup(const std::string& text)
    {
        WriteFile(m_dir.Path() / "Setup.xml", text);
        return Settings()->LoadConfigXml(AppFile("Setup.xml"));
    }

    TempDir m_dir;

private:
    std::string m_savedAppDir;
};

}  // namespace ZelvioTest
