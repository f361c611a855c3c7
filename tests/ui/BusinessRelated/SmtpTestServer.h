/*
 * Gives tests a throwaway TLS certificate and a real SMTP peer inside the test process, so that
 * mail code runs against actual sockets. A background thread accepts one connection at a time,
 * passes it through the hold gate and an optional handshake, then answers commands until the
 * client leaves. Each finished mail goes into a list that the test thread reads as a copy. State
 * used by both threads is either atomic or guarded by one of two mutexes. The certificate is
 * needed only while the server is being constructed, because the TLS context holds its own
 * references.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ZelvioTest {

// A key and a certificate for 127.0.0.1, signed by itself, made fresh for a
// test; the certificate is also written to a file a client can trust.
class TestCertificate {
public:
    explicit TestCertificate(const std::string& pemPath) : m_path(pemPath)
    {
        m_key = EVP_EC_gen("P-256");
        m_cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(m_cert), 1);
        // The offsets are seconds from now: valid since an hour ago, for one day ahead. The early
        // start absorbs small clock differences.
        X509_gmtime_adj(X509_getm_notBefore(m_cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(m_cert), 86400);
        X509_set_pubkey(m_cert, m_key);
        X509_NAME* name = X509_get_subject_name(m_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Using the subject as issuer too is what makes a verifier treat the certificate as its
        // own issuer.
        X509_set_issuer_name(m_cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, m_cert, m_cert, nullptr, nullptr, 0);
        // A client that connects by address is matched against the IP entry of the alternative
        // names, and CA:TRUE lets the same certificate serve as the trusted root. The context
        // above names this certificate as both subject and issuer for these extensions.
        for (const auto& [nid, value] : { std::make_pair(NID_subject_alt_name, "IP:127.0.0.1"),
                                          std::make_pair(NID_basic_constraints, "critical,CA:TRUE") }) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(m_cert, extension, -1);
            // X509_add_ext stores a copy, so this one still has to be freed.
            X509_EXTENSION_free(extension);
        }
        // The signature covers every field and extension set above, so a change made after this
        // line would make it invalid.
        X509_sign(m_cert, m_key, EVP_sha256());
        if (FILE* file = fopen(m_path.c_str(), "w")) {
            PEM_write_X509(file, m_cert);
            fclose(file);
        }
    }
    ~TestCertificate()
    {
        X509_free(m_cert);
        EVP_PKEY_free(m_key);
    }
    // The raw key and certificate pointers have one owner; a copy would free them a second time.
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    const std::string& Path() const { return m_path; }
    // The caller owns the returned context and frees it with SSL_CTX_free. OpenSSL counts
    // references to the key and certificate, so the context may outlive this object.
    SSL_CTX* ServerContext() const
    {
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, m_cert);
        SSL_CTX_use_PrivateKey(context, m_key);
        return context;
    }

private:
    std::string m_path;
    EVP_PKEY* m_key = nullptr;
    X509* m_cert = nullptr;
};

// A small SMTP server on 127.0.0.1 and a free port, on a thread of its own.
// It takes every mail and keeps the envelope, the login and the message as
// they arrived. Given a certificate it talks TLS from the first byte, or
// offers STARTTLS. Held, it accepts a connection and says nothing until it
// is released: a server that does not answer.
class SmtpTestServer {
public:
    enum class Tls { None, Implicit, StartTls };
    // One accepted mail. The from and to entries are whole command lines such as "MAIL
    // FROM:<a@b>", not bare addresses. In data each line ends in "\n" instead of CRLF, the closing
    // "." is left out, and doubled leading dots stay as sent.
    struct Mail {
        std::string from;
        std::vector<std::string> to;
        std::string auth;
        std::string data;
        bool loggedInOverTls = false;  // the login came after the handshake
        bool sentOverTls = false;
    };

    // Without a certificate the requested mode falls back to None, so m_context stays null exactly
    // when m_tls is None.
    SmtpTestServer(Tls tls = Tls::None, const TestCertificate* certificate = nullptr)
        : m_tls(certificate ? tls : Tls::None)
    {
        if (m_tls != Tls::None)
            m_context = certificate->ServerContext();
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in the address is still 0 here, which lets the kernel pick a free one;
        // getsockname then reads it back for Port().
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 4);
        socklen_t size = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        // Started last, because Serve() uses the listener and the context at once. The socket
        // already listens, so a client may connect as soon as the constructor returns.
        m_thread = std::thread([this] { Serve(); });
    }
    ~SmtpTestServer()
    {
        // The order matters. Releasing first frees a thread parked in the hold, which could
        // otherwise stay there up to kHoldLimit; shutting down the listener then wakes a blocked
        // accept. The join waits for a running session to end by QUIT or by the client closing,
        // and only after it may the context be freed.
        Release(false);
        m_stop = true;
        shutdown(m_listener, SHUT_RDWR);
        close(m_listener);
        m_thread.join();
        SSL_CTX_free(m_context);
    }

    uint16_t Port() const { return m_port; }
    std::vector<Mail> Mails()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_mails;
    }
    // Counts each accepted connection, also one that is later closed unanswered or fails its
    // handshake.
    int Sessions() const { return m_sessions; }
    // Answers every login with 535 while set.
    void RefuseLogins(bool refuse) { m_refuseLogins = refuse; }
    // Connections from now on wait before the greeting until Release(): then
    // the one waiting is served, or closed unanswered. A client that waits
    // on the server's thread is let go after kHoldLimit, served.
    static constexpr std::chrono::seconds kHoldLimit { 30 };
    void Hold()
    {
        std::lock_guard<std::mutex> lock(m_holdMutex);
        m_hold = true;
    }
    void Release(bool serve = true)
    {
        {
            std::lock_guard<std::mutex> lock(m_holdMutex);
            m_hold = false;
            m_serveHeld = serve;
        }
        // Both flags changed together under the lock, so the woken thread sees a matching pair.
        m_holdChanged.notify_all();
    }
    // The connections waiting for their greeting now.
    int Held() const { return m_held; }

private:
    // One connection, plain until a handshake put TLS on it.
    struct Connection {
        int fd = -1;
        SSL* ssl = nullptr;
        std::string buffer;
        // Ends TLS but leaves the descriptor open. Serve() closes that after this object is gone,
        // so the TLS closing message still has a socket to go out on.
        ~Connection()
        {
            if (ssl) {
                SSL_shutdown(ssl);
                SSL_free(ssl);
            }
        }
        bool Handshake(SSL_CTX* context)
        {
            // Bytes that arrived in clear must not be read as commands of the encrypted session.
            buffer.clear();
            ssl = SSL_new(context);
            SSL_set_fd(ssl, fd);
            return SSL_accept(ssl) == 1;
        }
    };

    void Serve()
    {
        while (!m_stop) {
            int client = accept(m_listener, nullptr, nullptr);
            // The destructor's shutdown of the listener makes accept fail, which ends the thread.
            if (client < 0)
                return;
            ++m_sessions;
            if (!WaitWhileHeld()) {
                close(client);
                continue;
            }
            {
                Connection connection;
                connection.fd = client;
                if (m_tls != Tls::Implicit || connection.Handshake(m_context))
                    Session(connection);
            }
            close(client);
        }
    }

    // False when the held connection is to be closed unanswered.
    bool WaitWhileHeld()
    {
        std::unique_lock<std::mutex> lock(m_holdMutex);
        if (!m_hold)
            return true;
        ++m_held;
        // Three outcomes: released with serve true gives true, released with serve false gives
        // false, and a time-out gives true. After a time-out m_hold is still set, so the next
        // connection waits again.
        const bool released = m_holdChanged.wait_for(lock, kHoldLimit, [this] { return !m_hold; });
        --m_held;
        return !released || m_serveHeld;
    }

    // Returns one line without its CRLF and keeps the rest for the next call: if "A\r\nB\r\n"
    // arrives in one read, two calls give "A" and "B". False means the peer closed or the read
    // failed.
    static bool ReadLine(Connection& connection, std::string& line)
    {
        std::string& buffer = connection.buffer;
        for (;;) {
            size_t end = buffer.find("\r\n");
            if (end != std::string::npos) {
                line = buffer.substr(0, end);
                buffer.erase(0, end + 2);
                return true;
            }
            char chunk[4096];
            const long got = connection.ssl ? SSL_read(connection.ssl, chunk, sizeof chunk)
                                            : long(recv(connection.fd, chunk, sizeof chunk, 0));
            if (got <= 0)
                return false;
            buffer.append(chunk, size_t(got));
        }
    }
    static void Reply(Connection& connection, const std::string& text)
    {
        if (connection.ssl)
            SSL_write(connection.ssl, text.data(), int(text.size()));
        else
            send(connection.fd, text.data(), text.size(), MSG_NOSIGNAL);
    }

    // Collects one mail at a time from the commands. The verb is the first four characters,
    // matched in upper case only, while STARTTLS must be the whole line.
    void Session(Connection& client)
    {
        Reply(client, "220 test ESMTP\r\n");
        std::string line;
        Mail mail;
        while (ReadLine(client, line)) {
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO") {
                // Once TLS is on, the EHLO a client repeats no longer lists STARTTLS.
                const bool offer = m_tls == Tls::StartTls && !client.ssl;
                Reply(client, offer ? "250-test\r\n250-STARTTLS\r\n250 AUTH PLAIN\r\n" : "250-test\r\n250 AUTH PLAIN\r\n");
            } else if (line == "STARTTLS" && m_tls == Tls::StartTls && !client.ssl) {
                Reply(client, "220 go ahead\r\n");
                if (!client.Handshake(m_context))
                    return;
            } else if (verb == "HELO") {
                Reply(client, "250 test\r\n");
            } else if (verb == "AUTH") {
                mail.loggedInOverTls = client.ssl != nullptr;
                // "AUTH PLAIN credentials", or the credentials on the next line.
                mail.auth = line.size() > 11 ? line.substr(11) : std::string();
                // "AUTH PLAIN " is 11 characters, so a shorter line leaves auth empty and the 334
                // reply asks for the credentials.
                if (mail.auth.empty()) {
                    Reply(client, "334 \r\n");
                    if (!ReadLine(client, mail.auth))
                        return;
                }
                // The credentials are recorded, not checked; the flag alone picks the reply, and
                // the session goes on after a refusal.
                Reply(client, m_refuseLogins ? "535 refused\r\n" : "235 ok\r\n");
            } else if (verb == "MAIL") {
                mail.from = line;
                Reply(client, "250 ok\r\n");
            } else if (verb == "RCPT") {
                mail.to.push_back(line);
                Reply(client, "250 ok\r\n");
            } else if (verb == "DATA") {
                Reply(client, "354 go on\r\n");
                while (ReadLine(client, line) && line != ".")
                    mail.data += line + "\n";
                mail.sentOverTls = client.ssl != nullptr;
                {
                    // Stored before the 250 reply, so a client that has seen the reply can count
                    // on Mails() containing the mail.
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_mails.push_back(mail);
                }
                // The login belongs to the mail, so a second mail in the same session starts with
                // an empty auth.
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

    Tls m_tls;
    SSL_CTX* m_context = nullptr;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_sessions { 0 };
    std::atomic<bool> m_refuseLogins { false };
    // Guards m_hold and m_serveHeld; m_mutex below guards only m_mails.
    std::mutex m_holdMutex;
    std::condition_variable m_holdChanged;
    bool m_hold = false;
    bool m_serveHeld = true;
    std::atomic<int> m_held { 0 };
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<Mail> m_mails;
};

}  // namespace ZelvioTest
