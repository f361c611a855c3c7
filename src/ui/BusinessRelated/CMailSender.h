#pragma once

#include <postra/Postra.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Sends mails through the mail library off the GUI thread: the library
// blocks until the server has answered or it gives up (up to two minutes),
// and the client must go on meanwhile. Each mail gets a thread of its own,
// so sends never wait for one another; the library's calls keep their state
// in the mail and in the calling thread. The caller copies all a send needs
// into a Mail on the GUI thread; the send's outcome comes back on the GUI
// thread through a queued call.
class CMailSender {
public:
    // One mail as the library takes it, in 8-bit texts.
    struct Mail {
        std::string server;
        uint16_t port = 0;
        bool ssl = false;
        std::string password;
        MAIL_ADDRESS from {};
        MAIL_ADDRESS to {};
        std::string subject;
        std::string body;
        std::vector<std::string> attachments;
    };
    // The step that failed, numbered as the e-mail module's error codes.
    enum Step { Sent = 0, ConstructFailed = 1, AddFilesFailed = 2, SendFailed = 3 };
    struct Outcome {
        Step step = Sent;
        // The library's reason for a failed send; empty otherwise.
        QString reason;
    };
    // Runs on the GUI thread once the send has ended.
    using Done = std::function<void(const Outcome&)>;

    // On the GUI thread: the mail leaves at once on a thread of its own, and
    // done follows on the GUI thread, unless Close() gave the send up first.
    static void Start(Mail mail, Done done);
    // On the GUI thread, as the client ends: waits at most graceMs for the
    // sends under way, then gives up all whose outcome has not been handed
    // back; their done is dropped, and those still running end with the
    // process. Returns how many were still running. Later sends work again.
    static int Close(int graceMs);
    // Sends whose done has not run yet, and threads still sending.
    static int Pending();
    static int Running();

    // The library's steps for one mail on the calling thread: construct,
    // attach, send, release.
    static Outcome Run(Mail& mail);
};
