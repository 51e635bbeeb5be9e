/*
 * Runs the program from the command line to the exit code. The two text options are answered
 * before QApplication exists, so they need no display; after that come resources, the library's
 * imports, the window and the message loop.
 */
#include "gondrelapp.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

#include "browser.h"
#include "fpversion.h"
#include "platform/messagebox.h"
#include "platform/qtsprache.h"
#include "stationseditor.h"
#include "uikit/bitmaps.h"

// A global function because Q_INIT_RESOURCE must not be used inside a namespace.
void GondrelRessourcenLaden() { Q_INIT_RESOURCE(gondrel); }

int GondrelMain(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("gondrel (Fahrplan) %s\n", FAHRPLAN_SUITE_VERSION);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(
        "Aufruf: gondrel [DATENBANK.bf]\n"
        "Der Bahnhofs-Browser; er öffnet die Bahnhofsdatenbank nach dem Start.\n"
        "\n"
        "  --version  zeigt die Version\n"
        "  --help     zeigt diese Hilfe\n"
        "\n"
        "Mehr in \"man gondrel\".\n",
        stdout);
    return 0;
  }
  QApplication app(argc, argv);
  platform::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Gondrel"));
  QApplication::setDesktopFileName(QStringLiteral("gondrel"));
  GondrelRessourcenLaden();
  RegisterFrameworkBitmaps();

  // Comes before the database object, whose operations go through these imports.
  if (const uint16_t fehlt = GondrelImporteBinden(); fehlt != 0) {
    platform::MessageBox(nullptr, GondrelFehlendeOrdinalMeldung(fehlt), QStringLiteral("Bahnhofs-Browser"),
                         platform::MB_OK | platform::MB_ICONSTOP | platform::MB_TASKMODAL);
    return 1;
  }

  // Declared before the window, which holds a reference to it and is therefore destroyed first.
  TBfDatenbank datenbank;
  TBahnhofsBrowser fenster(datenbank, DatenbankBahnhofsEditor());
  fenster.show();
  if (!fenster.Start(app.arguments().mid(1))) return 1;
  return app.exec();
}
