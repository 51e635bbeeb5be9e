// The program's printer object: the chosen printer (an installed one through
// Qt's print support, or the PDF file printer that is always there), the list
// of printouts and the print run.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bildfahrplan.h"

class QPrinter;
class QWidget;

// One entry of the printer choice.
struct RDruckerEintrag {
  QString Device, Driver, Port;
  bool PdfDatei = false;
  bool operator==(const RDruckerEintrag &) const = default;
};

// The device name of the PDF file printer and its port.
QString PdfDateiDrucker();
QString PdfDateiPort();
// "<device> on <port>".
QString DruckerZeile(const RDruckerEintrag &e);

// The error report's reason for a negative print result; empty for others.
QString DruckFehlerGrund(int fehler);
// "'<title>' not printed. <reason>."; empty when the result shows no report.
QString DruckFehlerText(const QString &titel, int fehler);

// The next free file name "<title>.pdf", "<title> (2).pdf", ... in the folder;
// characters a file name cannot hold become '_'.
QString FreierPdfName(const QString &ordner, const QString &titel);

class TDrucker {
 public:
  TDrucker();
  ~TDrucker();
  TDrucker(const TDrucker &) = delete;
  TDrucker &operator=(const TDrucker &) = delete;

  // Installed printers (each once) and, last, the PDF file printer.
  static std::vector<RDruckerEintrag> Liste();

  QString Device, Driver, Port;
  bool PdfDatei = false;
  int Status = -2;  // 0 usable, -1 driver unusable, -2 no printer
  // The current settings (page size, orientation, the printer's own options).
  QPrinter *Einstellungen() const { return einstellungen_.get(); }

  int Fehler = 1;
  bool Abbruch = false;
  std::vector<std::unique_ptr<TDruckSeite>> Ausdrucke;

  // Makes a printer current: its settings are read; Status tells whether it can be used.
  void Waehlen(const RDruckerEintrag &e);
  RDruckerEintrag Aktuell() const { return RDruckerEintrag{Device, Driver, Port, PdfDatei}; }
  // Keeps settings changed in the setup dialog for the current printer.
  void EinstellungenUebernehmen(std::unique_ptr<QPrinter> p);

  // The folder the PDF file printer writes to, asked once per print run.
  // Default: a folder dialog starting in the documents folder or the home folder.
  std::function<std::optional<QString>(QWidget *owner)> OrdnerWaehlen;
  static QString StartOrdner();
  // Replaces the folder dialog of every printer object made afterwards (tests).
  static void SetOrdnerDialog(std::function<std::optional<QString>(QWidget *owner)> dialog);

  // Prints every printout; true when all were printed and the user did not abort.
  // The window owns the run (the dialogs and the report open over it).
  bool Print(QWidget *fenster);
  // The same run without a window (batch printing): the PDF file printer is not
  // offered, messages go where the message-box service sends them.
  bool PrintOhneFenster();
  // The print server's reason for the last failed document, empty when none.
  const QString &Grund() const { return grund_; }
  // The files the PDF file printer wrote in the last run.
  const QStringList &GeschriebeneDateien() const { return dateien_; }

 private:
  struct Dokument;
  bool Lauf(QWidget *fenster, bool moeglich);
  void Drucken(TDruckSeite &d, const QString &ordner);
  // Ends a finished document at its destination: the file or the print queue.
  int Abliefern(Dokument &doc, const QString &titel);
  // Lets the program's events run (the status window's "Abbruch"); true to continue.
  bool AbbruchProc();
  std::unique_ptr<QPrinter> einstellungen_;
  QStringList dateien_;
  QString grund_;
};
