/*
 * Hands the plan to an external print program by way of a temporary file. StartDruckProgramm
 * writes the plan's text, builds the command words from the setting and starts the first word with
 * the rest as arguments. Who removes the file depends on the outcome: the started program if its
 * command named the file, otherwise this code. Each stage is reported in the status line, and a
 * failure also in a message box.
 */
#include "druckstart.h"

#include <QFile>

#include "datei.h"
#include "editordaten.h"
#include "einstellungen.h"
#include "platform/busycursor.h"
#include "platform/exec.h"
#include "platform/messagebox.h"
#include "platform/tempfile.h"
#include "platform/text.h"
#include "uikit/mdiwindow.h"

using namespace platform;

QStringList DruckKommandoWoerter(const QString &kommando, const QString &datei, bool *ersetzt) {
  bool irgendwo = false;
  // Split before the file name is inserted, so blanks or quotes in the name cannot break a word
  // apart.
  QStringList woerter = splitCommandLine(kommando.left(255));
  for (QString &w : woerter) {
    QString neu;
    qsizetype i = 0;
    while (i < w.size()) {
      // "-f%s" with the file /tmp/a becomes "-f/tmp/a". There is no escape for the percent sign:
      // in "%%s" the first one is copied and the rest replaced. One at the end of a word, or
      // before another letter, stays as it is.
      if (w.at(i) == QLatin1Char('%') && i + 1 < w.size() &&
          (w.at(i + 1) == QLatin1Char('s') || w.at(i + 1) == QLatin1Char('S'))) {
        neu += datei;
        irgendwo = true;
        i += 2;
      } else {
        neu += w.at(i++);
      }
    }
    w = neu;
  }
  if (ersetzt) *ersetzt = irgendwo;
  return woerter;
}

// Codes without a text of their own fall to the default, which shows the number: 4 gives
// "Undokumentierter Fehler #4".
QString StartFehlerText(uint16_t code) {
  switch (code) {
    case 0:
      return QStringLiteral("Zu wenig freier Speicher, ausführbare Datei beschädigt, oder ungültige Relokationen");
    case 2: return QStringLiteral("Datei nicht gefunden");
    case 3: return QStringLiteral("Pfand nicht gefunden");
    case 5: return QStringLiteral("Versuch, eine Task dynamisch einzubinden, oder ein Share- oder Netzwerk-Fehler");
    case 6: return QStringLiteral("Bibliothek benötigt getrennte Dtensegmente für jede Task");
    case 8: return QStringLiteral("Zu wenig Speicher, um die Anwendung zu starten");
    case 10: return QStringLiteral("Falsche Windows-Version.");
    case 11: return QStringLiteral("Ungültige EXE-Datei");
    case 12: return QStringLiteral("Anwendung ist für ein anderes Betriebssystem");
    case 13: return QStringLiteral("DOS 4.0 Anwendung");
    case 14: return QStringLiteral("Unbekannter EXE-Typ");
    case 15: return QStringLiteral("Anwendung ist für eine frühere Windows-Version");
    case 16:
      return QStringLiteral("Versuch, eine EXE-Datei zu laden, die mehrere beschreibbare Datensegmente enthält.");
    case 19: return QStringLiteral("Versuch, eine komprimierte EXE-Datei zu laden.");
    case 20: return QStringLiteral("Eine der für diese Anwendung benötigten DLLs ist defenkt");
    case 21: return QStringLiteral("Anwendung benötigt 32-Bit-Erweiterungen");
    default: return QStringLiteral("Undokumentierter Fehler #%1").arg(code);
  }
}

bool StartDruckProgramm(QWidget *owner, const TFahrplanDaten &plan, const TEinstellungen &einstellungen) {
  StatusZeile(QStringLiteral("schreibe tempraere Datei..."));
  // The text of the plan, as a save would write it; the plan's changed state
  // and the frame's file name stay as they are.
  QString datei;
  {
    // Lives just for this block, so it is gone before a message box can open.
    DisketteCursor cursor;
    const std::string text = PlanDateiText(plan);
    // The length is passed along, so a zero byte would not cut the text short. An empty name as
    // the answer means that writing failed.
    datei = writeTempFile(QByteArray(text.data(), qsizetype(text.size())));
  }
  if (datei.isEmpty()) {
    StatusZeile(QStringLiteral("Das Schreiben der temporären Fahrplandatei ist fehlgeschlagen"));
    MessageBox(owner, QStringLiteral("Das Schreiben des Fahrplans in eine temporäre Datei ist fehlgeschlagen"),
               QStringLiteral("Fehler beim Aufruf des Druckprogramms!"), MB_OK | MB_TASKMODAL);
    return false;
  }
  StatusZeile(QStringLiteral("rufe Druckprogramm auf..."));
  // The setting holds Windows-1252 bytes; they become a QString before the file name is inserted.
  const QString kommando = fromCp1252(einstellungen.DruckKommando.GetValue());
  bool ersetzt = false;
  const QStringList woerter = DruckKommandoWoerter(kommando, datei, &ersetzt);
  // Without a program word the start is skipped and r stays as constructed; the steps below judge
  // it like the result of a real start.
  StartResult r;
  if (!woerter.isEmpty() && !woerter.first().isEmpty())
    r = programStartService().start(woerter.first(), woerter.mid(1));
  // The print program deletes the file it was given; one it never heard of,
  // or one of a failed start, goes now.
  if (!r.started() || !ersetzt) QFile::remove(datei);
  // From here the file belongs to the print program if the command named it. It must not be
  // removed on this path, as the program may not have read it yet.
  if (r.started()) {
    StatusZeile(QStringLiteral("Druckprogramm wurde erfolgreich gestartet."));
    return true;
  }
  StatusZeile(QStringLiteral("Fehler bei Aufruf des Druckprogramms!"));
  MessageBox(owner, StartFehlerText(r.code), QStringLiteral("Fehler bei Aufruf des Druckprogramms!"),
             MB_OK | MB_TASKMODAL);
  return false;
}
