// Another client's journal, in a process of its own, driven one line at a
// time on standard input:
//   dir <application folder>
//   begin <kind> <path> | end <path> | move <from> <to>
//   remove <path> | load | compact | flush
// Each line is answered on standard output with "ok" or "no <errno>"; load
// first gives the open paths in their order, one "open <path>" line each. At the end of its
// input it ends as a client stopped hard does: nothing written that was not.
#include "InfoMgr/FileMgr/COwnFileJournal.h"
#include "Public/StringResource.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace Zelvio;

int main()
{
    COwnFileJournal& journal = COwnFileJournal::Instance();
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command, first, second;
        words >> command >> first >> second;
        bool done = true;
        errno = 0;
        if (command == "dir") {
            g_struStrResource.strAppDir = first;
        } else if (command == "begin") {
            const auto kind = COwnFileJournal::Kind(first.empty() ? 'D' : first[0]);
            done = journal.Begin(kind, second, 100);
        } else if (command == "end") {
            journal.End(first);
        } else if (command == "move") {
            done = journal.Move(first, second);
        } else if (command == "remove") {
            done = journal.Remove(first);
        } else if (command == "load") {
            std::vector<COwnFileJournal::Entry> entries;
            done = journal.Load(entries);
            std::vector<std::string> paths;
            for (const COwnFileJournal::Entry& entry : entries)
                paths.push_back(entry.path);
            std::sort(paths.begin(), paths.end());
            for (const std::string& path : paths)
                std::cout << "open " << path << "\n";
        } else if (command == "compact") {
            done = journal.Compact();
        } else if (command == "flush") {
            journal.Flush();
        } else {
            done = false;
            errno = EINVAL;
        }
        if (done)
            std::cout << "ok" << std::endl;
        else
            std::cout << "no " << errno << std::endl;
    }
    // As a kill leaves it: no flush, no destructors.
    std::cout.flush();
    _exit(0);
}
