// Turns the manual's Markdown chapters into the PDF the client's Help menu
// opens: zelvio_manual OUTPUT.pdf CHAPTER.md...
#include "ManualWriter.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: zelvio_manual OUTPUT.pdf CHAPTER.md...\n");
        return 2;
    }
    const QString output = args[1];
    ManualWriter writer;
    if (!writer.Write(args.mid(2), output)) {
        std::fprintf(stderr, "zelvio_manual: %s\n", qPrintable(writer.Error()));
        return 1;
    }
    return 0;
}
