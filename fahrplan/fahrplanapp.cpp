#include "fahrplanapp.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <memory>

#include "about.h"
#include "datenbank.h"
#include "editordaten.h"
#include "editoren.h"
#include "einstellungen.h"
#include "farben.h"
#include "fpversion.h"
#include "hauptfen.h"
#include "param.h"
#include "platform/coreuihooks.h"
#include "platform/messagebox.h"
#include "platform/qtsprache.h"
#include "platform/text.h"
#include "uikit/bitmaps.h"
#include "uikit/mdiwindow.h"
#include "wiederherstellung.h"

bool FahrplanKommandozeile(const QStringList &argumente, QString &planDatei) {
  TFpParam param;
  param.DatenbankGesetzt = [](const QString &db) {
    if (TEinstellungen::Vorhanden()) TEinstellungen::Instanz().DefaultDatenbank.SetValue(platform::toCp1252(db));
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

  // Modules: database link, drawing colours, train entry with its pointers,
  // fonts and drag state of the timetable windows, settings.
  auto datenbank = std::make_unique<TBahnhofsDatenbank>();
  SetDatenbank(datenbank.get());
  auto farben = std::make_unique<TFarbWerkzeuge>();
  auto editoren = std::make_unique<TEditorModul>();
  auto einstellungen = std::make_unique<TEinstellungen>();

  // The plan document, then the frame with the network window.
  auto daten = std::make_unique<TEditorFahrplanDaten>();
  SetFahrplanDaten(daten.get());
  int code = 0;
  {
    auto fenster = std::make_unique<TFenster>();
    QString plan;
    if (!FahrplanKommandozeile(argumente, plan)) {
      code = 1;
    } else {
      // Recovery copies of editors that no longer run, then the plan named on
      // the command line (unless one was restored), once the loop runs.
      TWiederherstellung wdh(*daten, [f = fenster.get()] {
        return TWiederherstellung::RPlanDatei{f->dateiname, f->dateinamegueltig};
      });
      wdh.Meldung = [](const QString &text) { StatusZeile(text); };
      TWiederherstellung::SignaleAbfangen();
      wdh.TaktStarten();
      QMetaObject::invokeMethod(
          fenster.get(),
          [&] {
            if (!wdh.BeimStart(*fenster) && !plan.isEmpty()) fenster->WMUserParamLaden(plan);
            if (nachStart) nachStart(*fenster);
          },
          Qt::QueuedConnection);
      fenster->show();
      code = QApplication::exec();
    }
  }
  SetFahrplanDaten(nullptr);
  daten.reset();
  einstellungen.reset();
  editoren.reset();
  farben.reset();
  SetDatenbank(nullptr);
  datenbank.reset();
  fpui::InstallUiHooks(nullptr);
  return code;
}
