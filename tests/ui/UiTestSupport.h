#pragma once

#include "TestSupport.h"

#include "CBusinessInterfaceMgr.h"
#include "ClientConfig/ClientConfigMgr.h"
#include "Public/CSecretStore.h"
#include "Public/CSingleton.h"
#include "Public/StringResource.h"
#include "Toast/CInformationDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QThread>
#include <QTimer>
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

// Keeps a picture among the build's artefacts for a person to look at.
inline void Keep(const QImage& image, const QString& name)
{
    const QString dir = QStringLiteral(ZELVIO_ARTEFACT_DIR);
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
