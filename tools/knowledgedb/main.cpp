// Generates the compiled-in tables of the knowledge database, the locale data
// and the address formats from public data. Deterministic: the same input
// gives the same bytes.

#include "generators.h"
#include "sourcewriter.h"
#include "tzdata.h"

#include <QCommandLineParser>
#include <QCoreApplication>

// Parses the options, loads the time zone data and runs the generators one after the other. Bad
// input ends the process inside the step that finds it, so reaching the return means that each
// step went through.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption data(u"data"_s, u"Folder of the raw public data."_s, u"dir"_s);
    const QCommandLineOption tzLookup(u"tz-lookup"_s, u"tz.js of @photostructure/tz-lookup."_s, u"file"_s);
    const QCommandLineOption isoCodes(
        u"iso-codes"_s, u"iso-codes JSON folder."_s, u"dir"_s, u"/usr/share/iso-codes/json"_s);
    const QCommandLineOption locale(
        u"locale"_s, u"Folder of the iso-codes translations."_s, u"dir"_s, u"/usr/share/locale"_s);
    const QCommandLineOption zoneInfo(u"zoneinfo"_s, u"tzdata folder."_s, u"dir"_s, u"/usr/share/zoneinfo"_s);
    const QCommandLineOption output(u"output"_s, u"The project's src folder."_s, u"dir"_s);
    parser.addOptions({ data, tzLookup, isoCodes, locale, zoneInfo, output });
    parser.process(app);
    // These three have no default value; the other paths fall back to the usual system folders.
    if (!parser.isSet(data) || !parser.isSet(tzLookup) || !parser.isSet(output)) {
        fail(u"--data, --tz-lookup and --output are required"_s);
    }

    // Filled by position: the values must follow the member order of GeneratorPaths. All are
    // strings, so a swap would still compile.
    GeneratorPaths paths { parser.value(data), parser.value(tzLookup), parser.value(isoCodes), parser.value(locale),
        parser.value(zoneInfo), parser.value(output) };
    // Loaded ahead of the generators, so unreadable time zone input ends the run before they
    // start.
    const TzData tz(paths.tzLookup, paths.zoneInfo);
    generateAirports(paths);
    generateCountries(paths);
    generateStations(paths);
    generateLocale(paths, tz);
    generateAddressFormats(paths);
    return 0;
}
