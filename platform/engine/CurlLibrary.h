#pragma once
// libcurl, opened the first time a request leaves the machine instead of
// linked into the game: it brings some twenty libraries (TLS, Kerberos,
// LDAP, SSH) whose start-up pages would otherwise stay resident through every
// session that never goes online, and its global set-up starts OpenSSL's.
// Any thread: the library is opened once, under a once-flag. When it cannot
// be opened, Get returns null and the reason is logged once; requests then
// fail as a transport that is unavailable.

#include <curl/curl.h>

namespace Engine {

struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    void (*global_cleanup)() = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL* easy) = nullptr;
    void (*easy_reset)(CURL* easy) = nullptr;
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* easy) = nullptr;
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    curl_slist* (*slist_append)(curl_slist* list, const char* line) = nullptr;
    void (*slist_free_all)(curl_slist* list) = nullptr;

    static const CurlLibrary* Get();
};

}  // namespace Engine
