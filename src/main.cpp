// The client's entry: only what must happen before the application object.
#include "Public/CLocalTimeZone.h"
#include "ZelvioApplication/ZelvioMain.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // A peer that closes a socket must not end the client.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ignore.sa_flags = 0;
    if (sigaction(SIGPIPE, &ignore, nullptr) != 0) {
        perror("failed to ignore SIGPIPE: sigaction");
        exit(1);
    }
    Zelvio::CLocalTimeZone::NameSystemZone();
    return ZelvioMain(argc, argv);
}
