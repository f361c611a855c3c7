// The mail library: one e-mail with file attachments, sent over SMTP or
// SMTP over TLS. Texts are UTF-8.
#pragma once

#include <cstdint>

#if defined(POSTRA_BUILDING)
#define POSTRA_API __attribute__((visibility("default")))
#else
#define POSTRA_API
#endif

extern "C" {

#define POSTRA_FIELD 64
#define POSTRA_MAX_RECIPIENTS 16

// One party of a mail: the account name, the address and the display name,
// each zero-terminated in 64 bytes.
struct MAIL_ADDRESS {
    char user[POSTRA_FIELD];
    char address[POSTRA_FIELD];
    char name[POSTRA_FIELD];
};

// A mail being built. Zero it before construct_mail; release_attachment
// frees what the library allocated, after which it is zero again.
struct MAIL_INFO {
    MAIL_ADDRESS from;
    MAIL_ADDRESS to[POSTRA_MAX_RECIPIENTS];
    int toCount;
    int priority;  // X-Priority, 1 (highest) to 5
    int format;    // 1 plain text
    char charset[32];
    char* subject;
    char* body;
    char** attachments;
    int attachmentCount;
};

// Errors, all negative.
#define POSTRA_ERROR_PARAMETER -2
#define POSTRA_ERROR_FILE -3
#define POSTRA_ERROR_MEMORY -4

// priority is the X-Priority as text ("3" normal). 0 on success.
POSTRA_API int construct_mail(MAIL_INFO* mail, const MAIL_ADDRESS* from, const MAIL_ADDRESS* to, int toCount,
                              const char* subject, const char* priority, const char* body, const char* charset,
                              int format);
// Adds the files (each must be readable); 0 also for none.
POSTRA_API int add_local_file(MAIL_INFO* mail, char** paths, int count);
// Sends the mail; -1 on failure, 0 on success. The account logs in with the
// sender's user name when it is set, else with `account`; no login without
// a password. send_mail_SSL talks TLS from the start (SMTPS); send_mail
// goes over to TLS when the server offers STARTTLS. Either verifies the
// server's certificate, against the file SSL_CERT_FILE names when it is set.
POSTRA_API int send_mail(const char* server, uint16_t port, const char* account, const char* password,
                         MAIL_INFO* mail);
POSTRA_API int send_mail_SSL(const char* server, uint16_t port, const char* account, const char* password,
                             MAIL_INFO* mail);
POSTRA_API void release_attachment(MAIL_INFO* mail);
// Why the last send_mail or send_mail_SSL of the calling thread failed (the
// connection refused, the login turned down...); "" after a success.
POSTRA_API const char* mail_error_text(void);

}
