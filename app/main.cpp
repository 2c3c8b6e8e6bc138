#include "shell/listing.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

constexpr char kUsage[] =
    "Usage: kinscope [FILE.ged]\n"
    "       kinscope --list FILE.ged\n"
    "\n"
    "Lists the individuals of a GEDCOM file and looks them up on genealogy web sites.\n"
    "\n"
    "  --list FILE   write the individual grid of FILE to standard output: one line per row,\n"
    "                the eight columns separated by TAB, UTF-8\n"
    "  --help        show this help\n"
    "  --version     show the version\n";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kinscope"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KINSCOPE_VERSION));
    const QStringList args = QCoreApplication::arguments().mid(1);

    if (args.contains(u"--help"_qs) || args.contains(u"-h"_qs)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.contains(u"--version"_qs)) {
        std::printf("Kinscope %s\n", KINSCOPE_VERSION);
        return 0;
    }
    if (args.size() == 2 && args[0] == u"--list")
        return kinscope::writeListing(args[1], stdout, stderr);
    std::fputs(kUsage, stderr);
    return 2;
}
