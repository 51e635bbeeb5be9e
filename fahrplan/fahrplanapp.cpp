#include "fahrplanapp.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <memory>

#include "about.h"
#include "fpversion.h"
#include "hauptfen.h"
#include "notfallkopie.h"
#include "param.h"
#include "platform/coreuihooks.h"
#include "platform/messagebox.h"
#include "platform/qtsprache.h"
#include "platform/text.h"
#include "uikit/bitmaps.h"
#include "sitzung.h"
#include "uikit/mdiwindow.h"

bool FahrplanKommandozeile(const QStringList &argumente, QString &planDatei, TEinstellungen *einstellungen) {
  TFpParam param;
  param.DatenbankGesetzt = [einstellungen](const QString &db) {
    if (einstellungen)
      einstellungen->DefaultDatenbank.SetValue(QFile::encodeName(db).toStdString());  // the name's bytes
  };
  if (!param.Auswerten(argumente)) return false;
  planDatei = param.FahrplanDatei;
  return true;
}

int FahrplanMain(int argc, char **argv, const std::function<void(TFenster &)> &nachStart) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("fahrplan (Fahrplan) %s\n", FAHRPLAN_SUITE_VERSION);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(
        "Aufruf: fahrplan [FAHRPLANDATEI] [/DDATENBANK]\n"
        "Der Fahrplan-Editor; er lädt die Fahrplandatei (*.pln, *.fpl, *.xml) nach dem Start.\n"
        "\n"
        "  /DDATENBANK  die Bahnhofsdatenbank (*.bf), aus der Bahnhöfe ins Netz gesetzt\n"
        "               werden; sie wird als Vorgabe gespeichert\n"
        "  --version    zeigt die Version\n"
        "  --help       zeigt diese Hilfe\n"
        "\n"
        "Mehr in \"man fahrplan\" und im Handbuch (Menü Hilfe).\n",
        stdout);
    return 0;
  }
  QApplication app(argc, argv);
  platform::installQtTranslations();
  return FahrplanLaufen(app.arguments().mid(1), nachStart);
}

int FahrplanLaufen(const QStringList &argumente, const std::function<void(TFenster &)> &nachStart) {
  QApplication::setApplicationName(QStringLiteral("FahrPlan"));
  QApplication::setDesktopFileName(QStringLiteral("fahrplan"));
  FahrplanRessourcenLaden();
  RegisterFrameworkBitmaps();
  platform::installCoreUiHooks();

  // The station database library's imports, bound by ordinal.
  if (const uint16_t fehlt = BahnhofImporteBinden(); fehlt != 0) {
    platform::MessageBox(nullptr, FehlendeOrdinalMeldung(fehlt), QStringLiteral("Fahrplan-Editor"),
                         platform::MB_OK | platform::MB_ICONSTOP | platform::MB_TASKMODAL);
    return 1;
  }

  // The session: settings, drawing colours, database link, plan document and
  // the timetable windows' module; then the frame with the network window.
  int code = 0;
  {
    TEditorSitzung sitzung;
    auto fenster = std::make_unique<TFenster>(sitzung);
    QString plan;
    if (!FahrplanKommandozeile(argumente, plan, &sitzung.Einstellungen())) {
      code = 1;
    } else {
      // Recovery copies of editors that no longer run, then the plan named on
      // the command line (unless one was restored), once the loop runs.
      auto kopie = std::make_unique<TNotfallkopie>(sitzung.Plan(), [f = fenster.get(), &sitzung] {
        TBahnhofsDatenbank *db = sitzung.OffeneDatenbank();
        return TNotfallkopie::RPlanDatei{f->dateiname, f->dateinamegueltig, db ? db->GetFileName() : QString()};
      });
      kopie->Meldung = [f = fenster.get()](const QString &text) {
        platform::MessageBox(f, text, QStringLiteral("Wiederherstellung"),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
      };
      kopie->Markierung = [f = fenster.get()](bool fehlt) { f->NotfallkopieFehlt(fehlt); };
      TNotfallkopie::SignaleAbfangen();
      kopie->TaktStarten();
      sitzung.SetNotfallkopie(std::move(kopie));
      QMetaObject::invokeMethod(
          fenster.get(),
          [&] {
            // With a plan named, only its own copy is offered; the others stay
            // for "Datei ▸ Wiederherstellen...".
            if (plan.isEmpty())
              sitzung.Notfallkopie()->BeimStart(fenster->NotfallRahmen());
            else if (!sitzung.Notfallkopie()->Anbieten(fenster->NotfallRahmen(), plan))
              fenster->WMUserParamLaden(plan);
            if (nachStart) nachStart(*fenster);
          },
          Qt::QueuedConnection);
      fenster->show();
      code = QApplication::exec();
      // The copy goes (or stays for the next start) while the frame still names the file.
      sitzung.SetNotfallkopie(nullptr);
    }
    fenster.reset();
  }
  fpui::InstallUiHooks(nullptr);
  return code;
}
