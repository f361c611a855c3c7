#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ZelvioTest {

// A small SMTP server on 127.0.0.1 and a free port, on a thread of its own
// (the sender blocks the GUI thread). It takes every mail and keeps the
// envelope, the login and the message as they arrived.
class SmtpTestServer {
public:
    struct Mail {
        std::string from;
        std::vector<std::string> to;
        std::string auth;
        std::string data;
    };

    SmtpTestServer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 4);
        socklen_t size = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~SmtpTestServer()
    {
        m_stop = true;
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        m_thread.join();
    }

    uint16_t Port() const { return m_port; }
    std::vector<Mail> Mails()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_mails;
    }
    int Sessions() const { return m_sessions; }
    // Answers every login with 535 while set.
    void RefuseLogins(bool refuse) { m_refuseLogins = refuse; }

private:
    void Serve()
    {
        while (!m_stop) {
            int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            ++m_sessions;
            Session(client);
            close(client);
        }
    }

    static bool ReadLine(int client, std::string& buffer, std::string& line)
    {
        for (;;) {
            size_t end = buffer.find("\r\n");
            if (end != std::string::npos) {
                line = buffer.substr(0, end);
                buffer.erase(0, end + 2);
                return true;
            }
            char chunk[4096];
            ssize_t got = recv(client, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            buffer.append(chunk, size_t(got));
        }
    }
    static void Reply(int client, const std::string& text) { send(client, text.data(), text.size(), MSG_NOSIGNAL); }

    void Session(int client)
    {
        Reply(client, "220 test ESMTP\r\n");
        std::string buffer, line;
        Mail mail;
        while (ReadLine(client, buffer, line)) {
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO") {
                Reply(client, "250-test\r\n250 AUTH PLAIN\r\n");
            } else if (verb == "HELO") {
                Reply(client, "250 test\r\n");
            } else if (verb == "AUTH") {
                // "AUTH PLAIN credentials", or the credentials on the next line.
                mail.auth = line.size() > 11 ? line.substr(11) : std::string();
                if (mail.auth.empty()) {
                    Reply(client, "334 \r\n");
                    if (!ReadLine(client, buffer, mail.auth))
                        return;
                }
                Reply(client, m_refuseLogins ? "535 refused\r\n" : "235 ok\r\n");
            } else if (verb == "MAIL") {
                mail.from = line;
                Reply(client, "250 ok\r\n");
            } else if (verb == "RCPT") {
                mail.to.push_back(line);
                Reply(client, "250 ok\r\n");
            } else if (verb == "DATA") {
                Reply(client, "354 go on\r\n");
                while (ReadLine(client, buffer, line) && line != ".")
                    mail.data += line + "\n";
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_mails.push_back(mail);
                }
                mail = Mail();
                Reply(client, "250 queued\r\n");
            } else if (verb == "QUIT") {
                Reply(client, "221 bye\r\n");
                return;
            } else {
                Reply(client, "500 what\r\n");
            }
        }
    }

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_sessions { 0 };
    std::atomic<bool> m_refuseLogins { false };
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Mail> m_mails;
};

}  // namespace ZelvioTest
