#include <postra/Postra.h>

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

namespace {

char* Duplicate(const char* text)
{
    return strdup(text ? text : "");
}

std::string Field(const char (&field)[POSTRA_FIELD])
{
    return std::string(field, strnlen(field, POSTRA_FIELD));
}

// A header text in RFC 2047 form when it is not plain ASCII.
std::string EncodedWord(const std::string& text, const std::string& charset)
{
    bool plain = true;
    for (unsigned char c : text)
        plain = plain && c >= 0x20 && c < 0x7f;
    if (plain)
        return text;
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < text.size(); i += 3) {
        unsigned v = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8 | (unsigned char)text[i + 2];
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    if (i + 1 == text.size()) {
        unsigned v = (unsigned char)text[i] << 16;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == text.size()) {
        unsigned v = (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8;
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += '=';
    }
    return "=?" + charset + "?B?" + out + "?=";
}

// Header and line breaks are never taken from a party's fields.
bool IsHeaderSafe(const std::string& text)
{
    return text.find_first_of("\r\n<>") == std::string::npos;
}

std::string Mailbox(const MAIL_ADDRESS& party, const std::string& charset)
{
    const std::string name = Field(party.name);
    const std::string address = Field(party.address);
    if (name.empty() || name == address)
        return "<" + address + ">";
    return EncodedWord(name, charset) + " <" + address + ">";
}

void InitCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Why this thread's last send failed; empty after a success.
thread_local std::string t_lastError;

int Send(bool ssl, const char* server, uint16_t port, const char* account, const char* password, MAIL_INFO* mail)
{
    t_lastError.clear();
    if (!server || !*server || !mail || mail->toCount < 1) {
        t_lastError = "no server or no recipient";
        return -1;
    }
    InitCurl();
    CURL* curl = curl_easy_init();
    if (!curl) {
        t_lastError = "no mail session";
        return -1;
    }
    const std::string charset = mail->charset[0] ? mail->charset : "utf-8";
    const std::string url = std::string(ssl ? "smtps://" : "smtp://") + server + ":" + std::to_string(port);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A plain connection goes over to TLS when the server offers STARTTLS, so
    // the login is not sent in clear; the certificate is checked either way.
    if (!ssl)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // The trust store OpenSSL users point to with SSL_CERT_FILE holds here too.
    if (const char* trusted = getenv("SSL_CERT_FILE"); trusted && *trusted)
        curl_easy_setopt(curl, CURLOPT_CAINFO, trusted);
    std::string login = Field(mail->from.user);
    if (login.empty() && account)
        login = account;
    if (password && *password) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, login.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password);
    }
    const std::string from = "<" + Field(mail->from.address) + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    std::string toHeader;
    for (int i = 0; i < mail->toCount && i < POSTRA_MAX_RECIPIENTS; ++i) {
        recipients = curl_slist_append(recipients, ("<" + Field(mail->to[i].address) + ">").c_str());
        toHeader += (toHeader.empty() ? "" : ", ") + Mailbox(mail->to[i], charset);
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    headers = curl_slist_append(headers, ("From: " + Mailbox(mail->from, charset)).c_str());
    headers = curl_slist_append(headers, ("To: " + toHeader).c_str());
    headers = curl_slist_append(headers, ("Subject: " + EncodedWord(mail->subject ? mail->subject : "", charset)).c_str());
    headers = curl_slist_append(headers, ("X-Priority: " + std::to_string(mail->priority)).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    curl_mime* mime = curl_mime_init(curl);
    curl_mimepart* text = curl_mime_addpart(mime);
    curl_mime_data(text, mail->body ? mail->body : "", CURL_ZERO_TERMINATED);
    const std::string textType = "text/plain; charset=" + charset;
    curl_mime_type(text, textType.c_str());
    curl_mime_encoder(text, "base64");
    for (int i = 0; i < mail->attachmentCount; ++i) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_filedata(part, mail->attachments[i]);
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);

    const CURLcode result = curl_easy_perform(curl);
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK)
        t_lastError = curl_easy_strerror(result);
    return result == CURLE_OK ? 0 : -1;
}

}  // namespace

int construct_mail(MAIL_INFO* mail, const MAIL_ADDRESS* from, const MAIL_ADDRESS* to, int toCount,
                   const char* subject, const char* priority, const char* body, const char* charset, int format)
{
    if (!mail || !from || !to || toCount < 1 || toCount > POSTRA_MAX_RECIPIENTS)
        return POSTRA_ERROR_PARAMETER;
    if (!IsHeaderSafe(Field(from->address)) || !IsHeaderSafe(Field(from->name)))
        return POSTRA_ERROR_PARAMETER;
    for (int i = 0; i < toCount; ++i) {
        if (!IsHeaderSafe(Field(to[i].address)) || !IsHeaderSafe(Field(to[i].name)))
            return POSTRA_ERROR_PARAMETER;
    }
    release_attachment(mail);
    mail->from = *from;
    mail->from.user[POSTRA_FIELD - 1] = mail->from.address[POSTRA_FIELD - 1] = mail->from.name[POSTRA_FIELD - 1] = 0;
    for (int i = 0; i < toCount; ++i) {
        mail->to[i] = to[i];
        mail->to[i].address[POSTRA_FIELD - 1] = mail->to[i].name[POSTRA_FIELD - 1] = 0;
    }
    mail->toCount = toCount;
    const int level = priority ? atoi(priority) : 3;
    mail->priority = level >= 1 && level <= 5 ? level : 3;
    mail->format = format;
    const std::string set = charset && *charset ? charset : "utf-8";
    if (set.size() >= sizeof mail->charset || !IsHeaderSafe(set) || set.find_first_of(" ;?") != std::string::npos)
        return POSTRA_ERROR_PARAMETER;
    memcpy(mail->charset, set.c_str(), set.size() + 1);
    // A subject runs on one header line.
    std::string line = subject ? subject : "";
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    mail->subject = Duplicate(line.c_str());
    mail->body = Duplicate(body);
    if (!mail->subject || !mail->body) {
        release_attachment(mail);
        return POSTRA_ERROR_MEMORY;
    }
    return 0;
}

int add_local_file(MAIL_INFO* mail, char** paths, int count)
{
    if (!mail || count < 0 || (count > 0 && !paths))
        return POSTRA_ERROR_PARAMETER;
    for (int i = 0; i < count; ++i) {
        if (!paths[i] || !std::ifstream(paths[i], std::ios::binary).good())
            return POSTRA_ERROR_FILE;
    }
    if (count == 0)
        return 0;
    auto** list = static_cast<char**>(realloc(mail->attachments, sizeof(char*) * size_t(mail->attachmentCount + count)));
    if (!list)
        return POSTRA_ERROR_MEMORY;
    mail->attachments = list;
    for (int i = 0; i < count; ++i)
        mail->attachments[mail->attachmentCount++] = Duplicate(paths[i]);
    return 0;
}

int send_mail(const char* server, uint16_t port, const char* account, const char* password, MAIL_INFO* mail)
{
    return Send(false, server, port, account, password, mail);
}

int send_mail_SSL(const char* server, uint16_t port, const char* account, const char* password, MAIL_INFO* mail)
{
    return Send(true, server, port, account, password, mail);
}

const char* mail_error_text()
{
    return t_lastError.c_str();
}

void release_attachment(MAIL_INFO* mail)
{
    if (!mail)
        return;
    free(mail->subject);
    free(mail->body);
    for (int i = 0; i < mail->attachmentCount; ++i)
        free(mail->attachments[i]);
    free(mail->attachments);
    memset(mail, 0, sizeof *mail);
}
