// What a program remembers between runs in its profile file: the last folder
// per kind of file, the most recently used files (for "&1 NAME" items in a
// menu) and the frame's place and size. File names are kept as the system's
// own bytes.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>

class QAction;
class QMenu;
class QWidget;

class TZuletzt {
 public:
  // profil: the profile file ("FAHRPLAN.INI"); sektion: its section for this.
  TZuletzt(QString profil, std::string sektion, int anzahl = 4);

  // The folder a file of this kind ("Fahrplan", "Datenbank") was last chosen
  // in; empty when none was or it is gone.
  QString Ordner(std::string_view art) const;
  // Keeps the folder of the file for its kind.
  void OrdnerMerken(std::string_view art, const QString &datei) const;

  // The most recent files, the latest first (absolute names).
  QStringList Dateien() const;
  // Puts the file (made absolute) first; the oldest beyond the count goes.
  void DateiMerken(const QString &datei) const;
  void DateiVergessen(const QString &datei) const;

  // The window's place and size and whether it was maximised; GeometrieLesen
  // leaves the window as it is when nothing usable is stored.
  void GeometrieSchreiben(const QWidget *fenster) const;
  bool GeometrieLesen(QWidget *fenster) const;

 private:
  void schreiben(std::string_view key, const QString &wert) const;
  QString lesen(std::string_view key) const;
  QString profil_;
  std::string sektion_;
  int anzahl_;
};

// Puts "&1 NAME" items for the files into the menu before vor (with a separator
// behind them), replacing those it put there before; choosing one calls
// oeffnen with its file. Hovering shows the full name in the status line.
void ZuletztMenue(QMenu *menu, QAction *vor, const QStringList &dateien,
                  const std::function<void(const QString &)> &oeffnen);
