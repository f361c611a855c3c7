#include "CMailSender.h"

#include "Event/PostEvent.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// The sends not handed back yet. Never destroyed: a sender still waiting
// for its server when the client ends comes here as the process goes down.
struct Registry {
    std::mutex mutex;
    std::condition_variable ended;
    // Touched under the lock; the callbacks only run and die on the GUI thread.
    std::map<quint64, CMailSender::Done> waiting;
    quint64 lastId = 0;
    int running = 0;
    bool closeAtExit = false;
};

Registry& Sends()
{
    static Registry* registry = new Registry;
    return *registry;
}

// The application object goes: nothing may be posted to it any more.
void CloseAtExit()
{
    CMailSender::Close(0);
}

// On the GUI thread. A send given up meanwhile has no callback any more.
void HandOver(quint64 id, const CMailSender::Outcome& outcome)
{
    CMailSender::Done done;
    {
        Registry& sends = Sends();
        std::lock_guard<std::mutex> lock(sends.mutex);
        auto found = sends.waiting.find(id);
        if (found == sends.waiting.end())
            return;
        done = std::move(found->second);
        sends.waiting.erase(found);
    }
    done(outcome);
}

// Under the lock, so that Close() either comes first and nothing is posted,
// or finds the call queued with the application still there.
void PostOutcome(Registry& sends, quint64 id, const CMailSender::Outcome& outcome)
{
    if (!sends.waiting.count(id))
        return;
    QCoreApplication* app = QCoreApplication::instance();
    qZelvio::PostToGuiThread([&] {
        QMetaObject::invokeMethod(app, [id, outcome] { HandOver(id, outcome); }, Qt::QueuedConnection);
    });
}

}  // namespace

void CMailSender::Start(Mail mail, Done done)
{
    Registry& sends = Sends();
    quint64 id = 0;
    {
        std::lock_guard<std::mutex> lock(sends.mutex);
        if (!sends.closeAtExit) {
            sends.closeAtExit = true;
            qAddPostRoutine(&CloseAtExit);
        }
        id = ++sends.lastId;
        sends.waiting.emplace(id, std::move(done));
        ++sends.running;
    }
    try {
        // Detached: the client's end does not wait out a silent server.
        std::thread([id, mail = std::move(mail)]() mutable {
            const Outcome outcome = Run(mail);
            Registry& sends = Sends();
            std::lock_guard<std::mutex> lock(sends.mutex);
            PostOutcome(sends, id, outcome);
            --sends.running;
            sends.ended.notify_all();
        }).detach();
    } catch (const std::system_error& failure) {
        Outcome outcome;
        outcome.step = SendFailed;
        outcome.reason = QString::fromLocal8Bit(failure.what());
        std::lock_guard<std::mutex> lock(sends.mutex);
        PostOutcome(sends, id, outcome);
        --sends.running;
        sends.ended.notify_all();
    }
}

int CMailSender::Close(int graceMs)
{
    Registry& sends = Sends();
    std::map<quint64, Done> dropped;
    int running = 0;
    {
        std::unique_lock<std::mutex> lock(sends.mutex);
        sends.ended.wait_for(lock, std::chrono::milliseconds(graceMs), [&sends] { return sends.running == 0; });
        dropped.swap(sends.waiting);
        running = sends.running;
    }
    // The callbacks die here, on the GUI thread, outside the lock.
    dropped.clear();
    return running;
}

int CMailSender::Pending()
{
    Registry& sends = Sends();
    std::lock_guard<std::mutex> lock(sends.mutex);
    return int(sends.waiting.size());
}

int CMailSender::Running()
{
    Registry& sends = Sends();
    std::lock_guard<std::mutex> lock(sends.mutex);
    return sends.running;
}

CMailSender::Outcome CMailSender::Run(Mail& mail)
{
    std::vector<char*> paths;
    paths.reserve(mail.attachments.size());
    for (std::string& path : mail.attachments)
        paths.push_back(path.data());
    MAIL_INFO info {};
    Outcome outcome;
    // The texts are UTF-8 throughout, and the mail says so.
    if (construct_mail(&info, &mail.from, &mail.to, 1, mail.subject.c_str(), "3", mail.body.c_str(), "utf-8", 1)
        < 0) {
        outcome.step = ConstructFailed;
    } else if (add_local_file(&info, paths.data(), int(paths.size())) < 0) {
        outcome.step = AddFilesFailed;
    } else {
        const int result = mail.ssl
            ? send_mail_SSL(mail.server.c_str(), mail.port, mail.from.address, mail.password.c_str(), &info)
            : send_mail(mail.server.c_str(), mail.port, mail.from.address, mail.password.c_str(), &info);
        if (result == -1) {
            outcome.step = SendFailed;
            // Kept per thread by the library: read here, on the sending thread.
            outcome.reason = QString::fromUtf8(mail_error_text());
        }
    }
    release_attachment(&info);
    return outcome;
}
